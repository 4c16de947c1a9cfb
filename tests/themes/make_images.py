#!/usr/bin/env python3
"""Draws the test themes' images (run from this folder).

strip.png: five frames of 8 x 4, one solid colour each, so that a test can
tell from one pixel which frame a control drew.
logo.ico: an icon file of one 16 x 16 image; bad_logo.ico: the same with
its image offset beyond the end of the file. list/expand.ico: one 40 x 40
image, the picture under an expanded list row.
pictures/: solid-colour pieces for the progress bars and the picture panel,
whose sizes and colour bands the tests read back; anim.gif as the fixtures
have it; png_entry.ico: an icon file whose one entry is a PNG.
layouts/quad.png: 8 x 8 in four solid quarters, so that a stretched
background shows which corner lands where; layouts/mark.png: one solid
colour for the children that containers paint; layouts/card_a.png,
card_b.png, card_c.png: one solid colour each, for the cards of the states.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from theme_images import png, strip  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
from make_fixtures import ANIM_GIF  # noqa: E402

FRAMES = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255)]
QUARTERS = [[(255, 0, 0), (0, 255, 0)], [(0, 0, 255), (255, 255, 0)]]
MARK = (255, 0, 255)
CARDS = {"a": (200, 0, 0), "b": (0, 200, 0), "c": (0, 0, 200)}


def icon(offset=None, size=16):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(struct.pack("<BBBB", 0, 128, 255, 255) for _ in range(size * size))
    mask = b"\0" * (((size + 31) // 32) * 4 * size)
    image = header + pixels + mask
    real_offset = 6 + 16
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image),
                        real_offset if offset is None else offset)
    return struct.pack("<HHH", 0, 1, 1) + entry + image


RED, GREEN, BLUE, YELLOW, MAGENTA = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (255, 0, 255)


def bands(width, height, *pieces):
    """Vertical bands: pieces are (end x, colour), left to right."""
    def pixel(x, y):
        for end, colour in pieces:
            if x < end:
                return colour
        return pieces[-1][1]
    return png(width, height, pixel)


def png_icon(size, colour):
    """An icon file of one entry whose data is a PNG."""
    image = png(size, size, lambda x, y: colour)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + image


PICTURES = {
    "back.png": bands(300, 20, (300, BLUE)),
    "progress.png": bands(400, 20, (200, GREEN), (400, YELLOW)),
    "lid_bottom.png": bands(100, 10, (100, RED)),
    "column.png": bands(10, 10, (10, GREEN)),
    "profile.png": bands(100, 10, (100, BLUE)),
    "lid.png": bands(120, 10, (120, YELLOW)),
    "pic40x20.png": bands(40, 20, (40, RED)),
    "pic200x20.png": bands(200, 20, (50, YELLOW), (150, GREEN), (200, BLUE)),
    "pic64.png": bands(64, 16, (10, YELLOW), (64, BLUE)),
    "anim.gif": ANIM_GIF,
    "png_entry.ico": png_icon(16, MAGENTA),
}


def main():
    pieces = [lambda x, y, c=c: c for c in FRAMES]
    with open(os.path.join("road", "strip.png"), "wb") as f:
        f.write(strip(8, 4, pieces))
    with open(os.path.join("road", "logo.ico"), "wb") as f:
        f.write(icon())
    with open(os.path.join("road", "bad_logo.ico"), "wb") as f:
        f.write(icon(offset=0x7FFFFFF0))
    for name, data in PICTURES.items():
        with open(os.path.join("pictures", name), "wb") as f:
            f.write(data)
    with open(os.path.join("layouts", "quad.png"), "wb") as f:
        f.write(png(8, 8, lambda x, y: QUARTERS[y // 4][x // 4]))
    with open(os.path.join("layouts", "mark.png"), "wb") as f:
        f.write(png(4, 4, lambda x, y: MARK))
    for name, colour in CARDS.items():
        with open(os.path.join("layouts", "card_%s.png" % name), "wb") as f:
            f.write(png(4, 4, lambda x, y, c=colour: c))
    with open(os.path.join("list", "expand.ico"), "wb") as f:
        f.write(icon(size=40))


if __name__ == "__main__":
    main()
