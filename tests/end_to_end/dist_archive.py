#!/usr/bin/env python3
"""Makes the release archive with cmake/dist.sh from the three trees' launchers,
their console twins and (but for ARM64) check tools, unpacks it and checks that it is a finished release: exactly
the promised files, each the one it should be, the texts with Windows line
ends, every entry readable, no path of the build machine in any file, and
SHA256SUMS beside it, and the guide (the manual of doc/ in one file) with
every link leading within it. Then, from the unpacked archive alone, a packager on
Linux with neither mingw-w64 nor CMake brands the 64-bit launcher with the
archive's Linux tool (and alike with one built from brand-source by the
guide's compiler command), and the branded exe starts the sample under Wine.

  dist_archive.py --source DIR --win32 TREE --win64 TREE --arm64 TREE --native TREE
                  --watcher DEMO_WATCHER.exe --work DIR
"""
import argparse
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import zipfile

# The guide is made from doc/ (None here); the others are copies.
TEXTS = {"README.md": None, "LICENSE.txt": "LICENSE", "CHANGELOG.txt": "CHANGELOG.md"}
FOLDERS = ["win32/", "win64/", "arm64/", "linux/", "brand-source/", "brand-source/brand/",
           "brand-source/pe/", "brand-source/common/", "sample/", "sample/lib/"]
EXES = ("pellworth.exe", "pellworthc.exe", "pellworth-check.exe")
TOOLS = {"win64/pellworth-brand.exe": "win64", "linux/pellworth-brand": "native"}
# No C++ runtime for ARM64: no check tool there.
ARM64_EXES = ("pellworth.exe", "pellworthc.exe")
FILES = (["win32/" + exe for exe in EXES] + ["win64/" + exe for exe in EXES] +
         ["arm64/" + exe for exe in ARM64_EXES]) + list(TOOLS) + [
    "sample/hello.ini", "sample/splash.bmp", "sample/lib/hello.jar"]
EXECUTABLES = {"linux/pellworth-brand"}


def brand_sources(source):
    return [folder + "/" + name for folder in ("brand", "pe")
            for name in sorted(os.listdir(os.path.join(source, folder)))
            if name.endswith((".cpp", ".h"))] + ["common/download_page.h", "common/pe_header.h"]
MACHINES = {"win32": 0x14C, "win64": 0x8664, "arm64": 0xAA64}


def cached(tree, name):
    with open(os.path.join(tree, "CMakeCache.txt"), encoding="utf-8") as f:
        match = re.search(r"^%s:[A-Z]*=(.*)$" % name, f.read(), re.MULTILINE)
    return match.group(1) if match else None


def machine(data):
    pe = struct.unpack_from("<I", data, 60)[0]
    return struct.unpack_from("<H", data, pe + 4)[0]


def machine_paths(*folders):
    """The forms in which a folder of this machine could appear in a file:
    as it is and as Wine shows it (Z:\\...), in bytes and in UTF-16."""
    forms = set()
    for folder in folders:
        folder = os.path.realpath(folder)
        if folder.count("/") < 2 and len(folder) < 8:
            continue  # "/" or "/src" would be found in any file
        for text in (folder, "Z:" + folder.replace("/", "\\")):
            forms.add(text.encode("utf-8"))
            forms.add(text.encode("utf-16-le"))
    return forms


def main():
    parser = argparse.ArgumentParser()
    for option in ("source", "win32", "win64", "arm64", "native", "watcher", "work"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    failures = []
    sources = brand_sources(args.source)
    # The order of the entries is part of what makes the archive reproducible.
    entries = list(TEXTS) + FOLDERS + FILES + ["brand-source/" + name for name in sources]

    def expect(condition, what):
        if not condition:
            failures.append(what)
        return condition

    shutil.rmtree(args.work, ignore_errors=True)
    out = os.path.join(args.work, "out")
    # Signing settings of whoever runs the tests do not reach this archive.
    env = {k: v for k, v in os.environ.items() if not k.startswith("SIGN_")}
    subprocess.run(["bash", os.path.join(args.source, "cmake", "dist.sh"), args.win32, args.win64,
                    args.native, out, args.arm64], check=True, env=env)
    name = "pellworth-%s-windows.zip" % cached(args.win32, "LAUNCHER_VERSION")
    if not expect(sorted(os.listdir(out)) == ["SHA256SUMS", name],
                  "the output folder holds %s, not just %s and SHA256SUMS"
                  % (os.listdir(out), name)):
        return report(failures, entries)

    archive_path = os.path.join(out, name)
    sums = open(os.path.join(out, "SHA256SUMS"), encoding="ascii").read()
    digest = hashlib.sha256(open(archive_path, "rb").read()).hexdigest()
    expect(sums == "%s  %s\n" % (digest, name), "SHA256SUMS is %r, not the archive's SHA-256 %s"
           % (sums, digest))
    checked = subprocess.run(["sha256sum", "--check", "--strict", "SHA256SUMS"], cwd=out,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    expect(checked.returncode == 0, "sha256sum --check SHA256SUMS: %s" % checked.stdout)

    unpacked = os.path.join(args.work, "unpacked")
    with zipfile.ZipFile(archive_path) as archive:
        expect(archive.testzip() is None, "a damaged entry in the archive")
        infos = archive.infolist()
        expect([i.filename for i in infos] == entries, "the entries are %s, not %s"
               % ([i.filename for i in infos], entries))
        expect(len({i.date_time for i in infos}) == 1, "the entries' times differ: %s"
               % sorted({i.date_time for i in infos}))
        for info in infos:
            folder = info.filename.endswith("/")
            mode = info.external_attr >> 16
            # An unpacker on Unix takes these modes; 0600 left the files to
            # their unpacker alone.
            wanted = 0o040755 if folder else 0o100755 if info.filename in EXECUTABLES else 0o100644
            expect(info.create_system == 3 and mode == wanted,
                   "%s has mode %o (system %d), not %o" % (info.filename, mode,
                   info.create_system, wanted))
            expect(not info.extra, "%s carries extra fields" % info.filename)
        archive.extractall(unpacked)
        # As unzip does on Unix: each entry with its mode.
        for info in infos:
            os.chmod(os.path.join(unpacked, info.filename), (info.external_attr >> 16) & 0o777)

    def read(relative):
        path = os.path.join(unpacked, relative)
        return open(path, "rb").read() if os.path.isfile(path) else b""

    for arch, tree, exes in (("win32", args.win32, EXES), ("win64", args.win64, EXES),
                             ("arm64", args.arm64, ARM64_EXES)):
        for exe_name in exes:
            exe = read(arch + "/" + exe_name)
            built = open(os.path.join(tree, exe_name), "rb").read()
            if expect(exe == built, "%s/%s is not the one of %s" % (arch, exe_name, tree)):
                expect(machine(exe) == MACHINES[arch], "%s/%s is built for another machine"
                       % (arch, exe_name))

    trees = {"win64": args.win64, "native": args.native}
    for entry, tree in TOOLS.items():
        built = open(os.path.join(trees[tree], os.path.basename(entry)), "rb").read()
        expect(read(entry) == built, "%s is not the one of %s" % (entry, trees[tree]))
    for name in sources:
        expect(read("brand-source/" + name) == open(os.path.join(args.source, name), "rb").read(),
               "brand-source/%s is not the source's %s" % (name, name))

    sys.path.insert(0, os.path.join(args.source, "cmake"))
    import docs
    for entry, source in TEXTS.items():
        text = read(entry)
        original = docs.guide(args.source).encode("utf-8") if source is None else \
            open(os.path.join(args.source, source), "rb").read()
        expect(text == original.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n"),
               "%s is not %s with Windows line ends" % (entry, source or "the guide of doc/"))
    expect(b"MIT License" in read("LICENSE.txt"), "LICENSE.txt is not the MIT License")
    # The guide is complete: its links lead to its own headings, or to files
    # of the archive, never to the sources.
    for dead in docs.check_file(os.path.join(unpacked, "README.md")):
        expect(False, "the guide's link leads nowhere in the archive: %s" % dead)
    for entry in entries:
        if entry.endswith((".txt", ".md", ".ini")):
            data = read(entry)
            expect(b"\n" not in data.replace(b"\r\n", b""), "%s has a line feed without a "
                   "carriage return" % entry)

    # No file tells where it was built: not the sources, not the trees, not
    # the folder that holds the sources (other checkouts beside it).
    forbidden = machine_paths(args.source, os.path.dirname(os.path.realpath(args.source)),
                              args.win32, args.win64, args.native, args.work)
    for entry in FILES + list(TEXTS):
        data = read(entry)
        if entry.endswith(".jar") and zipfile.is_zipfile(os.path.join(unpacked, entry)):
            with zipfile.ZipFile(os.path.join(unpacked, entry)) as jar:
                data += b"".join(jar.read(n) for n in jar.namelist())
        for path in forbidden:
            expect(path not in data, "%s holds the path %r of this machine"
                   % (entry, path.decode("utf-16-le" if b"\0" in path else "utf-8")))

    ini = read("sample/hello.ini").decode("ascii", "replace")
    for line in ("Class Path=%EXEDIR%\\lib\\hello.jar", "Main Class=hello.Hello",
                 "Splash Screen=%EXEDIR%\\splash.bmp"):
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
    brand_from_the_archive(args, unpacked, expect)
    return report(failures, entries)


def windows_path(path):
    return "Z:" + os.path.realpath(path).replace("/", "\\")


def brand_from_the_archive(args, unpacked, expect):
    """A packager's name, a multi-size icon and version 2.1.0.0, given to the
    64-bit launcher by the archive's Linux tool with nothing on the PATH; the
    branded exe, as the sample's hello.exe, shows the splash and the message
    of a machine without Java, and carries the version details."""
    sys.path.insert(0, os.path.join(args.source, "tests", "end_to_end"))
    import pe_resources as pe
    icon = os.path.join(args.work, "hello.ico")
    subprocess.run([sys.executable, os.path.join(args.source, "tests", "brand", "make_brand_icon.py"),
                    icon], check=True)
    sample = os.path.join(unpacked, "sample")
    hello = os.path.join(sample, "hello.exe")
    result = subprocess.run([os.path.join(unpacked, "linux", "pellworth-brand"), "--name", "hello",
                             "--icon", icon, "--version", "2.1.0.0", "--product", "Hello World",
                             "--company", "Example Co", os.path.join(unpacked, "win64", "pellworth.exe"),
                             hello], capture_output=True, env={"PATH": ""}, timeout=60)
    if not expect(result.returncode == 0, "the archive's pellworth-brand failed: %r" % result.stderr):
        return
    # The guide's one compiler command builds the tool from brand-source
    # alone, and that build brands alike.
    guide = open(os.path.join(unpacked, "README.md"), encoding="utf-8").read()
    commands = [line.strip() for line in guide.splitlines() if line.strip().startswith("c++ ")]
    if expect(len(commands) == 1, "the guide gives %d compiler commands, not one" % len(commands)):
        source = os.path.join(unpacked, "brand-source")
        built = subprocess.run(["sh", "-c", commands[0]], cwd=source, capture_output=True,
                               timeout=600)
        again = os.path.join(args.work, "hello-again.exe")
        if expect(built.returncode == 0, "%s in brand-source failed: %r" % (commands[0], built.stderr)):
            subprocess.run([os.path.join(source, "pellworth-brand"), "--name", "hello", "--icon", icon,
                            "--version", "2.1.0.0", "--product", "Hello World", "--company",
                            "Example Co", os.path.join(unpacked, "win64", "pellworth.exe"), again],
                           capture_output=True, timeout=60)
            expect(os.path.isfile(again) and open(again, "rb").read() == open(hello, "rb").read(),
                   "the tool built from brand-source brands otherwise than the archive's")
    info = pe.version_info(pe.PeFile(hello).resources()[(pe.RT_VERSION, 1, 0x409)])
    texts = info["tables"]["040904B0"]
    expect(info["fixed"][0] == (2, 1, 0, 0) and texts["ProductName"] == "Hello World"
           and texts["OriginalFilename"] == "hello.exe" and texts["CompanyName"] == "Example Co",
           "the branded hello.exe carries %r" % info)
    shown = subprocess.run(["bash", os.path.join(args.source, "cmake", "wine-run.sh"), args.watcher,
                            windows_path(os.path.join(args.work, "screen.png")), "45",
                            windows_path(hello), "first argument"],
                           capture_output=True, env=dict(os.environ, PW_WINE_TIMEOUT="90"), timeout=120)
    lines = shown.stdout.decode("utf-8", "replace").splitlines()
    expect(any("splash window appeared" in line for line in lines)
           and any("Java Runtime Environment (JRE) not found" in line for line in lines),
           "the branded sample did not show its splash and message: %s" % lines)


def report(failures, entries):
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print("the archive unpacks to exactly %s, with SHA256SUMS beside it, and its Linux tool "
          "brands the sample's launcher" % ", ".join(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main())
