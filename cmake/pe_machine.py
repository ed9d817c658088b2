#!/usr/bin/env python3
"""Tells which launcher can load a Windows DLL or exe: prints win32 for an x86
(i386) image, win64 for an x86-64 one; anything else is an error.
  pe_machine.py FILE"""
import struct
import sys

MACHINES = {0x14C: "win32", 0x8664: "win64"}


def main():
    with open(sys.argv[1], "rb") as f:
        dos = f.read(64)
        if dos[:2] != b"MZ" or len(dos) < 64:
            sys.exit("%s: not a Windows image" % sys.argv[1])
        f.seek(struct.unpack_from("<I", dos, 60)[0])
        header = f.read(6)
    if header[:4] != b"PE\0\0" or len(header) < 6:
        sys.exit("%s: not a Windows image" % sys.argv[1])
    machine = struct.unpack_from("<H", header, 4)[0]
    if machine not in MACHINES:
        sys.exit("%s: machine %#x, which neither launcher can load" % (sys.argv[1], machine))
    print(MACHINES[machine])


if __name__ == "__main__":
    main()
