"""Copies a class file with its major version set: a class of a newer Java."""
import sys

source, target, major = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = bytearray(open(source, "rb").read())
data[6:8] = major.to_bytes(2, "big")
open(target, "wb").write(data)
