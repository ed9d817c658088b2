#!/usr/bin/env python3
"""Writes an icon file as icon editors do: a 16x16 image of 256 colours, 32x32
and 48x48 images of 32 bits, and a PNG-compressed 256x256 one whose directory
entry gives neither planes nor bits (as many editors leave it).

  make_brand_icon.py OUT.ico
"""
import struct
import sys
import zlib


def bitmap32(size):
    rows = b"".join(struct.pack("<BBBB", (x * 255) // size, (y * 255) // size, 0x80, 0xFF)
                    for y in range(size) for x in range(size))
    mask = bytes(((size + 31) // 32) * 4 * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
    return header + rows + mask


def bitmap8(size):
    palette = b"".join(struct.pack("<BBBB", i, 255 - i, (i * 7) & 0xFF, 0) for i in range(256))
    pixels = bytes(((x + y) * 8) & 0xFF for y in range(size) for x in range(size))
    mask = bytes(((size + 31) // 32) * 4 * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 8, 0, len(pixels) + len(mask), 0, 0, 256, 0)
    return header + palette + pixels + mask


def png(size):
    raw = b"".join(b"\0" + b"".join(struct.pack("BBBB", x // 32 * 32, y // 32 * 32, 0x80, 0xFF) for x in range(size))
                   for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    # (width, height, colours, planes, bits, data)
    images = [(16, 16, 0, 1, 8, bitmap8(16)), (32, 32, 0, 1, 32, bitmap32(32)),
              (48, 48, 0, 1, 32, bitmap32(48)), (0, 0, 0, 0, 0, png(256))]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for width, height, colours, planes, bits, data in images:
        directory += struct.pack("<BBBBHHII", width, height, colours, 0, planes, bits, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(directory + b"".join(image[5] for image in images))


if __name__ == "__main__":
    main()
