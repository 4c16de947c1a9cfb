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
