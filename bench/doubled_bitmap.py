#!/usr/bin/env python3
"""Writes a 24-bit BMP at twice the size of another, each pixel as four: the
@2x file of a splash, for the benchmark at a scaled DPI.

  doubled_bitmap.py IN.bmp OUT.bmp
"""
import struct
import sys


def main(source, target):
    data = open(source, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24 or height <= 0:
        sys.exit("doubled_bitmap.py: a bottom-up 24-bit BMP only")
    stride = (width * 3 + 3) & ~3
    doubled_stride = (width * 6 + 3) & ~3
    rows = []
    for y in range(height):
        row = data[offset + y * stride:offset + y * stride + width * 3]
        wide = b"".join(row[x:x + 3] * 2 for x in range(0, len(row), 3))
        wide += b"\0" * (doubled_stride - len(wide))
        rows += [wide, wide]
    image = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width * 2, height * 2, 1, 24, 0, len(image), 5670,
                       5670, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(image), 0, 0, 14 + len(info))
    with open(target, "wb") as out:
        out.write(header + info + image)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
