#!/usr/bin/env python3
"""Holds an ARM64 launcher branded by pellworth-brand against the one that
make builds with the same brand, and against the default launcher it was made
from. lld lays out a resource section otherwise than binutils' ld (whose
layout pellworth-brand writes), so the two exes are compared resource by
resource; every byte of the branded exe outside its headers and its resource
section's data is the default launcher's: its code, data and relocations.

  compare_branded.py BUILT.exe BRANDED.exe DEFAULT.exe
"""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "brand"))
sys.path.insert(0, os.path.join(here, "..", "end_to_end"))
import compare_exes  # noqa: E402
import pe_resources as pe  # noqa: E402


def main():
    built, branded, default = sys.argv[1:4]
    problems = [p for p in compare_exes.differences(built, branded)[0] if p.startswith("resource")]
    a, b = pe.PeFile(default), pe.PeFile(branded)
    headers = min(raw for _, _, size, raw in a.sections if size)
    (a_start, a_end), (b_start, b_end) = (compare_exes.resource_data_span(a),
                                          compare_exes.resource_data_span(b))
    if a.data[headers:a_start] != b.data[headers:b_start]:
        problems.append("the code or data before the resources differ from %s" % default)
    if a.data[a_end:] != b.data[b_end:]:
        problems.append("the bytes after the resources differ from %s" % default)
    for problem in problems:
        print("FAIL: %s: %s" % (branded, problem))
    if not problems:
        print("%s: the resources of %s, every other byte but the headers of %s"
              % (branded, built, default))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
