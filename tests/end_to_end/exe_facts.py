#!/usr/bin/env python3
"""Checks the launcher executable as Windows sees it: a 32-bit (win32) or 64-bit
(win64) GUI program with a 1 MiB stack, importing system DLLs only, whose
resources are one icon, the version information of its branding and the
common-controls manifest of its architecture.

  exe_facts.py --objdump OBJDUMP [--arch win32|win64] --exe FILE --icon FILE.ico --name NAME
               --version 1.0.0.0 --product P --company C --description D --copyright C
"""
import argparse
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import pe_resources as pe

SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "ole32.dll", "oleaut32.dll",
    "comctl32.dll", "msvcrt.dll", "shell32.dll", "shlwapi.dll", "version.dll",
}
ENGLISH_US = 0x409
# What each build is: objdump's format, optional header magic, machine, manifest architecture.
ARCHITECTURES = {
    "win32": {"format": "pei-i386", "magic": "010b", "machine": (0x14C, "i386"), "manifest": "X86"},
    "win64": {"format": "pei-x86-64", "magic": "020b", "machine": (0x8664, "AMD64"),
              "manifest": "amd64"},
}
ASM = "{urn:schemas-microsoft-com:asm.v1}"


class Checker:
    def __init__(self):
        self.failures = []

    def expect(self, condition, what):
        if not condition:
            self.failures.append(what)
        return condition

    def equal(self, actual, expected, what):
        return self.expect(actual == expected, "%s: got %r, expected %r" % (what, actual, expected))


def header_field(dump, name):
    match = re.search(r"^%s\s+(\S+)" % re.escape(name), dump, re.MULTILINE)
    return match.group(1) if match else None


def check_headers(c, objdump, exe, arch):
    dump = subprocess.run([objdump, "-p", exe], check=True, capture_output=True, text=True).stdout
    c.expect("file format %s\n" % arch["format"] in dump, "objdump does not see a %s file" % arch["format"])
    c.equal(header_field(dump, "Magic"), arch["magic"], "optional header magic (PE32 or PE32+)")
    c.equal(header_field(dump, "Subsystem"), "00000002", "subsystem (Windows GUI)")
    # PE32+ prints these with 16 digits.
    c.equal(int(header_field(dump, "SizeOfStackReserve") or "-1", 16), 0x100000, "stack reserve")
    c.equal(int(header_field(dump, "SizeOfStackCommit") or "-1", 16), 0x1000, "stack commit")
    dlls = [name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)]
    c.expect(dlls, "no imported DLL found in the import table")
    for dll in dlls:
        c.expect(dll in SYSTEM_DLLS, "imports %s, which is not a Windows system DLL" % dll)
    for runtime in ("libstdc++", "libgcc", "libwinpthread"):
        c.expect(not any(runtime in dll for dll in dlls), "imports a %s DLL" % runtime)


def check_icon(c, resources, icon_file):
    groups = {name: data for (t, name, _), data in resources.items() if t == pe.RT_GROUP_ICON}
    if not c.equal(sorted(groups), [128], "icon groups"):
        return
    entries = pe.icon_group(groups[128])
    if not c.equal(len(entries), 1, "images in icon group 128"):
        return
    entry = entries[0]
    c.equal((entry["width"], entry["height"], entry["bits"], entry["id"]), (32, 32, 8, 1),
            "icon image (width, height, bits per pixel, number)")
    icons = {name: data for (t, name, _), data in resources.items() if t == pe.RT_ICON}
    if not c.equal(sorted(icons), [1], "icon images"):
        return
    image = icons[1]
    c.equal(len(image), entry["size"], "icon image size in the group")
    if icon_file:
        c.expect(image in pe.ico_images(icon_file), "icon image is not the one of %s" % icon_file)


def check_version(c, resources, args):
    versions = [data for (t, name, _), data in resources.items() if t == pe.RT_VERSION and name == 1]
    if not c.equal(len(versions), 1, "version resources numbered 1"):
        return
    info = pe.version_info(versions[0])
    numbers = tuple(int(n) for n in args.version.split("."))
    c.equal(info["fixed"], (numbers, numbers), "fixed file and product version")
    c.equal(sorted(info["tables"]), ["040904B0"], "string tables")
    expected = {
        "CompanyName": args.company,
        "FileDescription": args.description,
        "FileVersion": args.version,
        "InternalName": args.name,
        "LegalCopyright": args.copyright,
        "OriginalFilename": args.name + ".exe",
        "ProductName": args.product,
        "ProductVersion": args.version,
    }
    c.equal(info["tables"].get("040904B0"), expected, "version strings")
    c.equal(info["translations"], [(0x409, 0x4B0)], "Translation")


def check_manifest(c, resources, arch):
    manifests = [data for (t, name, _), data in resources.items() if t == pe.RT_MANIFEST and name == 1]
    if not c.equal(len(manifests), 1, "manifests numbered 1"):
        return
    root = ElementTree.fromstring(manifests[0])
    identity = root.find(ASM + "assemblyIdentity")
    if c.expect(identity is not None, "manifest has no assemblyIdentity"):
        c.equal(dict(identity.attrib), {
            "version": "1.0.0.0", "processorArchitecture": arch["manifest"],
            "name": "Microsoft.Windows.PellworthJavaClassLoader", "type": "win32"},
            "manifest assemblyIdentity")
    description = root.find(ASM + "description")
    c.equal(description.text if description is not None else None, "Pellworth", "manifest description")
    dependencies = root.findall(ASM + "dependency/" + ASM + "dependentAssembly/" + ASM + "assemblyIdentity")
    c.equal([dict(d.attrib) for d in dependencies], [{
        "type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
        "processorArchitecture": arch["manifest"], "publicKeyToken": "6595b64144ccf1df", "language": "*"}],
        "manifest dependencies")


def main():
    parser = argparse.ArgumentParser()
    for option in ("objdump", "exe", "name", "version", "product", "company", "description",
                   "copyright"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--icon", help="the .ico whose image the executable must carry")
    parser.add_argument("--arch", choices=sorted(ARCHITECTURES), default="win32")
    args = parser.parse_args()
    arch = ARCHITECTURES[args.arch]

    c = Checker()
    check_headers(c, args.objdump, args.exe, arch)
    image = pe.PeFile(args.exe)
    machine, machine_name = arch["machine"]
    c.equal(image.machine, machine, "machine (%s)" % machine_name)
    resources = image.resources()
    c.equal(sorted({t for t, _, _ in resources}),
            sorted({pe.RT_ICON, pe.RT_GROUP_ICON, pe.RT_VERSION, pe.RT_MANIFEST}),
            "resource types (icon, icon group, version, manifest; no string table or dialog)")
    c.equal(sorted({language for _, _, language in resources}), [ENGLISH_US], "resource languages")
    check_icon(c, resources, args.icon)
    check_version(c, resources, args)
    check_manifest(c, resources, arch)

    for failure in c.failures:
        print("FAIL: " + failure)
    if c.failures:
        return 1
    print("%s: all executable facts hold" % args.exe)
    return 0


if __name__ == "__main__":
    sys.exit(main())
