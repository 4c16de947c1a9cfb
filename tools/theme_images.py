"""Small PNG writer for theme images (no dependencies)."""
import struct
import zlib


def png(width, height, pixel):
    """An RGB PNG; pixel(x, y) gives the (r, g, b) colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def strip(frame_width, height, frames):
    """Frames side by side; frames[i](x, y) gives frame i's colours."""
    return png(frame_width * len(frames), height, lambda x, y: frames[x // frame_width](x % frame_width, y))


def blend(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def _lzw_literals(indices):
    """GIF image data of 2-bit palette indices: literal codes only, a clear
    code every two of them, so that the code size stays at 3 bits."""
    clear, end = 4, 5
    codes = []
    for i, index in enumerate(indices):
        if i % 2 == 0:
            codes.append(clear)
        codes.append(index)
    codes.append(end)
    bits, count, out = 0, 0, bytearray()
    for code in codes:
        bits |= code << count
        count += 3
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits & 0xFF)
    blocks = b"".join(bytes([len(out[i:i + 255])]) + out[i:i + 255] for i in range(0, len(out), 255))
    return b"\x02" + blocks + b"\x00"


def gif(width, height, palette, frames):
    """A looping animated GIF of four colours; frames are (index(x, y), delay
    in hundredths of a second)."""
    data = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF1, 0, 0) + b"".join(bytes(c) for c in palette)
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for index, delay in frames:
        data += b"\x21\xF9\x04\x04" + struct.pack("<H", delay) + b"\x00\x00"
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        data += _lzw_literals([index(x, y) for y in range(height) for x in range(width)])
    return data + b"\x3B"
