#!/usr/bin/env python3
"""Writes the library's icon strips and icons (run from this folder).

icons16.bmp: bitmap 201, 16 icons of 16 x 16 side by side (256 x 16).
icons50.bmp: bitmap 202, 12 icons of 50 x 50 side by side (600 x 50).
window.ico:  icon 202, the main window's icon (16 and 32 pixels).
tray.ico:    icon 209, the tray icon (16 and 32 pixels).
The strips have 24 bits per pixel, so that the image lists made from them
keep their exact colours and their mask; magenta is the mask colour.
Icon i of a strip is shape i % 4 (square, disc, diamond, triangle) in
colour i inside a one-pixel transparent border; every shape covers the
icon's centre.
"""
import struct

MASK = (255, 0, 255)
COLOURS = [
    (255, 0, 0), (0, 160, 0), (0, 0, 255), (255, 200, 0),
    (0, 200, 200), (128, 0, 128), (255, 128, 0), (128, 64, 0),
    (128, 128, 128), (0, 0, 0), (0, 0, 128), (0, 128, 128),
    (128, 128, 0), (128, 0, 0), (0, 255, 0), (255, 128, 192),
]


def inside(shape, x, y, size):
    """Whether pixel (x, y) of a size x size icon belongs to the shape."""
    lo, hi = 1, size - 2
    if not (lo <= x <= hi and lo <= y <= hi):
        return False
    c = (size - 1) / 2.0
    r = (hi - lo) / 2.0
    dx, dy = x - c, y - c
    if shape == 0:
        return True
    if shape == 1:
        return dx * dx + dy * dy <= (r + 0.5) ** 2
    if shape == 2:
        return abs(dx) + abs(dy) <= r + 0.5
    # triangle, apex at the top
    return abs(dx) <= (y - lo) / 2.0 + 0.5


def strip(count, size):
    """Rows (top first) of colours: the mask colour or colour i of icon i."""
    rows = []
    for y in range(size):
        row = []
        for i in range(count):
            for x in range(size):
                row.append(COLOURS[i] if inside(i % 4, x, y, size) else MASK)
        rows.append(row)
    return rows


def write_bmp24(path, rows):
    width, height = len(rows[0]), len(rows)
    pad = b"\0" * ((-3 * width) % 4)
    bits = b"".join(b"".join(bytes((b, g, r)) for r, g, b in row) + pad for row in reversed(rows))
    offset = 14 + 40
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset))
        f.write(info + bits)


def icon_image(size, colour, shape):
    """One 32 bpp icon image: header, colour bits and AND mask."""
    xor = bytearray()
    mask = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        bits = 0
        row_mask = bytearray(mask_stride)
        for x in range(size):
            if inside(shape, x, y, size):
                r, g, b = colour
                xor += bytes((b, g, r, 255))
            else:
                xor += bytes((0, 0, 0, 0))
                row_mask[x // 8] |= 0x80 >> (x % 8)
        mask += row_mask
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def write_ico(path, colour, shape):
    images = [icon_image(s, colour, shape) for s in (16, 32)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip((16, 32), images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    write_bmp24("icons16.bmp", strip(16, 16))
    write_bmp24("icons50.bmp", strip(12, 50))
    write_ico("window.ico", (0, 0, 255), 1)
    write_ico("tray.ico", (0, 160, 0), 2)
