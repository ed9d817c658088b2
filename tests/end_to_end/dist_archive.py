#!/usr/bin/env python3
"""Makes the release archive with cmake/dist.sh from the two trees' launchers,
unpacks it and checks that it holds exactly the promised files, each the one
it should be.

  dist_archive.py --source DIR --win32 TREE --win64 TREE --work DIR
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import zipfile

EXPECTED = {
    "README.txt",
    "win32/pellworth.exe",
    "win64/pellworth.exe",
    "sample/hello.ini",
    "sample/splash.bmp",
    "sample/lib/hello.jar",
}
MACHINES = {"win32": 0x14C, "win64": 0x8664}


def cached(tree, name):
    with open(os.path.join(tree, "CMakeCache.txt"), encoding="utf-8") as f:
        match = re.search(r"^%s:[A-Z]*=(.*)$" % name, f.read(), re.MULTILINE)
    return match.group(1) if match else None


def machine(data):
    pe = struct.unpack_from("<I", data, 60)[0]
    return struct.unpack_from("<H", data, pe + 4)[0]


def main():
    parser = argparse.ArgumentParser()
    for option in ("source", "win32", "win64", "work"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)
        return condition

    shutil.rmtree(args.work, ignore_errors=True)
    out = os.path.join(args.work, "out")
    subprocess.run(["bash", os.path.join(args.source, "cmake", "dist.sh"), args.win32, args.win64,
                    out], check=True)
    name = "pellworth-%s-windows.zip" % cached(args.win32, "LAUNCHER_VERSION")
    if not expect(os.listdir(out) == [name], "the output folder holds %s, not just %s"
                  % (os.listdir(out), name)):
        return report(failures)

    unpacked = os.path.join(args.work, "unpacked")
    with zipfile.ZipFile(os.path.join(out, name)) as archive:
        expect(archive.testzip() is None, "a damaged entry in the archive")
        archive.extractall(unpacked)
    found = set()
    for folder, _, files in os.walk(unpacked):
        for file in files:
            found.add(os.path.relpath(os.path.join(folder, file), unpacked).replace(os.sep, "/"))
    expect(found == EXPECTED, "unpacked files: extra %s, missing %s"
           % (sorted(found - EXPECTED), sorted(EXPECTED - found)))

    def read(relative):
        path = os.path.join(unpacked, relative)
        return open(path, "rb").read() if os.path.isfile(path) else b""

    for arch, tree in (("win32", args.win32), ("win64", args.win64)):
        exe = read(arch + "/pellworth.exe")
        built = open(os.path.join(tree, "pellworth.exe"), "rb").read()
        if expect(exe == built, "%s/pellworth.exe is not the launcher of %s" % (arch, tree)):
            expect(machine(exe) == MACHINES[arch], "%s/pellworth.exe is built for another machine"
                   % arch)

    readme = open(os.path.join(args.source, "README.md"), encoding="utf-8").read()
    expect(read("README.txt") == readme.replace("\n", "\r\n").encode("utf-8"),
           "README.txt is not the README with Windows line ends")

    ini = read("sample/hello.ini").decode("ascii", "replace")
    for line in ("Class Path=lib\\hello.jar", "Main Class=hello.Hello", "Splash Screen=splash.bmp"):
        expect(line + "\r\n" in ini, "sample/hello.ini lacks the line %r" % line)
    splash = read("sample/splash.bmp")
    expect(splash[:2] == b"BM" and len(splash) > 54 and struct.unpack_from("<I", splash, 2)[0]
           == len(splash), "sample/splash.bmp is not a whole bitmap file")
    jar_path = os.path.join(unpacked, "sample", "lib", "hello.jar")
    if expect(zipfile.is_zipfile(jar_path), "sample/lib/hello.jar is not a jar"):
        with zipfile.ZipFile(jar_path) as jar:
            expect("hello/Hello.class" in jar.namelist(), "the jar has no hello/Hello.class")
            manifest = jar.read("META-INF/MANIFEST.MF").decode("utf-8", "replace")
            expect("Main-Class: hello.Hello" in manifest, "the jar names no main class")
    return report(failures)


def report(failures):
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print("the archive unpacks to exactly %s" % ", ".join(sorted(EXPECTED)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
