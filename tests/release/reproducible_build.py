#!/usr/bin/env python3
"""Builds both launchers, their console twins, both check tools and the
branding tool for Windows and Linux a second time, in another folder, with
another umask and time zone, and checks that the programs are byte for byte
those of the three trees, and that the release archive made from the second
build is byte for byte the one made from the trees.

  reproducible_build.py --source DIR --win32 TREE --win64 TREE --native TREE --work DIR
"""
import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys

EXES = ("pellworth.exe", "pellworthc.exe", "pellworth-check.exe")
# What each tree builds for the archive, and its targets.
PROGRAMS = {"win32": EXES, "win64": EXES + ("pellworth-brand.exe",), "native": ("pellworth-brand",)}
TARGETS = {"win32": ["pellworth", "pellworth_console", "pellworth_check"],
           "win64": ["pellworth", "pellworth_console", "pellworth_check", "pellworth_brand"],
           "native": ["pellworth_brand"]}
TOOLCHAINS = {"win32": "mingw-i686.cmake", "win64": "mingw-x86_64.cmake"}


def cache_entries(tree):
    with open(os.path.join(tree, "CMakeCache.txt"), encoding="utf-8") as f:
        return dict(re.findall(r"^([A-Za-z_][A-Za-z0-9_]*):[A-Z]+=(.*)$", f.read(), re.MULTILINE))


def sha256(path):
    return hashlib.sha256(open(path, "rb").read()).hexdigest()


def first_differences(a, b, count=4):
    offsets = [i for i in range(min(len(a), len(b))) if a[i] != b[i]][:count]
    if len(a) != len(b):
        offsets.append("sizes %d and %d" % (len(a), len(b)))
    return offsets


def main():
    parser = argparse.ArgumentParser()
    for option in ("source", "win32", "win64", "native", "work"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    trees = {"win32": args.win32, "win64": args.win64, "native": args.native}
    failures = []

    shutil.rmtree(args.work, ignore_errors=True)
    # Deeper and longer than the trees' own folders, so that any path that
    # reached a binary changes its bytes and its length.
    second = os.path.join(args.work, "another", "checkout-of-the-same-commit")
    # Whatever the second build writes, it writes with other permissions and
    # clocks; SIGN_ settings of whoever runs the tests stay out.
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("SIGN_") and k not in ("SOURCE_DATE_EPOCH", "MAKEFLAGS")}
    second_env = dict(env, TZ="Pacific/Kiritimati", LC_ALL="C")

    def umask_077():
        os.umask(0o077)

    for arch, tree in trees.items():
        cache = cache_entries(tree)
        options = ["-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(args.source, "cmake", TOOLCHAINS[arch])
                   ] if arch in TOOLCHAINS else []
        options += ["-DCMAKE_BUILD_TYPE=" + cache.get("CMAKE_BUILD_TYPE", "Release"),
                   "-DJDK_HOME=" + cache["JDK_HOME"]]
        # The same branding as the tree, whatever it is.
        options += ["-D%s=%s" % (k, v) for k, v in sorted(cache.items()) if k.startswith("LAUNCHER_")]
        folder = os.path.join(second, arch)
        for command in (["cmake", "-S", args.source, "-B", folder, "--no-warn-unused-cli"] + options,
                        ["cmake", "--build", folder, "-j", str(os.cpu_count() or 2),
                         "--target"] + TARGETS[arch]):
            result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    env=second_env, preexec_fn=umask_077)
            if result.returncode != 0:
                print(result.stdout.decode("utf-8", "replace"))
                print("FAIL: %s failed" % " ".join(command))
                return 1
        for exe in PROGRAMS[arch]:
            first_bytes = open(os.path.join(tree, exe), "rb").read()
            second_bytes = open(os.path.join(folder, exe), "rb").read()
            if first_bytes == second_bytes:
                print("%s/%s: the same %d bytes from both folders, SHA-256 %s"
                      % (arch, exe, len(first_bytes), sha256(os.path.join(tree, exe))))
            else:
                failures.append("%s/%s differs between %s and %s, first at %s" % (
                    arch, exe, tree, folder, first_differences(first_bytes, second_bytes)))

    dist = os.path.join(args.source, "cmake", "dist.sh")
    outs = {}
    for name, folders, run_env, preexec in (
            ("first", (args.win32, args.win64, args.native), env, None),
            ("second", tuple(os.path.join(second, tree) for tree in ("win32", "win64", "native")),
             second_env, umask_077)):
        outs[name] = os.path.join(args.work, "dist-" + name)
        result = subprocess.run(["bash", dist] + list(folders) + [outs[name]],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=run_env,
                                preexec_fn=preexec)
        if result.returncode != 0:
            print(result.stdout.decode("utf-8", "replace"))
            print("FAIL: dist.sh of the %s build failed" % name)
            return 1
    archive = "pellworth-%s-windows.zip" % cache_entries(args.win32)["LAUNCHER_VERSION"]
    digests = {name: sha256(os.path.join(out, archive)) for name, out in outs.items()}
    sums = {name: open(os.path.join(out, "SHA256SUMS"), "rb").read() for name, out in outs.items()}
    print("archive SHA-256: %s (trees), %s (second build)" % (digests["first"], digests["second"]))
    if digests["first"] != digests["second"]:
        first = open(os.path.join(outs["first"], archive), "rb").read()
        second_archive = open(os.path.join(outs["second"], archive), "rb").read()
        failures.append("the archives differ, first at %s"
                        % first_differences(first, second_archive))
    if sums["first"] != sums["second"]:
        failures.append("SHA256SUMS differ: %r and %r" % (sums["first"], sums["second"]))

    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print("a second build in %s gives the same programs and the same archive" % second)
    return 0


if __name__ == "__main__":
    sys.exit(main())
