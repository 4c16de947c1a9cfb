#!/usr/bin/env python3
"""Draws the test themes' images (run from this folder).

strip.png: five frames of 8 x 4, one solid colour each, so that a test can
tell from one pixel which frame a control drew.
logo.ico: an icon file of one 16 x 16 image; bad_logo.ico: the same with
its image offset beyond the end of the file. list/expand.ico: one 40 x 40
image, the picture under an expanded list row.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from theme_images import strip  # noqa: E402

FRAMES = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255)]


def icon(offset=None, size=16):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(struct.pack("<BBBB", 0, 128, 255, 255) for _ in range(size * size))
    mask = b"\0" * (((size + 31) // 32) * 4 * size)
    image = header + pixels + mask
    real_offset = 6 + 16
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image),
                        real_offset if offset is None else offset)
    return struct.pack("<HHH", 0, 1, 1) + entry + image


def main():
    pieces = [lambda x, y, c=c: c for c in FRAMES]
    with open(os.path.join("road", "strip.png"), "wb") as f:
        f.write(strip(8, 4, pieces))
    with open(os.path.join("road", "logo.ico"), "wb") as f:
        f.write(icon())
    with open(os.path.join("road", "bad_logo.ico"), "wb") as f:
        f.write(icon(offset=0x7FFFFFF0))
    with open(os.path.join("list", "expand.ico"), "wb") as f:
        f.write(icon(size=40))


if __name__ == "__main__":
    main()
