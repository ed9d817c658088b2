#!/usr/bin/env python3
"""Holds every #include of the product against the floor map that CMake wrote.

A file may include files of the floors below its own and of its own floor; on
the stage floor only files of its own folder (a stage includes no other stage),
and so on the floor above it, where the launcher and the tools' PE reader stand
side by side, and on the floor of the check tool's readers of bytes, beside
the branding tool (the check tool's rooms are its folders, one per floor).
Every product file must be in the map, so a new file gets a floor on purpose.
"""
import argparse
import pathlib
import re
import sys

PRODUCT_FOLDERS = ("base", "common", "config", "runtime", "vm", "splash", "launcher", "pe", "check",
                   "brand")
STAGE_FLOOR = 2
# Floors whose rooms (folders) include no other room of theirs.
ROOM_FLOORS = (STAGE_FLOOR, 3, 4)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def room(name):
    """The folder that a file's room is: check/ has one per job."""
    parts = name.split("/")
    return "/".join(parts[:2]) if parts[0] == "check" and len(parts) > 2 else parts[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--floors", required=True)
    args = parser.parse_args()
    root = pathlib.Path(args.source)

    floors = {}
    for line in pathlib.Path(args.floors).read_text().splitlines():
        if line.strip():
            level, library, path = line.split(" ", 2)
            floors[path] = (int(level), library)

    problems = []
    for folder in PRODUCT_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            name = path.relative_to(root).as_posix()
            if name not in floors:
                problems.append(f"{name}: on no floor (name it in cmake/libraries.cmake)")
                continue
            level, library = floors[name]
            for number, text in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(text)
                if not match:
                    continue
                included = match.group(1)
                if included.split("/")[0] not in PRODUCT_FOLDERS:
                    continue
                if included not in floors:
                    problems.append(f"{name}:{number}: includes {included}, which is on no floor")
                    continue
                other_level, other_library = floors[included]
                if other_level > level:
                    problems.append(f"{name}:{number}: includes {included} of {other_library}, "
                                    f"a floor above {library}")
                elif (other_level == level and level in ROOM_FLOORS
                      and room(included) != room(name)):
                    other = "another stage" if level == STAGE_FLOOR else "another room of its floor"
                    problems.append(f"{name}:{number}: includes {included}, {other}")
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"{len(floors)} files on their floors; every include points down or within a floor")
    return 0


if __name__ == "__main__":
    sys.exit(main())
