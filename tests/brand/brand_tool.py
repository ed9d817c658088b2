#!/usr/bin/env python3
"""pellworth-brand as a packager runs it, on this tree's launchers: the
default brand gives back the release exe; every input it must refuse is
refused with its message and nothing is written; and the Windows build of
the tool writes the same bytes as the one for this machine (under Wine).

  brand_tool.py --source DIR --tool HOST_TOOL --tree BUILD_DIR --arch win32|win64
                --work DIR --other-exe EXE --dll DLL [--windows-tool EXE]
"""
import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "end_to_end"))
import pe_resources as pe  # noqa: E402
from exe_facts import Checker  # noqa: E402

NOT_OURS = "is not one of Pellworth's launchers"


def run(command):
    return subprocess.run(command, capture_output=True, text=True, encoding="utf-8", errors="replace",
                          timeout=120)


def check_defaults(c, args):
    """Branded with nothing given, the release exe comes back; its console
    twin comes back but for the file name in its version details, which the
    default brand calls pellworth (as a branded build of the twin does)."""
    for exe in ("pellworth.exe", "pellworthc.exe"):
        source = os.path.join(args.tree, exe)
        out = os.path.join(args.work, "default-" + exe)
        result = run([args.tool, source, out])
        if not c.expect(result.returncode == 0, "the default brand of %s failed: %s" % (exe, result.stderr)):
            continue
        original, branded = open(source, "rb").read(), open(out, "rb").read()
        if exe == "pellworth.exe":
            c.expect(original == branded, "the default brand of %s is not the release exe" % exe)
            continue
        a, b = pe.PeFile(source).resources(), pe.PeFile(out).resources()
        differing = sorted(key for key in set(a) | set(b) if a.get(key) != b.get(key))
        c.expect(differing == [(pe.RT_VERSION, 1, 0x409)],
                 "%s branded by default differs in %r, not only in its version details" % (exe, differing))
        texts = lambda r: pe.version_info(r[(pe.RT_VERSION, 1, 0x409)])["tables"]["040904B0"]
        ta, tb = texts(a), texts(b)
        changed = {key: (ta.get(key), tb.get(key)) for key in set(ta) | set(tb) if ta.get(key) != tb.get(key)}
        c.expect(changed == {"InternalName": ("pellworthc", "pellworth"),
                             "OriginalFilename": ("pellworthc.exe", "pellworth.exe")},
                 "%s branded by default changes %r" % (exe, changed))


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    return path


def check_refusals(c, args):
    launcher = os.path.join(args.tree, "pellworth.exe")
    w = lambda name: os.path.join(args.work, name)
    data = open(launcher, "rb").read()
    icon = w("good.ico")
    subprocess.run([sys.executable, os.path.join(HERE, "make_brand_icon.py"), icon], check=True)
    icon_bytes = open(icon, "rb").read()
    # A signed launcher: a self-signed certificate made here.
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=Brand Test", "-keyout", w("key.pem"), "-out", w("cert.pem")],
                   check=True, capture_output=True)
    signed = w("signed.exe")
    subprocess.run(["osslsigncode", "sign", "-h", "sha256", "-certs", w("cert.pem"), "-key", w("key.pem"),
                    "-in", launcher, "-out", signed], check=True, capture_output=True)
    same = w("same.exe")
    shutil.copy(launcher, same)

    long_page = "https://example.com/" + "a" * 500
    # (what, options, input, status, message)
    cases = [
        ("a text file", [], write(w("notes.txt"), b"just some text\n"), 1, NOT_OURS + ": it is no Windows program"),
        ("another exe", [], args.other_exe, 1, NOT_OURS),
        ("a DLL", [], args.dll, 1, NOT_OURS + ": it is a DLL"),
        ("a launcher cut short", [], write(w("cut.exe"), data[:len(data) // 2]), 1,
         NOT_OURS + ": it is cut short"),
        ("a launcher cut in its headers", [], write(w("cut-headers.exe"), data[:300]), 1, NOT_OURS),
        ("a signed launcher", [], signed, 1, "is signed, and branding would break its signature"),
        ("no input at all", [], w("missing.exe"), 1, "cannot read"),
        ("an icon that is a bitmap", ["--icon", write(w("bitmap.ico"), b"BM" + bytes(60))], launcher, 1,
         "is not an icon file (.ico)"),
        ("an icon cut short", ["--icon", write(w("cut.ico"), icon_bytes[:len(icon_bytes) - 100])], launcher, 1,
         "is cut short: image 4 ends past the end of the file"),
        ("an icon without images", ["--icon", write(w("empty.ico"), b"\0\0\1\0\0\0")], launcher, 1,
         "has no images"),
        ("an icon that is not there", ["--icon", w("nowhere.ico")], launcher, 1, "--icon: no icon file at"),
        ("the output in place of the input", [], same, 2, "the output must be another file than the input"),
        ("a double quote", ["--product", 'Say "hi"'], launcher, 2, "--product holds a double quote"),
        ("a tab", ["--company", "Me\tYou"], launcher, 2, "--company holds a control character"),
        ("bytes that are not UTF-8", ["--description", "caf\udce9"], launcher, 2, "--description is not UTF-8"),
        ("a version number above 65535", ["--version", "1.70000.0.0"], launcher, 2,
         "--version: 70000 is above 65535"),
        ("a version of two numbers", ["--version", "1.0"], launcher, 2, "--version must be four numbers"),
        ("a name with a slash", ["--name", "sub/tool"], launcher, 2, "--name must be a Windows file name"),
        ("a name ending in a dot", ["--name", "tool."], launcher, 2, "--name must be a Windows file name"),
        ("a name ending in .exe", ["--name", "Acme.EXE"], launcher, 2,
         "--name must be a Windows file name without .exe"),
        ("a page with a percent sign", ["--download-page", "https://example.com/java%2017"], launcher, 2,
         "--download-page holds a percent sign"),
        ("a page outside ASCII", ["--download-page", "https://example.com/jävä"], launcher, 2,
         "--download-page holds a character outside ASCII"),
        ("an empty page", ["--download-page", ""], launcher, 2, "--download-page must not be empty"),
        ("a page too long", ["--download-page", long_page], launcher, 2,
         "--download-page is longer than 512 characters"),
        ("a DPI awareness of neither", ["--dpi-aware", "true"], launcher, 2, "--dpi-aware must be yes or no"),
        ("an unknown option", ["--colour", "red"], launcher, 2, "unknown option --colour"),
    ]
    for what, options, source, status, message in cases:
        out = same if what.startswith("the output in place") else w("refused.exe")
        earlier = b"an earlier output\n"
        if out != same:
            write(out, earlier)
        command = [args.tool] + options + [source, out]
        env_arguments = [a.encode("utf-8", "surrogateescape") for a in command]
        result = subprocess.run(env_arguments, capture_output=True, timeout=60)
        stderr = result.stderr.decode("utf-8", "replace")
        c.expect(result.returncode == status, "%s: exit status %d, not %d (%s)" % (what, result.returncode, status, stderr))
        c.expect(message in stderr, "%s: no message %r in %r" % (what, message, stderr))
        if out == same:
            c.expect(open(same, "rb").read() == data, "%s: the input was changed" % what)
        else:
            c.expect(open(out, "rb").read() == earlier, "%s: the earlier output was touched" % what)
        c.expect(not os.path.exists(out + ".partial"), "%s: a partial output was left" % what)


def check_outputs(c, args):
    """The output as the user names it: a folder that is not there, a folder
    in its place, and a success, each said in one line naming what was
    given; --help names the tool's release."""
    launcher = os.path.join(args.tree, "pellworth.exe")
    out = os.path.join(args.work, "outputs")
    os.makedirs(os.path.join(out, "taken"), exist_ok=True)
    for what, target, message in (
            ("a folder that is not there", os.path.join(out, "nowhere", "app.exe"),
             "there is no folder " + os.path.join(out, "nowhere")),
            ("a folder in its place", os.path.join(out, "taken"), "it is a folder")):
        result = run([args.tool, launcher, target])
        c.expect(result.returncode == 1, "%s: exit status %d" % (what, result.returncode))
        c.expect(("cannot write %s: " % target) in result.stderr and message in result.stderr,
                 "%s: %r" % (what, result.stderr))
        c.expect(".partial" not in result.stderr, "%s names a file the user never named" % what)
    target = os.path.join(out, "app.exe")
    result = run([args.tool, "--name", "app", launcher, target])
    c.expect(result.returncode == 0 and result.stdout == "pellworth-brand: wrote %s\n" % target,
             "a success says %r" % result.stdout)
    changelog = open(os.path.join(args.source, "CHANGELOG.md"), encoding="utf-8").read()
    release = changelog.split("\n## ", 1)[1].split()[0]
    result = run([args.tool, "--help"])
    c.expect(result.stdout.splitlines()[0] == "pellworth-brand " + release,
             "--help begins %r, not with the release %s" % (result.stdout.splitlines()[0], release))


def wine_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def check_windows_build(c, args):
    """The Windows tool, under Wine, writes what this machine's tool writes:
    for a Unicode brand with an icon, on both launchers."""
    icon = os.path.join(args.work, "good.ico")
    brand = ["--name", "Outil é", "--icon", icon, "--version", "3.2.1.0", "--product", "Outil – €",
             "--company", "Société & Co", "--copyright", "© 2026 Société", "--dpi-aware", "no",
             "--download-page", "https://example.org/java?v=21&os=win"]
    for exe in ("pellworth.exe", "pellworthc.exe"):
        source = os.path.join(args.tree, exe)
        here, there = os.path.join(args.work, "linux-" + exe), os.path.join(args.work, "windows-" + exe)
        result = run([args.tool] + brand + [source, here])
        c.expect(result.returncode == 0, "the Linux tool failed on %s: %s" % (exe, result.stderr))
        windows_brand = [wine_path(a) if a == icon else a for a in brand]
        result = run(["bash", os.path.join(args.source, "cmake", "wine-run.sh"), args.windows_tool]
                     + windows_brand + [wine_path(source), wine_path(there)])
        c.expect(result.returncode == 0, "the Windows tool failed on %s: %s" % (exe, result.stderr))
        c.expect(os.path.exists(there) and open(there, "rb").read() == open(here, "rb").read(),
                 "the Windows tool wrote other bytes than the Linux tool for %s" % exe)


def main():
    parser = argparse.ArgumentParser()
    for option in ("source", "tool", "tree", "arch", "work", "other-exe", "dll"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--windows-tool")
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)

    c = Checker()
    check_defaults(c, args)
    check_refusals(c, args)
    check_outputs(c, args)
    if args.windows_tool:
        check_windows_build(c, args)
    for failure in c.failures:
        print("FAIL: " + failure)
    if c.failures:
        return 1
    print("pellworth-brand: the default brand, every refusal%s hold for %s" % (
        ", the Windows build" if args.windows_tool else "", args.arch))
    return 0


if __name__ == "__main__":
    sys.exit(main())
