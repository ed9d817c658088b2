#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs that need no compiler: bitmaps of each
header kind and depth, release files, settings values, command lines,
versions, manifests, and the real files given on the command line (the
JDKs' release files, the launcher's manifest as its template header holds
it), each into SEEDS/<target>/.

    make_seeds.py SEEDS [--release FILE...] [--manifest-template FILE] [--bitmap FILE...]
    make_seeds.py --resource-writer OUT --icon ICON --exe EXE...
        the resource writer's seeds, a program before each launcher exe
"""
import argparse
import os
import re
import struct


def bitmap(width, height, bits, header=40, compression=0, colours=None, pixels=None,
           image_size=None, masks=b""):
    if colours is None:
        colours = (1 << bits) if bits <= 8 else 0
    entry = 3 if header == 12 else 4
    table = bytes(entry * colours) + masks
    stride = (width * bits + 31) // 32 * 4
    if pixels is None:
        pixels = bytes((i * 37) & 0xFF for i in range(stride * abs(height)))
    if header == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        size = len(pixels) if image_size is None else image_size
        info = struct.pack("<IiiHHIIiiII", header, width, height, 1, bits, compression, size,
                           2835, 2835, colours if bits <= 8 else 0, 0)
        info += bytes(header - 40)
    offset = 14 + len(info) + len(table)
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return head + info + table + pixels


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))


def manifests(header):
    """The launcher's manifest from the header of its template: with the DPI
    block and without, the build's fields filled in."""
    text = open(header, encoding="utf-8").read()
    literal = {name: re.search(name + r'\[\] = R"manifest\((.*?)\)manifest";', text, re.S).group(1)
               for name in ("kManifestDpiBlock", "kManifestTemplate")}
    fields = {"PELLWORTH_MANIFEST_VERSION": "1.0.0.0", "PELLWORTH_ARCHITECTURE": "amd64",
              "PELLWORTH_MANIFEST_NAME": "Pellworth.Sample",
              "PELLWORTH_MANIFEST_DESCRIPTION": "Sample"}
    made = {}
    for name, dpi in (("dpi-aware.manifest", literal["kManifestDpiBlock"]), ("plain.manifest", "")):
        manifest = literal["kManifestTemplate"].replace("@PELLWORTH_MANIFEST_DPI@", dpi)
        for field, value in fields.items():
            manifest = manifest.replace("@" + field + "@", value)
        made[name] = manifest.encode("utf-8")
    return made


def pe_file_seeds(out, icon, exes):
    """Each image behind a program of resource changes: none, a brand with
    the icon and texts of the input, a few resources."""
    os.makedirs(out, exist_ok=True)
    icon = open(icon, "rb").read() if icon else b""
    brand = (b"\x04" + struct.pack(">H", len(icon)) + icon + "Café Tools".encode("utf-8") + b"\x01"
             + b"Example Ltd\x01https://example.com/java/\x01")
    add = (b"\x00\x05\x00\x01\x00\x00\x04\x09\x00\x00<assembly/>\x01"
           b"\x00\x01\x05MYNAME\x01\x00\x00\x00\x00data\x01\x01\x00")
    for path in exes:
        exe = open(path, "rb").read()
        name = os.path.basename(os.path.dirname(path)) + "-" + os.path.basename(path)
        for kind, program in (("plain", b""), ("branded", brand), ("changed", add)):
            write(out, "%s-%s" % (kind, name), struct.pack(">H", len(program)) + program + exe)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("seeds", nargs="?")
    parser.add_argument("--pe-file")
    parser.add_argument("--icon")
    parser.add_argument("--exe", nargs="*", default=[])
    parser.add_argument("--release", nargs="*", default=[])
    parser.add_argument("--manifest-template")
    parser.add_argument("--bitmap", nargs="*", default=[])
    args = parser.parse_args()
    if args.pe_file:
        pe_file_seeds(args.pe_file, args.icon, args.exe)
        return
    seeds = args.seeds

    out = os.path.join(seeds, "bitmap_layout")
    write(out, "core24.bmp", bitmap(3, 2, 24, header=12))
    for bits in (1, 4, 8, 16, 24, 32):
        write(out, "info%d.bmp" % bits, bitmap(5, 3, bits))
    write(out, "topdown.bmp", bitmap(4, -4, 24))
    write(out, "v5.bmp", bitmap(2, 2, 32, header=124))
    write(out, "bitfields16.bmp", bitmap(4, 2, 16, compression=3,
                                         masks=struct.pack("<III", 0xF800, 0x07E0, 0x001F)))
    write(out, "rle8.bmp", bitmap(4, 2, 8, compression=1, pixels=bytes([4, 1, 4, 2, 0, 1]),
                                  image_size=6))
    write(out, "palette2.bmp", bitmap(8, 1, 8, colours=2))
    for path in args.bitmap:
        write(out, os.path.basename(path), open(path, "rb").read())

    out = os.path.join(seeds, "splash_scale")
    for i, (length, num, den, path) in enumerate([
            (300, 144, 96, "C:\\Apps\\Tool\\splash.bmp"), (1, 1, 2, "art.v2\\logo"),
            (2147483647, 192, 96, "splash"), (640, 120, 192, "C:\\a.b\\c.d.bmp"),
            (7, 3, 2, "\\\\server\\share\\x.bmp"), (10, 96, 96, "d:.bmp")]):
        write(out, "seed%d" % i, struct.pack(">III", length, num, den) + path.encode("latin-1"))

    out = os.path.join(seeds, "release_file")
    write(out, "jdk21", 'IMPLEMENTOR="Eclipse Adoptium"\nJAVA_VERSION="21.0.5"\n'
          'JAVA_VERSION_DATE="2024-10-15"\nOS_ARCH="x86_64"\nOS_NAME="Windows"\n')
    write(out, "crlf", 'JAVA_VERSION="1.8.0_392"\r\nOS_ARCH="amd64"\r\n')
    write(out, "bare", 'JAVA_VERSION=17.0.2  \r\n')
    write(out, "quote", 'JAVA_VERSION="\n')
    for i, path in enumerate(args.release):
        write(out, "jdk-release-%d" % i, open(path, "rb").read())

    out = os.path.join(seeds, "pe_header")
    mz = bytearray(64)
    mz[0:2] = b"MZ"
    mz[0x3C:0x40] = struct.pack("<I", 64)
    write(out, "i386", bytes(mz) + b"PE\0\0" + struct.pack("<H", 0x14C))
    write(out, "amd64", bytes(mz) + b"PE\0\0" + struct.pack("<H", 0x8664))
    write(out, "arm64", bytes(mz) + b"PE\0\0" + struct.pack("<H", 0xAA64))

    out = os.path.join(seeds, "setting_expansion")
    for i, text in enumerate([
            "\x08%EXEDIR%\\lib\\tool.jar;%EXEDIR%\\lib\\util.jar", "\x07%JAVA_HOME%\\bin",
            "\x00%PATH%", "\x07100%% %P% %UNKNOWN%PATH%", "\x07%exedir%%HOME%%EMPTY%%LOW%",
            "\x07-Xmx256m -Dapp.mode=full", "\x07%", "\x07%%EXEDIR%%"]):
        write(out, "seed%d" % i, text)

    out = os.path.join(seeds, "argument_split")
    for i, text in enumerate([
            '"C:\\Apps\\Tool\\tool.exe" -nosplash report.txt', 'tool.exe  "a b"  c\\"d',
            '-Xmx256m "-Dtitle=My Tool" -Dx="y z"', '\t tool /nosplash \t', '"unclosed',
            'a""b "" ""c']):
        write(out, "seed%d" % i, text)

    out = os.path.join(seeds, "java_version")
    for i, (low, high) in enumerate([
            ("1.8", "any"), ("1.4.2_05", "1.6.0_10-rc2"), ("17", "17"), ("any", "0"),
            ("99999999999.1.2.3.4", "0.0.0.0"), ("21.0.5+11", "")]):
        write(out, "seed%d" % i, low + "\0" + high)

    out = os.path.join(seeds, "dpi_awareness")
    for i, body in enumerate([
            "<dpiAware>true/pm</dpiAware><dpiAwareness>PerMonitorV2, PerMonitor</dpiAwareness>",
            "<ws:dpiAware xmlns:ws='x'>true</ws:dpiAware>",
            "<!-- <dpiAwareness>system</dpiAwareness> --><dpiAwareness/>",
            "<dpiAwareness> bogus ,unaware</dpiAwareness>", "<dpiAware>per monitor</dpiAware>"]):
        write(out, "seed%d" % i, '<?xml version="1.0"?><assembly><application>'
              '<windowsSettings>' + body + '</windowsSettings></application></assembly>')
    if args.manifest_template:
        for name, manifest in manifests(args.manifest_template).items():
            write(out, name, manifest)

    out = os.path.join(seeds, "text_encoding")
    write(out, "ascii", "C:\\Apps\\Tool\\lib\\tool.jar")
    write(out, "latin1", b"C:\\Apps\\Caf\xe9\\tool.jar")
    write(out, "cp932", b"C:\\\x95\x5c\\\x83\x5c\\tool.jar")
    write(out, "utf8", "C:\\Apps\\Café\\日本\\tool.jar".encode("utf-8"))

    # The VM parameters as the settings give them, the listing's names first.
    names = "b.jar\nA.JAR\nnotes.txt\nc.Jar\na.jar\n.jar\nx.jar.bak"
    out = os.path.join(seeds, "java_options")
    for i, options in enumerate([
            ["-Xmx512m", "-cp", "lib/*:app.jar", "--add-opens", "java.base/java.lang=ALL-UNNAMED"],
            ["-server", "-p", "mods", "-m", "app/app.Main", "-splash:s.png", "-client"],
            ["--class-path=*", "--module=m/C", "-jar", "-server", "-version", "@args", "-cp"],
            ["--add-modules", "ALL-SYSTEM", "--patch-module", "m=x", "-Dx=%APPDIR%", "--module"]]):
        write(out, "seed%d" % i, "\0" + names + "\0" + "\0".join(options))
    out = os.path.join(seeds, "class_path_wildcards")
    for i, path in enumerate(["lib/*:app.jar", "*", "a:b::c", "x/*y:/opt/lib/*:*:", "lib/**"]):
        write(out, "seed%d" % i, "\0" + names + "\0" + path)
    write(out, "short", "\x01" + names + "\0lib/*:more/*")

    # The VM's words, as HotSpot writes them at its start: text, numbers,
    # a piece wider than the stack's.
    out = os.path.join(seeds, "vm_output")
    write(out, "refused", b"\x02\x01Unrecognized option: \x02\x00\x00-Xfoo\x01\n\x02"
          b"\x00Error: Could not create the Java Virtual Machine.\n\x02")
    write(out, "numbers", b"\x03\x02Invalid \x02\x00\x00heap\x01 size: \x02\x01\x00"
          b"\x00\x00\x10\x00\n\x02\x01\x02\x05\x00\xff\xff\xff\xff\xff\xff\xff\xfe"
          b" and \x02")
    write(out, "wide", b"\x01\x01[\x02\x01\x08\x00\x00\x05\xdc\x00\x00\x00\x2a]\n\x02"
          b"\x01x\x02\x04\x00\x00y\x02")

    out = os.path.join(seeds, "json_writer")
    write(out, "members", b"\x02name\x01value\x01\x04flag\x01\x01\x05count\x01\x00\x00\x00\x00"
          b"\x00\x00\x00\x2a\x07list\x01\x03a\x01b\x01c\x01\x08")
    write(out, "nested", b"\x00outer\x01\x01inner\x01\x02\x01quote\"\\\n\t\x01\x08\x08")

    # Settings files as packagers write them, in each encoding and line end.
    out = os.path.join(seeds, "settings_text")
    typical = ("[Class Path]\r\nClass Path=lib\\app.jar;lib\\*\r\n\r\n"
               "[Java Runtime Environment]\r\nVirtual Machine Parameters=-Xmx512m \"-Dx=a b\"\r\n"
               "Main Class = app.Main\r\nMinimum Version=17\r\nMaximum Version=any\r\n\r\n"
               "[Display]\r\nSplash Screen='splash.bmp'\r\n")
    write(out, "typical", typical)
    write(out, "lf", typical.replace("\r\n", "\n"))
    write(out, "cr", typical.replace("\r\n", "\r"))
    write(out, "utf8", b"\xef\xbb\xbf" + typical.replace("app.Main", "app.Caf\u00e9").encode("utf-8"))
    write(out, "utf16le", b"\xff\xfe" + typical.replace("app.jar", "\u00e9\u20ac\u4e2d.jar")
          .encode("utf-16-le"))
    write(out, "utf16be", b"\xfe\xff" + typical.encode("utf-16-be"))
    write(out, "comments", "; settings\r\n[java runtime environment] ; the VM\r\n"
          ";Main Class=old\r\nMAIN CLASS=app.Main\r\nMain Class=second\r\nMinimum Version\r\n"
          "[Java Runtime Environment]\r\nMaximum Version=21\r\n[ Display ]\r\n"
          "Splash Screen=\"\"\r\n=\r\n[unclosed\r\nx=\x00y")
    write(out, "latin1", b"[Display]\r\nSplash Screen=\xe9cran\xa0\x80.bmp\x1a")

    out = os.path.join(seeds, "jar_manifest")
    write(out, "jar-tool", "Manifest-Version: 1.0\r\nCreated-By: 17.0.9 (Debian)\r\n"
          "Main-Class: app.Main\r\nAdd-Opens: java.base/java.lang java.desktop/sun.awt java.ba\r\n"
          " se/java.util\r\nClass-Path: lib/a.jar lib/b.jar\r\n\r\nName: app/\r\nSealed: true\r\n")
    write(out, "bare", "main-class: a.B\nLauncher-Agent-Class: a.Agent\rSplashScreen-Image: s.png")


if __name__ == "__main__":
    main()
