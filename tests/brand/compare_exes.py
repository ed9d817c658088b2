#!/usr/bin/env python3
"""Holds a launcher branded by pellworth-brand against one built from source
with the same brand: the same resources, type by type (name, language and
data byte for byte), and the same bytes outside the resource section's data.

  compare_exes.py BUILT.exe BRANDED.exe
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "end_to_end"))
import pe_resources as pe  # noqa: E402


def resource_data_span(image):
    """The file offsets of the resource section's raw data."""
    rva = image.directories[2][0]
    for name, start, size, raw in image.sections:
        if start == rva:
            return raw, raw + size
    raise pe.PeError("no section starts at the resource table")


def differences(built_path, branded_path):
    built, branded = pe.PeFile(built_path), pe.PeFile(branded_path)
    problems = []
    a, b = built.resources(), branded.resources()
    for key in sorted(set(a) | set(b), key=repr):
        if key not in b:
            problems.append("resource %r is missing" % (key,))
        elif key not in a:
            problems.append("resource %r is one too many" % (key,))
        elif a[key] != b[key]:
            problems.append("resource %r differs (%d bytes against %d)" % (key, len(a[key]), len(b[key])))
    (a_start, a_end), (b_start, b_end) = resource_data_span(built), resource_data_span(branded)
    before = (built.data[:a_start], branded.data[:b_start])
    after = (built.data[a_end:], branded.data[b_end:])
    for what, (x, y) in (("before the resources", before), ("after the resources", after)):
        if x != y:
            first = next((i for i in range(min(len(x), len(y))) if x[i] != y[i]), min(len(x), len(y)))
            problems.append("the bytes %s differ (%d against %d bytes, first at %#x)"
                            % (what, len(x), len(y), first))
    return problems, built.data == branded.data


def main():
    problems, identical = differences(sys.argv[1], sys.argv[2])
    for problem in problems:
        print("FAIL: %s: %s" % (sys.argv[2], problem))
    if not problems:
        print("%s: the resources and every other byte of %s%s" % (
            sys.argv[2], sys.argv[1], " (identical files)" if identical else ""))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
