#!/usr/bin/env python3
"""Checks the launcher executable as Windows sees it: a 32-bit or 64-bit GUI
program (or, with --subsystem console, a console program: the console twin)
with a 1 MiB stack, importing KnownDLLs only (the loader takes those from
System32 whatever the search; any other DLL it would look for beside the exe
first), whose resources are one icon,
the version information of its branding, its manifest (common controls 6,
run as the invoker, the supported Windows versions, and per-monitor DPI
awareness unless the build leaves it out) and its download page.

  exe_facts.py --arch win32|win64|arm64 --objdump OBJDUMP --exe FILE --icon FILE.ico
               --name NAME --version 1.0.0.0 --product P --company C
               --description D --copyright C
               --manifest-name NAME --manifest-description TEXT --dpi-aware yes|no
               --download-page URL [--subsystem gui|console]
"""
import argparse
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import pe_resources as pe

# HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs of every
# Windows from 7 on, for the DLLs a launcher could import. comctl32, uxtheme
# and version are not among them.
KNOWN_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "ole32.dll", "oleaut32.dll",
    "msvcrt.dll", "shell32.dll", "shlwapi.dll", "comdlg32.dll", "imm32.dll", "rpcrt4.dll",
    "sechost.dll", "setupapi.dll", "ws2_32.dll",
}
ENGLISH_US = 0x409
ASM = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
WINDOWS_SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
WINDOWS_SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
# Windows 7, 8, 8.1, 10 and 11.
SUPPORTED_OS = [
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
]
# The optional header's subsystem of each kind of launcher.
SUBSYSTEMS = {"gui": (2, "Windows GUI"), "console": (3, "Windows console")}
# What each architecture's exe is: objdump's format, optional header magic,
# machine, and the processorArchitecture of the manifest.
ARCHITECTURES = {
    "win32": dict(format="pei-i386", magic=0x10B, machine=0x14C, manifest="X86"),
    "win64": dict(format="pei-x86-64", magic=0x20B, machine=0x8664, manifest="amd64"),
    # llvm-objdump's name: binutils reads no ARM64 image.
    "arm64": dict(format="coff-arm64", magic=0x20B, machine=0xAA64, manifest="arm64"),
}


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


def hex_field(dump, name):
    value = header_field(dump, name)
    return int(value, 16) if value else None


def check_headers(c, objdump, exe, arch, subsystem):
    dump = subprocess.run([objdump, "-p", exe], check=True, capture_output=True, text=True).stdout
    c.expect("file format %s\n" % arch["format"] in dump, "objdump does not see a %s file" % arch["format"])
    c.equal(hex_field(dump, "Magic"), arch["magic"], "optional header magic")
    c.equal(hex_field(dump, "Subsystem"), subsystem[0], "subsystem (%s)" % subsystem[1])
    c.equal(hex_field(dump, "SizeOfStackReserve"), 0x100000, "stack reserve")
    c.equal(hex_field(dump, "SizeOfStackCommit"), 0x1000, "stack commit")
    dlls = [name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)]
    c.expect(dlls, "no imported DLL found in the import table")
    for dll in dlls:
        c.expect(dll in KNOWN_DLLS, "imports %s, which is not a KnownDLL" % dll)
    for runtime in ("libstdc++", "libgcc", "libwinpthread", "libssp"):
        c.expect(not any(runtime in dll for dll in dlls), "imports a %s DLL" % runtime)
    # libssp seeds its stack guard through CryptAcquireContext, which loads a
    # provider DLL by name before the exe limits the search: the launcher's
    # own guard takes none of it.
    # GNU objdump writes "vma hint name", llvm-objdump "hint name".
    functions = re.findall(r"^\s+(?:[0-9a-f]+\s+)?\d+\s+(\w+)$", dump, re.MULTILINE)
    c.expect(functions, "no imported function found in the import table")
    for function in functions:
        c.expect(not function.startswith("Crypt"), "imports %s" % function)


def check_icon(c, resources, icon_file):
    groups = {name: data for (t, name, _), data in resources.items() if t == pe.RT_GROUP_ICON}
    if not c.equal(sorted(groups), [128], "icon groups"):
        return
    entries = pe.icon_group(groups[128])
    images = pe.ico_images(icon_file)
    if not c.equal(len(entries), len(images), "images in icon group 128"):
        return
    # The icon file's images in its order, numbered from 1.
    icons = {name: data for (t, name, _), data in resources.items() if t == pe.RT_ICON}
    c.equal(sorted(icons), list(range(1, len(images) + 1)), "icon images")
    for number, (entry, image) in enumerate(zip(entries, images), 1):
        c.equal(entry["id"], number, "number of icon image %d in the group" % number)
        c.equal(icons.get(number), image, "icon image %d against %s" % (number, icon_file))
        c.equal(len(image), entry["size"], "size of icon image %d in the group" % number)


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


def check_manifest(c, resources, args, arch):
    manifests = [data for (t, name, _), data in resources.items() if t == pe.RT_MANIFEST and name == 1]
    if not c.equal(len(manifests), 1, "manifests numbered 1"):
        return
    root = ElementTree.fromstring(manifests[0])
    dpi_aware = args.dpi_aware == "yes"
    c.equal([child.tag for child in root], [
        ASM + "assemblyIdentity", ASM + "description", ASM + "dependency", ASM_V3 + "trustInfo",
        COMPATIBILITY + "compatibility"] + ([ASM_V3 + "application"] if dpi_aware else []),
        "manifest elements")
    identity = root.find(ASM + "assemblyIdentity")
    if identity is not None:
        c.equal(dict(identity.attrib), {
            "version": ".".join(str(int(n)) for n in args.version.split(".")),
            "processorArchitecture": arch["manifest"], "name": args.manifest_name, "type": "win32"},
            "manifest assemblyIdentity")
    description = root.find(ASM + "description")
    c.equal(description.text if description is not None else None, args.manifest_description,
            "manifest description")
    dependencies = root.findall(ASM + "dependency/" + ASM + "dependentAssembly/" + ASM + "assemblyIdentity")
    c.equal([dict(d.attrib) for d in dependencies], [{
        "type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
        "processorArchitecture": arch["manifest"], "publicKeyToken": "6595b64144ccf1df", "language": "*"}],
        "manifest dependencies")
    levels = root.findall("/".join(ASM_V3 + tag for tag in (
        "trustInfo", "security", "requestedPrivileges", "requestedExecutionLevel")))
    c.equal([dict(level.attrib) for level in levels], [{"level": "asInvoker", "uiAccess": "false"}],
            "requested execution level")
    systems = root.findall(COMPATIBILITY + "compatibility/" + COMPATIBILITY + "application/"
                           + COMPATIBILITY + "supportedOS")
    c.equal([system.attrib for system in systems], [{"Id": guid} for guid in SUPPORTED_OS],
            "supported Windows versions")
    # As the java command declares it: the 2005 element for Windows 8.1, the
    # 2016 one, which takes its place, from Windows 10 1607 on.
    settings = root.findall(ASM_V3 + "application/" + ASM_V3 + "windowsSettings/*")
    c.equal([(setting.tag, setting.text) for setting in settings],
            [(WINDOWS_SETTINGS_2005 + "dpiAware", "true/PM"),
             (WINDOWS_SETTINGS_2016 + "dpiAwareness", "PerMonitorV2, PerMonitor")]
            if dpi_aware else [], "DPI awareness (DPI_AWARE=%s)" % args.dpi_aware)


def check_download_page(c, resources, page):
    pages = [data for (t, name, _), data in resources.items()
             if t == pe.RT_RCDATA and name == "PELLWORTH_DOWNLOAD_PAGE"]
    c.equal(pages, [page.encode("ascii")], "download page resource")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--arch", required=True, choices=sorted(ARCHITECTURES))
    for option in ("objdump", "exe", "name", "version", "product", "company", "description",
                   "copyright", "manifest-name", "manifest-description", "download-page"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--icon", required=True, help="the .ico whose images the executable carries")
    parser.add_argument("--dpi-aware", required=True, choices=["yes", "no"])
    parser.add_argument("--subsystem", choices=sorted(SUBSYSTEMS), default="gui")
    args = parser.parse_args()

    arch = ARCHITECTURES[args.arch]
    c = Checker()
    check_headers(c, args.objdump, args.exe, arch, SUBSYSTEMS[args.subsystem])
    image = pe.PeFile(args.exe)
    c.equal(image.machine, arch["machine"], "machine")
    resources = image.resources()
    c.equal(sorted({t for t, _, _ in resources}),
            sorted({pe.RT_ICON, pe.RT_GROUP_ICON, pe.RT_VERSION, pe.RT_MANIFEST, pe.RT_RCDATA}),
            "resource types (icon, icon group, version, manifest, download page; "
            "no string table or dialog)")
    c.equal(sorted({language for _, _, language in resources}), [ENGLISH_US], "resource languages")
    check_icon(c, resources, args.icon)
    check_version(c, resources, args)
    check_manifest(c, resources, args, arch)
    check_download_page(c, resources, args.download_page)

    for failure in c.failures:
        print("FAIL: " + failure)
    if c.failures:
        return 1
    print("%s: all executable facts hold" % args.exe)
    return 0


if __name__ == "__main__":
    sys.exit(main())
