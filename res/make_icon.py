#!/usr/bin/env python3
"""Writes the launcher's default icon: one 32x32 image of 256 colours."""
import struct
import sys


def main(path):
    width = height = 32
    # A coffee-brown cup shape on a light ground, in a small palette.
    palette = [(0xF4, 0xEE, 0xE0), (0x6B, 0x3E, 0x26), (0xC8, 0x8B, 0x3A), (0xFF, 0xFF, 0xFF)]
    palette += [(0, 0, 0)] * (256 - len(palette))
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            top = height - 1 - y  # bitmaps are stored bottom-up
            colour = 0
            if 10 <= top <= 26 and 6 <= x <= 22:
                colour = 1
            if 12 <= top <= 15 and 8 <= x <= 20:
                colour = 2
            if 14 <= top <= 22 and 23 <= x <= 27 and not (16 <= top <= 20 and 24 <= x <= 25):
                colour = 1
            if top in (4, 6, 8) and 9 + (top // 2) % 2 <= x <= 19 and x % 3 == 0:
                colour = 2
            row.append(colour)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    mask = b"\x00\x00\x00\x00" * height  # fully opaque, 32 bits a row
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 8, 0,
                         len(pixels) + len(mask), 0, 0, 256, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    image = header + colours + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 0, 0, 1, 8, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + entry + image)


if __name__ == "__main__":
    main(sys.argv[1])
