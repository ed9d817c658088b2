#!/usr/bin/env python3
"""pellworth-check under Wine, on application folders made here: jars made by
the JDK's jar tool, classes compiled by javac for Java 8 and 17, small VM
libraries built by both mingw compilers. Every run is made twice, with and
without --json; the JSON is parsed by Python's json and held against the
text report. Runs inside cmake/test-session.sh (the Wine prefix and display).
"""
import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import time
import unittest
import zipfile

ARGS = None
FIXTURES = {}
OWN = "32"    # the bitness of this tree's launcher and tool
OTHER = "64"

RUNTIME_SETTINGS = "[Java Runtime Environment]\r\nMain Class={main}\r\n{extra}"


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def run(command, **kwargs):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)
    if result.returncode != 0:
        raise RuntimeError("%s failed: %s" % (command[0], result.stderr.decode(errors="replace")))
    return result


def build_fixtures(work):
    """Classes, jars and DLLs, once for the whole run."""
    fixtures = os.path.join(work, "fixtures")
    shutil.rmtree(fixtures, ignore_errors=True)
    os.makedirs(fixtures)
    sources = []
    java_root = os.path.join(ARGS.source, "java")
    for folder, _, files in os.walk(java_root):
        sources += [os.path.join(folder, f) for f in files if f.endswith(".java")]
    javac = os.path.join(ARGS.jdk, "bin", "javac")
    jar = os.path.join(ARGS.jdk, "bin", "jar")
    for release in ("8", "17"):
        classes = os.path.join(fixtures, "classes" + release)
        run([javac, "--release", release, "-nowarn", "-d", classes] + sources)
        FIXTURES["classes" + release] = classes
    for kind, flags in (("deflated", []), ("stored", ["--no-compress"])):
        path = os.path.join(fixtures, "app-%s.jar" % kind)
        run([jar, "--create", "--file", path] + flags + ["-C", FIXTURES["classes8"], "."])
        FIXTURES["jar-" + kind] = path
    path = os.path.join(fixtures, "app17.jar")
    run([jar, "--create", "--file", path, "-C", FIXTURES["classes17"], "."])
    FIXTURES["jar17"] = path

    # A named module, acme.core, as a modular jar and as an exploded module.
    module_source = os.path.join(fixtures, "acme-source")
    os.makedirs(os.path.join(module_source, "acme", "core"))
    with open(os.path.join(module_source, "module-info.java"), "w") as f:
        f.write("module acme.core { exports acme.core; }\n")
    with open(os.path.join(module_source, "acme", "core", "Tool.java"), "w") as f:
        f.write("package acme.core; public class Tool {}\n")
    exploded = os.path.join(fixtures, "acme-module")
    run([javac, "--release", "17", "-d", exploded,
         os.path.join(module_source, "module-info.java"),
         os.path.join(module_source, "acme", "core", "Tool.java")])
    FIXTURES["module-exploded"] = exploded
    path = os.path.join(fixtures, "acme-1.0.jar")
    run([jar, "--create", "--file", path, "-C", exploded, "."])
    FIXTURES["module-jar"] = path

    c_source = os.path.join(ARGS.source, "native")
    for bits, compiler in (("32", ARGS.cc32), ("64", ARGS.cc64)):
        entry = "_DllMain@12" if bits == "32" else "DllMain"
        base = [compiler, "-shared", "-s", "-O2", "-nostdlib", "-Wl,--kill-at", "-Wl,-e," + entry]
        helper = os.path.join(fixtures, bits, "helper", "pellworth_check_helper.dll")
        os.makedirs(os.path.dirname(helper))
        run(base + ["-o", helper, os.path.join(c_source, "check_helper.c")])
        FIXTURES["helper" + bits] = helper
        for variant, defines in (("standard", []), ("no_create", ["-DNO_CREATE"]),
                                 ("no_default_args", ["-DNO_DEFAULT_ARGS"]),
                                 ("with_helper", ["-DWITH_HELPER", helper])):
            out = os.path.join(fixtures, bits, variant, "jvm.dll")
            os.makedirs(os.path.dirname(out))
            run(base + ["-o", out, os.path.join(c_source, "vm_library.c")] + defines)
            FIXTURES["%s-%s" % (variant, bits)] = out
        exe = os.path.join(fixtures, bits, "other.exe")
        run([compiler, "-s", "-nostdlib", "-Wl,-e," + ("_mainCRTStartup" if bits == "32" else
                                                        "mainCRTStartup"),
             "-o", exe, os.path.join(c_source, "console_exe.c")])
        FIXTURES["exe" + bits] = exe
    FIXTURES["jvm-double"] = ARGS.jvm_double
    FIXTURES["jvm-double-with-helper"] = ARGS.jvm_double_with_helper
    if ARGS.cc_arm64:
        # The same small VM library for ARM64, by clang and lld.
        out = os.path.join(fixtures, "arm64", "standard", "jvm.dll")
        os.makedirs(os.path.dirname(out))
        run([ARGS.cc_arm64, "--target=aarch64-w64-mingw32", "-fuse-ld=lld-16", "-shared", "-s",
             "-O2", "-nostdlib", "-Wl,-e,DllMain", "-o", out, os.path.join(c_source, "vm_library.c")])
        FIXTURES["standard-arm64"] = out


class App:
    """An application folder: the real launcher as tool.exe, its settings,
    jars, classes and a private runtime."""
    counter = 0

    def __init__(self, exe="tool.exe", launcher=None):
        App.counter += 1
        self.folder = os.path.join(ARGS.work, "apps", "app%d" % App.counter)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.exe = os.path.join(self.folder, exe)
        shutil.copy(launcher or ARGS.launcher, self.exe)

    def path(self, relative):
        return os.path.join(self.folder, *relative.split("\\"))

    def write(self, relative, content):
        path = self.path(relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content if isinstance(content, bytes) else content.encode("ascii"))

    def copy(self, source, relative):
        path = self.path(relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.copy(source, path)

    def settings(self, class_path, main, extra=""):
        text = "[Class Path]\r\nClass Path=%s\r\n" % class_path
        text += RUNTIME_SETTINGS.format(main=main, extra=extra)
        self.write(os.path.splitext(os.path.basename(self.exe))[0] + ".ini", text)

    def runtime(self, library=None, release="1.8.0_392", home="jre\\"):
        """A private runtime: bin\\java.dll, bin\\client\\jvm.dll and a release file."""
        self.write(home + "bin\\java.dll", "")
        self.copy(FIXTURES[library or "standard-" + OWN], home + "bin\\client\\jvm.dll")
        if release:
            self.write(home + "release", 'JAVA_VERSION="%s"\n' % release)
        return windows_path(self.path(home)) + "\\"

    def classes(self, release, relative, names):
        for name in names:
            self.copy(os.path.join(FIXTURES["classes" + release], *name.split("/")) + ".class",
                      relative + "\\" + name.replace("/", "\\") + ".class")


class Check:
    """One question put to the tool, asked as text and as JSON."""

    def __init__(self, test, app_or_exe, arguments=(), cwd=None, tool=None, env=None,
                 tool_options=()):
        exe = app_or_exe.exe if isinstance(app_or_exe, App) else app_or_exe
        options = (["--cwd", windows_path(cwd)] if cwd else []) + list(tool_options)
        tail = [windows_path(exe)] + list(arguments)
        self.status, out = self._run(options + tail, tool, env)
        self.text = out.decode("cp1252")
        json_status, json_out = self._run(["--json"] + options + tail, tool, env)
        test.assertEqual(json_status, self.status)
        self.data = json.loads(json_out.decode("utf-8")) if json_out else None
        if self.data is not None:
            check_against_text(test, self.data, self.text)

    @staticmethod
    def _run(arguments, tool=None, extra_env=None):
        # No Java of this machine: no JAVA_HOME, nothing put before Wine's
        # own PATH (WINEPATH), unless the test gives them.
        env = dict(os.environ, WINEDEBUG="-all")
        env.pop("JAVA_HOME", None)
        env.pop("WINEPATH", None)
        env.update(extra_env or {})
        # Debian's wine is the 32-bit loader; in a 64-bit prefix wine64 starts both.
        loader = "/usr/lib/wine/wine64" if ARGS.arch == "win64" else "wine"
        result = subprocess.run(["timeout", "-k", "5", "60", loader, tool or ARGS.tool] + arguments,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        return result.returncode, result.stdout

    def kinds(self, name="problems"):
        return [finding["kind"] for finding in self.data[name]]


def check_against_text(test, data, text):
    """Every fact of the JSON that the text report shows, shown alike."""
    lines = text.splitlines()
    console = data["launcherKind"] == "console"
    test.assertIn("Launcher        %s (%s%s)" % (data["launcher"], data["launcherMachine"],
                                                ", console" if console else ""), lines)
    test.assertIn("Signature       " + ("Authenticode, not verified here" if data["launcherSigned"]
                                       else "none"), lines)
    test.assertTrue(any(l.startswith("DPI awareness   %s (" % data["dpiAwareness"]) for l in lines))
    brand = data["brand"]
    if brand["fileVersion"]:
        test.assertIn("Version details " + brand["fileVersion"], lines)
        for key, value in brand["versionTexts"].items():
            test.assertIn("  %-18s%s" % (key, value), lines)
    test.assertIn("Icon            " + (", ".join(brand["iconSizes"]) or "none"), lines)
    identity = brand["manifestIdentity"]
    if identity:
        test.assertIn("Manifest        %s, version %s, %s" % (
            identity["name"], identity["version"], identity["processorArchitecture"]), lines)
    test.assertIn("Download page   " + (data["downloadPage"] or
                                        "https://www.java.com/download/ (the default)"), lines)
    splash = data["splash"]
    if splash["loads"]:
        test.assertIn("  shown         %dx%d at %d DPI, from %s%s" % (
            splash["shownWidth"], splash["shownHeight"], splash["dpi"], splash["shownFile"],
            " (the @2x file)" if splash["doubleSize"] else ""), lines)
    found = "(found)" if data["settingsFound"] else "(NOT FOUND)"
    test.assertIn("Settings file   %s %s" % (data["settingsFile"], found), lines)
    for name, value in data["settings"].items():
        test.assertIn("  %s = %s" % (name, value), lines)
        expanded = data["expandedSettings"].get(name, value)
        if expanded != value:
            test.assertEqual(lines[lines.index("  %s = %s" % (name, value)) + 1],
                             "      expanded: " + expanded)
    for i, option in enumerate(data["vmOptions"], 1):
        test.assertIn("  %d. %s" % (i, option), lines)
    for finding in data["problems"] + data["notes"]:
        test.assertIn("  %s: %s" % (finding["kind"], finding["detail"]), lines)
    if data["runtimeHome"] is not None:
        test.assertIn("  chosen      " + data["runtimeHome"], lines)
    if data["vmLibrary"] is not None:
        test.assertIn("  chosen      " + data["vmLibrary"], lines)
    # The search for installed runtimes, once, each candidate with its verdict.
    test.assertEqual(sum(l.startswith("  installed   ") for l in lines),
                     1 if data["installedRuntimeSearched"] else 0)
    for source in data["installedRuntimeSources"]:
        test.assertTrue(any(l.startswith("    %s: " % source) for l in lines), source)
    for runtime in data["installedRuntimes"]:
        test.assertTrue(any(l.lstrip(" *").startswith(runtime["origin"]) and
                            l.endswith(": " + runtime["verdict"]) for l in lines), runtime)
    if data["verdict"] == "main":
        test.assertIsNone(data["message"])
        test.assertTrue(any(l.startswith("Verdict: the launch reaches main of %s with %d argument"
                                         % (data["mainClass"], len(data["arguments"])))
                            for l in lines))
    elif data["verdict"] == "message":
        told = "writes this message to standard error" if console else "shows this message"
        shown = text.split("Verdict: the launcher %s and exits with -1:\n" % told)[1]
        shown_lines = []
        for l in shown.splitlines():
            if not l.startswith("    | "):
                break
            shown_lines.append(l[len("    | "):])
        test.assertEqual("\n".join(l[:-2] if l.endswith("\\n") else l for l in shown_lines),
                         data["message"].rstrip("\n"))
        test.assertEqual(shown_lines[-1].endswith("\\n"), data["message"].endswith("\n"))
    elif data["verdict"] == "vmExit":
        test.assertTrue(any(l.startswith("Verdict: the VM ") for l in lines))
    else:
        test.assertEqual(data["verdict"], "silent")
        test.assertIn("Verdict: the launcher exits with -1 without a message", lines)
    start = data["vmStart"]
    if start["attempted"]:
        test.assertTrue(any(l.startswith("VM start        %s: JNI_CreateJavaVM with the %d options"
                                         % (start["vmLibrary"], len(data["vmOptions"])))
                            for l in lines))
        test.assertTrue(any(l.startswith("  result      ") for l in lines))
        if start["output"]:
            # The VM's words in the VM start section, and beside the verdict when
            # it did not start.
            shown = sum(l == "    | " + start["output"].split("\n")[0] + "\\n" or
                        l == "    | " + start["output"].split("\n")[0] for l in lines)
            test.assertEqual(shown, 2 if data["verdict"] in ("message", "vmExit") else 1, text)
    elif start["step"] == "notAsked":
        test.assertFalse(any(l.startswith("VM start ") for l in lines))
    else:
        test.assertTrue(any(l.startswith("VM start        not attempted: ") for l in lines))
    if start["step"] == "otherMachine":
        expected_status = 2
    else:
        expected_status = 1 if data["verdict"] != "main" else (3 if data["problems"] else 0)
    test.assertEqual(data["exitStatus"], expected_status)


class MainClassTest(unittest.TestCase):
    def test_jars_and_folders(self):
        cases = [
            # name, class path entries to lay out, main class, verdict, problems
            ("deflated jar", [("lib\\app.jar", "jar-deflated")], "app.Main", "main", []),
            ("stored jar", [("lib\\app.jar", "jar-stored")], "app.Main", "main", []),
            ("nested package in a jar", [("lib\\app.jar", "jar-deflated")],
             "app.deep.nested.pkg.Deep", "main", []),
            ("nested package in a folder", [("classes", "folder")], "app/deep/nested/pkg/Deep",
             "main", []),
            ("main inherited from the superclass", [("lib\\app.jar", "jar-deflated")],
             "app.Child", "main", []),
            ("class absent from the jar", [("lib\\app.jar", "jar-deflated")], "app.Missing",
             "message", ["mainClassMissing"]),
            ("class without main(String[])", [("lib\\app.jar", "jar-stored")], "app.NoMain",
             "silent", ["mainMethodMissing"]),
            ("a missing jar before the one that holds it",
             [("lib\\gone.jar", None), ("lib\\app.jar", "jar-deflated")], "app.Main", "main",
             ["classPathEntryMissing"]),
        ]
        for name, entries, main, verdict, problems in cases:
            with self.subTest(name):
                app = App()
                app.runtime()
                for relative, kind in entries:
                    if kind == "folder":
                        app.classes("8", relative, ["app/deep/nested/pkg/Deep"])
                    elif kind:
                        app.copy(FIXTURES[kind], relative)
                app.settings(";".join(e[0] for e in entries), main)
                check = Check(self, app)
                self.assertEqual(check.data["verdict"], verdict)
                self.assertEqual(check.kinds(), problems)
                slashed = main.replace(".", "/")
                self.assertEqual(check.data["mainClass"], slashed)
                if verdict == "message":
                    self.assertEqual(check.data["message"],
                                     "Could not find the main class %s.\n" % slashed)
                self.assertEqual(check.status, {"main": 3 if problems else 0}.get(verdict, 1))
                if verdict != "message":
                    self.assertEqual(check.data["mainClassVersion"], 52)
                    holder = [e for e in check.data["classPath"] if e["holdsMainClass"]]
                    self.assertEqual([e["entry"] for e in holder], [entries[-1][0]])

    def test_class_version_against_the_runtime_release(self):
        for release_file, jar, verdict in (("1.8.0_392", "jar17", "message"),
                                           ("1.8.0_392", "jar-deflated", "main"),
                                           ("17.0.9", "jar17", "main"),
                                           (None, "jar17", "main")):
            with self.subTest(release=release_file, jar=jar):
                app = App()
                app.runtime(release=release_file)
                app.copy(FIXTURES[jar], "app.jar")
                app.settings("app.jar", "app.Main")
                check = Check(self, app)
                self.assertEqual(check.data["verdict"], verdict)
                self.assertEqual(check.data["runtimeRelease"], release_file)
                self.assertEqual(check.data["mainClassVersion"], 61 if jar == "jar17" else 52)
                if verdict == "message":
                    self.assertEqual(check.kinds(), ["classVersion"])
                    self.assertEqual(check.data["message"], "Could not find the main class app/Main.\n")
                    # The class does not load, so its main is never looked for:
                    # the report says why instead of "main method NONE".
                    self.assertIn("class-file version 61 (Java 17)",
                                  check.data["mainClassUnloadable"])
                    self.assertIn("1.8.0_392 cannot load", check.data["mainClassUnloadable"])
                    self.assertNotIn("main method NONE", check.text)
                    self.assertIn("  not loadable app/Main has class-file version 61",
                                  check.text)
                else:
                    self.assertIsNone(check.data["mainClassUnloadable"])

    def test_a_name_that_differs_only_in_letter_case(self):
        # A jar's names are case-sensitive: the VM does not find app/main for
        # app/Main; a folder's are not, and the class file found names the
        # class that is really there.
        for entry, kind in (("app.jar", "jar-deflated"), ("classes", "folder")):
            with self.subTest(kind):
                app = App()
                app.runtime()
                if kind == "folder":
                    app.classes("8", "classes", ["app/Main"])
                else:
                    app.copy(FIXTURES[kind], entry)
                app.settings(entry, "app.MAIN")
                check = Check(self, app)
                self.assertEqual(check.data["verdict"], "message")
                self.assertEqual(check.data["message"], "Could not find the main class app/MAIN.\n")
                self.assertEqual(check.kinds(), ["mainClassMissing"])
                detail = check.data["problems"][0]["detail"]
                self.assertIn("app/Main", detail)
                self.assertIn("only in letter case", detail)

    def test_damaged_jars_are_reported_not_crashed_on(self):
        with open(FIXTURES["jar-deflated"], "rb") as f:
            whole = f.read()
        for name, content in (("truncated", whole[: len(whole) // 2]),
                              ("cut inside its directory", whole[:-30]),
                              ("not a ZIP file", b"PK not really a jar\n" * 10),
                              ("empty", b"")):
            with self.subTest(name):
                app = App()
                app.runtime()
                app.write("broken.jar", content)
                app.copy(FIXTURES["jar-stored"], "good.jar")
                app.settings("broken.jar;good.jar", "app.Main")
                check = Check(self, app)
                self.assertEqual(check.kinds(), ["damagedJar"])
                self.assertEqual(check.data["classPath"][0]["kind"], "damaged")
                self.assertEqual(check.data["verdict"], "main")  # the VM skips it
                self.assertEqual(check.status, 3)

    def test_damaged_entry_inside_a_jar(self):
        # A directory that is whole but an entry whose deflated data is not.
        app = App()
        app.runtime()
        path = app.path("bad.jar")
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
            z.writestr("app/Main.class", b"\xca\xfe\xba\xbe" + b"x" * 400)
        with open(path, "rb") as f:
            data = bytearray(f.read())
        # The first byte of the deflated data: a block of the reserved type.
        data[data.index(b"app/Main.class") + len("app/Main.class")] = 0xFF
        with open(path, "wb") as f:
            f.write(bytes(data))
        app.settings("bad.jar", "app.Main")
        check = Check(self, app)
        self.assertEqual(check.data["verdict"], "message")
        self.assertEqual(check.kinds(), ["damagedJar"])

    def test_a_main_class_written_as_a_file(self):
        app = App()
        app.runtime()
        app.copy(FIXTURES["jar-deflated"], "app.jar")
        for written, name in (("app.Main.class", "app.Main"), ("app/Main.java", "app.Main"),
                              ("classes\\app\\Main.class", "app.Main"),
                              ("Z:\\src\\Main.java", "src.Main")):
            with self.subTest(written=written):
                app.settings("app.jar;classes", written)
                os.makedirs(app.path("classes"), exist_ok=True)
                check = Check(self, app)
                self.assertEqual(check.kinds(), ["mainClassMissing", "mainClassFile"])
                self.assertIn(" names a file, where the launcher takes a class name: write " +
                              name + " ", check.data["problems"][1]["detail"])
        app.settings("app.jar", "app.Main")
        self.assertEqual(Check(self, app).kinds(), [])

    def test_a_module_of_the_runtime_image_is_not_read(self):
        app = App()
        app.runtime(release="21.0.2")
        app.write("jre\\lib\\modules", "jimage")
        app.copy(FIXTURES["jar-deflated"], "lib\\other.jar")
        # A jlink image with the application's module in it: rooted by -m.
        app.settings("lib\\other.jar", "app.tools.Start",
                     "Virtual Machine Parameters=-m app/app.tools.Start\r\n")
        check = Check(self, app)
        self.assertEqual(check.data["verdict"], "main")
        self.assertNotIn("mainClassMissing", check.kinds())
        self.assertIn("runtimeImage", check.kinds("notes"))
        self.assertIn("runtime's image (lib\\modules)", check.data["notes"][-1]["detail"])
        # Without a module rooted, the image's modules are the runtime's own.
        app.settings("lib\\other.jar", "app.tools.Start")
        self.assertEqual(Check(self, app).kinds(), ["mainClassMissing"])

    def test_superclasses_in_a_circle(self):
        # javac makes no such classes; a damaged or hostile jar can hold them.
        def class_file(name, super_name):
            def utf8(text):
                return b"\x01" + struct.pack(">H", len(text)) + text.encode("ascii")
            pool = utf8(name) + b"\x07\x00\x01" + utf8(super_name) + b"\x07\x00\x03"
            return (b"\xca\xfe\xba\xbe" + struct.pack(">HHH", 0, 52, 5) + pool +
                    struct.pack(">HHHHHHH", 0x21, 2, 4, 0, 0, 0, 0))
        app = App()
        app.runtime()
        app.write("classes\\app\\A.class", class_file("app/A", "app/B"))
        app.write("classes\\app\\B.class", class_file("app/B", "app/A"))
        app.settings("classes", "app.A")
        check = Check(self, app)
        self.assertEqual(check.kinds(), ["mainClassMissing"])
        self.assertEqual(check.data["message"], "Could not find the main class app/A.\n")

    def test_main_forms_as_the_runtimes_java_launches_them(self):
        # class app.Hello { void main() {} } as javac writes it: an instance
        # main() and the constructor without parameters.
        def utf8(text):
            return b"\x01" + struct.pack(">H", len(text)) + text.encode("ascii")
        pool = (utf8("app/Hello") + b"\x07\x00\x01" + utf8("java/lang/Object") +
                b"\x07\x00\x03" + utf8("main") + utf8("()V") + utf8("<init>"))
        def hello(constructor_access):
            return (b"\xca\xfe\xba\xbe" + struct.pack(">HHH", 0, 61, 8) + pool +
                    struct.pack(">HHHHH", 0x20, 2, 4, 0, 0) + struct.pack(">H", 2) +
                    struct.pack(">HHHH", constructor_access, 7, 6, 0) +
                    struct.pack(">HHHH", 0, 5, 6, 0) + struct.pack(">H", 0))
        cases = [
            # release, VM parameters, constructor's access, launched
            ("17.0.9", "", 0, False),
            ("17.0.9", "--enable-preview", 0, False),
            ("21.0.2", "", 0, False),
            ("21.0.2", "--enable-preview", 0, True),
            ("25.0.1", "", 0, True),
            ("25.0.1", "", 0x0002, False),  # a private constructor: java refuses
        ]
        for release, parameters, constructor, launched in cases:
            with self.subTest(release=release, parameters=parameters, constructor=constructor):
                app = App()
                app.runtime(release=release)
                app.write("classes\\app\\Hello.class", hello(constructor))
                extra = "Virtual Machine Parameters=%s\r\n" % parameters if parameters else ""
                app.settings("classes", "app.Hello", extra)
                check = Check(self, app)
                self.assertEqual(check.data["mainMethodForm"], "instance main()")
                self.assertEqual(check.data["mainMethodFound"], launched)
                self.assertEqual(check.data["verdict"], "main" if launched else "silent")
                if launched:
                    self.assertNotIn("mainMethodMissing", check.kinds())
                    continue
                self.assertIn("mainMethodMissing", check.kinds())
                detail = [p["detail"] for p in check.data["problems"]
                          if p["kind"] == "mainMethodMissing"][0]
                self.assertIn("app/Hello has instance main() (declared by app/Hello)", detail)
                self.assertIn("Java 25 and later" if constructor == 0 else "makes no object",
                              detail)

    def test_wildcard_and_current_folder(self):
        app = App()
        app.runtime()
        app.copy(FIXTURES["jar-deflated"], "lib\\app.jar")
        # The launcher expands lib\* as java does; the note names the wildcard.
        app.settings("lib\\*", "app.Main")
        check = Check(self, app)
        self.assertEqual(check.kinds(), [])
        self.assertEqual(check.data["verdict"], "main")
        self.assertEqual(check.data["vmOptions"][0], "-Djava.class.path=lib\\app.jar")
        self.assertEqual(check.data["classPathExpansions"],
                         [{"written": "lib\\*", "expanded": "lib\\app.jar"}])
        self.assertEqual(check.kinds("notes"), ["dpiAwareness", "relativePath"])
        self.assertTrue(check.data["notes"][1]["detail"].endswith(
            "; write %EXEDIR%\\lib\\* to take it from the launcher's folder"))
        # A * elsewhere is no wildcard: the VM looks for that file.
        app.settings("lib\\*.jar", "app.Main")
        check = Check(self, app)
        self.assertEqual(check.kinds(), ["wildcard", "mainClassMissing"])
        self.assertEqual(check.data["verdict"], "message")

        app.settings("lib\\app.jar", "app.Main")
        elsewhere = os.path.join(app.folder, "elsewhere")
        os.makedirs(elsewhere)
        default = Check(self, app)
        moved = Check(self, app, cwd=elsewhere)
        self.assertEqual(default.data["currentFolder"], windows_path(app.folder) + "\\")
        self.assertEqual(default.data["verdict"], "main")
        # The runtime's release file says Java 8, which the DPI-aware launcher suits less.
        self.assertEqual(default.kinds("notes"), ["dpiAwareness", "relativePath"])
        self.assertTrue(default.data["notes"][1]["detail"].endswith(
            "; write %EXEDIR%\\lib\\app.jar to take it from the launcher's folder"))
        self.assertEqual(moved.data["currentFolder"], windows_path(elsewhere))
        self.assertEqual(moved.data["classPath"][0]["resolved"],
                         windows_path(elsewhere) + "\\lib\\app.jar")
        self.assertEqual(moved.kinds(), ["classPathEntryMissing", "mainClassMissing"])
        self.assertEqual(moved.data["verdict"], "message")
        # The settings file still follows the launcher, not the current folder.
        self.assertEqual(moved.data["settingsFile"], default.data["settingsFile"])


class VmLibraryTest(unittest.TestCase):
    def test_libraries(self):
        # The helper's copies: "bin" the runtime's bin folder, "client" beside
        # the library, "launcher" beside the launcher.
        cases = [
            # name, library, helper's copies, verdict message or None, problems, notes
            ("library of the launcher's bitness", "standard-" + OWN, (), None, [], []),
            ("library of the other bitness", "standard-" + OTHER, (),
             "Failed to load Java VM library: {lib} (errno = 193).\n", ["bitness"], []),
            ("no JNI_CreateJavaVM", "no_create-" + OWN, (),
             "Windows exception: cannot find CreateJavaVM JNI (errno = 127).\n", ["export"], []),
            ("no JNI_GetDefaultJavaVMInitArgs", "no_default_args-" + OWN, (),
             "Windows exception: cannot find GetDefaultJavaVMInitArgs JNI (errno = 127).\n",
             ["export"], []),
            ("a dependency that is nowhere", "with_helper-" + OWN, (),
             "Failed to load Java VM library: {lib} (errno = 126).\n", ["dependency"], []),
            ("a dependency in the runtime's bin folder", "with_helper-" + OWN, ("bin",), None,
             [], []),
            # Loaded by its full path, the library's own folder is not searched.
            ("a dependency beside the library", "with_helper-" + OWN, ("client",),
             "Failed to load Java VM library: {lib} (errno = 126).\n", ["dependency"], []),
            # The launcher takes no DLL from its own folder: one there is told
            # where it belongs, or as a planted copy when it has a runtime's name.
            ("a dependency beside the launcher only", "with_helper-" + OWN, ("launcher",),
             "Failed to load Java VM library: {lib} (errno = 126).\n", ["dependency"],
             ["dllBesideLauncher"]),
            ("a copy beside the launcher of the runtime's own", "with_helper-" + OWN,
             ("bin", "launcher"), None, ["plantedDll"], []),
            ("a DLL of Windows' name beside the launcher", "standard-" + OWN, ("version.dll",),
             None, ["plantedDll"], []),
        ]
        folders = {"bin": "jre\\bin\\", "client": "jre\\bin\\client\\", "launcher": ""}
        for name, library, helpers, message, problems, notes in cases:
            with self.subTest(name):
                app = App()
                home = app.runtime(library)
                for helper in helpers:
                    target = (folders[helper] + "pellworth_check_helper.dll" if helper in folders
                              else helper)
                    app.copy(FIXTURES["helper" + OWN], target)
                app.copy(FIXTURES["jar-deflated"], "app.jar")
                app.settings("app.jar", "app.Main")
                check = Check(self, app)
                lib = home + "bin\\client\\jvm.dll"
                self.assertEqual(check.data["vmLibrary"], lib)
                self.assertEqual(check.kinds(), problems)
                self.assertEqual([k for k in check.kinds("notes") if k == "dllBesideLauncher"],
                                 notes)
                self.assertEqual(check.data["message"], message.format(lib=lib) if message else None)
                if "dependency" in problems:
                    self.assertEqual(check.data["missingDependencies"], ["pellworth_check_helper.dll"])
                for finding in check.data["problems"] + check.data["notes"]:
                    if finding["kind"] in ("plantedDll", "dllBesideLauncher"):
                        self.assertTrue(finding["detail"].startswith(windows_path(app.folder)),
                                        finding["detail"])

    def test_launcher_of_the_other_bitness(self):
        # Any exe may be a renamed launcher: its header alone gives the bitness
        # that the library must have and the registry view that is read.
        app = App(launcher=FIXTURES["exe" + OTHER])
        app.runtime("standard-" + OTHER)
        app.copy(FIXTURES["jar-deflated"], "app.jar")
        app.settings("app.jar", "app.Main")
        check = Check(self, app)
        machine = {"32": "i386", "64": "AMD64"}[OTHER]
        self.assertEqual(check.data["launcherMachine"], machine)
        self.assertEqual(check.data["vmLibraryMachine"], machine)
        self.assertEqual(check.data["verdict"], "main")

        app.write("jre\\bin\\java.dll.gone", "")
        os.remove(app.path("jre\\bin\\java.dll"))
        check = Check(self, app)
        self.assertTrue(check.data["registryConsulted"])
        self.assertEqual(check.data["registryView"], OTHER + "-bit")

    def test_candidates_and_no_library(self):
        app = App()
        app.write("jre\\bin\\java.dll", "")
        app.copy(FIXTURES["standard-" + OWN], "jre\\bin\\hotspot\\jvm.dll")
        app.settings("app.jar", "app.Main")
        check = Check(self, app)
        self.assertEqual([c["present"] for c in check.data["vmLibraryCandidates"]],
                         [False, False, False, True])
        self.assertTrue(check.data["vmLibrary"].endswith("\\jre\\bin\\hotspot\\jvm.dll"))

        app2 = App()
        app2.write("jre\\bin\\java.dll", "")
        app2.settings("app.jar", "app.Main")
        check = Check(self, app2)
        self.assertEqual(check.data["message"],
                         "Java Virtual Machine (JVM) not found in JRE directory %s. Please "
                         "reinstall JRE." % check.data["runtimeHome"])
        self.assertTrue(check.data["runtimeHome"].endswith("\\jre\\"))


REGISTRY_ROOT = "HKLM\\Software\\JavaSoft\\Java Runtime Environment"


def reg(*arguments):
    env = dict(os.environ, WINEDEBUG="-all")
    return subprocess.run(["timeout", "-k", "5", "60", "/usr/lib/wine/wine64", "reg"] +
                          list(arguments), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          env=env).returncode


class RegistryViewTest(unittest.TestCase):
    """Each check tool reads the view of the launcher's bitness, its own or not."""

    def setUp(self):
        if ARGS.arch != "win64":
            self.skipTest("two registry views need the 64-bit prefix")

    def tearDown(self):
        for view in ("/reg:32", "/reg:64"):
            reg("delete", REGISTRY_ROOT, "/f", view)

    def test_both_tools_read_the_launchers_view(self):
        homes = {}
        app = App()
        for bits in ("32", "64"):
            homes[bits] = windows_path(app.path("java" + bits)) + "\\"
            app.write("java%s\\bin\\java.dll" % bits, "")
            reg("delete", REGISTRY_ROOT, "/f", "/reg:" + bits)
            self.assertEqual(reg("add", REGISTRY_ROOT + "\\1.8.0_291", "/v", "JavaHome", "/d",
                                 homes[bits].rstrip("\\"), "/f", "/reg:" + bits), 0)
        launchers = {"64": ARGS.launcher, "32": ARGS.other_launcher}
        tools = {"64": ARGS.tool, "32": ARGS.other_tool}
        for launcher_bits, launcher in launchers.items():
            exe = App(launcher=launcher)
            exe.settings("app.jar", "app.Main")
            for tool_bits, tool in tools.items():
                with self.subTest(launcher=launcher_bits, tool=tool_bits):
                    check = Check(self, exe, tool=tool)
                    self.assertEqual(check.data["registryView"], launcher_bits + "-bit")
                    self.assertEqual(check.data["runtimeHome"], homes[launcher_bits])
                    self.assertEqual(check.data["message"],
                                     "Java Virtual Machine (JVM) not found in JRE directory %s. "
                                     "Please reinstall JRE." % homes[launcher_bits])


    def test_a_runtime_only_in_the_other_view_is_noted(self):
        app = App()
        home = windows_path(app.path("java32")) + "\\"
        app.write("java32\\bin\\java.dll", "")
        for bits in ("32", "64"):
            reg("delete", REGISTRY_ROOT, "/f", "/reg:" + bits)
        self.assertEqual(reg("add", REGISTRY_ROOT + "\\1.8.0_291", "/v", "JavaHome", "/d",
                             home.rstrip("\\"), "/f", "/reg:32"), 0)
        try:
            exe = App(launcher=ARGS.launcher)
            exe.settings("app.jar", "app.Main")
            check = Check(self, exe)
            self.assertEqual(check.data["verdict"], "message")
            notes = [n["detail"] for n in check.data["notes"] if n["kind"] == "otherRegistryView"]
            self.assertEqual(len(notes), 1, check.data["notes"])
            self.assertIn("the 32-bit registry view holds a runtime registered in the range, " +
                          home, notes[0])
            self.assertIn("the 32-bit launcher would find it", notes[0])
        finally:
            reg("delete", REGISTRY_ROOT, "/f", "/reg:32")

    def test_the_other_view_is_looked_up_in_the_launchers_order(self):
        # A registered runtime chosen without its JavaHome ends the other
        # launcher's lookup as it ends this one's: what an installer left in
        # that view is then never reached.
        app = App()
        installed = windows_path(app.path("installed\\jdk17"))
        app.write("installed\\jdk17\\bin\\java.exe", "")
        app.write("installed\\jdk17\\bin\\java.dll", "")
        app.copy(FIXTURES["standard-32"], "installed\\jdk17\\bin\\server\\jvm.dll")
        app.write("installed\\jdk17\\release", 'JAVA_VERSION="17.0.9"\n')
        jdk_root = "HKLM\\Software\\JavaSoft\\JDK"
        noted_installed = "left by an installer in the range, " + installed + "\\"
        for registered, noted in ((False, noted_installed), (True, None)):
            with self.subTest(registered_without_home=registered):
                for bits in ("32", "64"):
                    reg("delete", REGISTRY_ROOT, "/f", "/reg:" + bits)
                    reg("delete", jdk_root, "/f", "/reg:" + bits)
                try:
                    self.assertEqual(reg("add", jdk_root + "\\17.0.9", "/v", "JavaHome", "/d",
                                         installed, "/f", "/reg:32"), 0)
                    if registered:
                        self.assertEqual(reg("add", REGISTRY_ROOT + "\\1.8.0_291", "/v",
                                             "RuntimeLib", "/d", "x", "/f", "/reg:32"), 0)
                    exe = App(launcher=ARGS.launcher)
                    exe.settings("app.jar", "app.Main")
                    check = Check(self, exe)
                    self.assertEqual(check.data["verdict"], "message")
                    notes = [n["detail"] for n in check.data["notes"]
                             if n["kind"] == "otherRegistryView"]
                    if noted:
                        self.assertEqual(len(notes), 1, check.data["notes"])
                        self.assertIn("the 32-bit registry view holds a runtime " + noted, notes[0])
                    else:
                        self.assertEqual(notes, [])
                finally:
                    reg("delete", REGISTRY_ROOT, "/f", "/reg:32")
                    reg("delete", jdk_root, "/f", "/reg:32")


class InstalledRuntimeTest(unittest.TestCase):
    """The search for what installers leave, reported with the launcher's code."""

    def runtime_folder(self, app, name, release, library, layout="current"):
        """A runtime outside the application: bin\\java.exe, java.dll and a VM
        library, or a Java 8 JDK's jre folder; returns its Windows path."""
        home = "installed\\%s\\" % name
        app.write(home + "bin\\java.exe", "")
        if layout == "jdk8":
            home += "jre\\"
        app.write(home + "bin\\java.dll", "")
        app.copy(FIXTURES[library], home + "bin\\server\\jvm.dll")
        if release:
            app.write("installed\\%s\\release" % name, 'JAVA_VERSION="%s"\n' % release)
        return windows_path(app.path("installed\\" + name))

    def test_each_candidate_with_its_verdict(self):
        app = App()
        app.copy(FIXTURES["jar-deflated"], "app.jar")
        app.settings("app.jar", "app.Main", "Minimum Version=11\r\n")
        jdk8 = self.runtime_folder(app, "jdk8", "1.8.0_392", "standard-" + OWN, "jdk8")
        other = self.runtime_folder(app, "other", "21.0.5", "standard-" + OTHER)
        none = self.runtime_folder(app, "none", None, "standard-" + OWN)
        good = self.runtime_folder(app, "good", "17.0.9", "standard-" + OWN)
        env = {"JAVA_HOME": jdk8,
               "WINEPATH": ";".join(p + "\\bin" for p in (other, none, '"%s"' % good)) +
                           ";relative\\bin"}
        check = Check(self, app, env=env)
        self.assertTrue(check.data["installedRuntimeSearched"])
        self.assertEqual(check.data["installedRuntimeSources"][-2:], ["JAVA_HOME", "PATH"])
        found = [(r["source"], r["folder"], r["home"], r["version"], r["machine"], r["verdict"])
                 for r in check.data["installedRuntimes"]]
        machine = {"32": "i386", "64": "AMD64"}
        self.assertEqual(found, [
            ("JAVA_HOME", jdk8, jdk8 + "\\jre\\", "1.8.0.392", machine[OWN], "outOfRange"),
            ("PATH", other + "\\", other + "\\", "21.0.5.0", machine[OTHER], "otherBitness"),
            ("PATH", none + "\\", none + "\\", None, machine[OWN], "noVersion"),
            ("PATH", good + "\\", good + "\\", "17.0.9.0", machine[OWN], "taken"),
            ("PATH", "relative\\", None, None, None, "notAbsolute"),
        ])
        self.assertEqual(check.data["runtimeHome"], good + "\\")
        self.assertEqual(check.data["vmLibrary"], good + "\\bin\\server\\jvm.dll")
        self.assertEqual(check.data["verdict"], "main")
        self.assertIn("installed runtime from " + good + "\\bin", check.data["runtimeReason"])
        self.assertIn("installedRuntime", [s["step"] for s in check.data["steps"]])

        # Without the one that counts, the launcher's message.
        del env["WINEPATH"]
        check = Check(self, app, env=env)
        self.assertEqual(check.data["verdict"], "message")
        self.assertTrue(check.data["message"].startswith(
            "Java Runtime Environment (JRE) not found. Please download and install JRE "
            "(minimum 11)"))

    def test_not_searched_when_a_private_runtime_is_there(self):
        app = App()
        app.settings("app.jar", "app.Main")
        home = self.runtime_folder(app, "good", "17.0.9", "standard-" + OWN)
        check = Check(self, app, env={"JAVA_HOME": home})
        self.assertTrue(check.data["installedRuntimeSearched"])
        app.runtime()
        check = Check(self, app, env={"JAVA_HOME": home})
        self.assertFalse(check.data["installedRuntimeSearched"])
        self.assertEqual(check.data["installedRuntimes"], [])


class SettingsTest(unittest.TestCase):
    def test_settings_and_their_messages(self):
        app = App()
        check = Check(self, app)
        self.assertFalse(check.data["settingsFound"])
        self.assertEqual(check.kinds(), ["settingsMissing"])
        self.assertEqual(check.data["message"], "Java Class Path was not specified in INI file.")

        app.write("tool.ini", "[Class Path]\r\nClass Path=app.jar\r\n")
        check = Check(self, app)
        self.assertEqual(check.data["message"], "Main class was not specified in INI file.")
        self.assertEqual(check.data["vmOptions"], ["-Djava.class.path=app.jar"])

    def test_options_order_quotes_and_utf8(self):
        app = App()
        app.runtime()
        app.copy(FIXTURES["jar-deflated"], "app.jar")
        app.settings("app.jar", "app.Main", 'Virtual Machine Parameters=-Xmx64m "-Dtitle=My Tool" '
                     '-Dname="My Tool"\r\nMinimum Version=1.6\r\nMaximum Version=1.8\r\n')
        check = Check(self, app)
        self.assertEqual(check.data["vmOptions"], ["-Djava.class.path=app.jar", "-Xmx64m",
                                                   "-Dtitle=My Tool", '-Dname="My', 'Tool"'])
        # The space split the option: 'Tool"' is no option, and the VM refuses it.
        self.assertEqual(check.kinds(), ["vmOptionQuote", "vmOptionQuote", "notAnOption"])
        self.assertEqual(check.data["requirement"], "between 1.6 and 1.8")
        self.assertEqual(check.status, 1)

        # Saved as UTF-8 by an editor: flagged, the value is still read as ANSI bytes.
        ini = ("[Class Path]\r\nClass Path=app.jar\r\n[Java Runtime Environment]\r\n"
               "Main Class=app.Main\r\nVirtual Machine Parameters=-Dcity=Z\u00fcrich\r\n")
        app.write("tool.ini", ini.encode("utf-8"))
        check = Check(self, app)
        self.assertEqual(check.kinds(), ["utf8Settings"])
        self.assertEqual(check.data["vmOptions"][1], "-Dcity=Z\u00c3\u00bcrich")

    def test_the_java_commands_own_options(self):
        app = App()
        app.runtime()
        app.copy(FIXTURES["jar-deflated"], "app.jar")
        # As copied from a java command line: rewritten, and shown so.
        app.settings("none", "app.Main", "Virtual Machine Parameters=-server --add-opens "
                     "java.base/java.lang=ALL-UNNAMED -cp app.jar -splash:s.png\r\n")
        check = Check(self, app)
        self.assertEqual(check.data["vmOptions"], [
            "-Djava.class.path=none", "--add-opens=java.base/java.lang=ALL-UNNAMED",
            "-Djava.class.path=app.jar"])
        self.assertEqual([(o["rule"], o["option"], o["value"], o["passed"])
                          for o in check.data["javaOptions"]], [
            ("vmVariant", "-server", None, None),
            ("joined", "--add-opens", "java.base/java.lang=ALL-UNNAMED",
             "--add-opens=java.base/java.lang=ALL-UNNAMED"),
            ("classPath", "-cp", "app.jar", "-Djava.class.path=app.jar"),
            ("splash", "-splash:s.png", None, None)])
        self.assertEqual(check.data["vmLibraryOrder"], {"order": "serverFirst", "option": "-server"})
        self.assertIn("  --add-opens java.base/java.lang=ALL-UNNAMED -> "
                      "--add-opens=java.base/java.lang=ALL-UNNAMED\n", check.text)
        self.assertEqual(check.data["verdict"], "main")
        self.assertEqual(check.status, 0)

        # Only the java command knows -jar: the VM refuses it.
        app.settings("app.jar", "app.Main", "Virtual Machine Parameters=-Xmx64m -jar app.jar\r\n")
        check = Check(self, app)
        self.assertEqual(check.kinds(), ["javaCommandOption"])
        self.assertIn("Class Path=%EXEDIR%\\app.jar", check.data["problems"][0]["detail"])
        self.assertEqual(check.data["verdict"], "message")
        self.assertEqual(check.data["message"], "JNI exception: failed to create the Java VM.\n")
        self.assertEqual(check.status, 1)

    def test_splash(self):
        app = App()
        app.runtime()
        app.copy(FIXTURES["jar-deflated"], "app.jar")
        app.settings("app.jar", "app.Main")
        with open(app.path("tool.ini"), "a") as f:
            f.write("[Display]\r\nSplash Screen=splash.bmp\r\n")
        app.write("splash.bmp", b"BM not a bitmap")
        check = Check(self, app)
        self.assertEqual(check.kinds(), ["splash"])
        self.assertEqual(check.kinds("notes"), ["relativePath", "dpiAwareness", "relativePath"])
        for switch in ("-nosplash", "/nosplash"):
            suppressed = Check(self, app, ["a", switch])
            self.assertTrue(suppressed.data["splash"]["suppressed"])
            self.assertEqual(suppressed.kinds(), [])
            self.assertEqual(suppressed.data["arguments"], ["a", switch])
            self.assertEqual(suppressed.status, 0)


class SettingTokensTest(unittest.TestCase):
    LOGS = {"PW_CHECK_LOGS": "C:\\Users\\Ann Lee\\logs"}

    def test_values_as_read_and_as_expanded(self):
        app = App()
        app.runtime()
        app.copy(FIXTURES["jar-deflated"], "lib\\app.jar")
        app.settings("%EXEDIR%\\lib\\app.jar", "app.Main",
                     'Virtual Machine Parameters=-Xmx64m "-Dlog.dir=%PW_CHECK_LOGS%\\Tool"\r\n')
        elsewhere = os.path.join(app.folder, "elsewhere")
        os.makedirs(elsewhere)
        check = Check(self, app, cwd=elsewhere, env=self.LOGS)
        folder = windows_path(app.folder)
        name = "[Class Path] Class Path"
        self.assertEqual(check.data["settings"][name], "%EXEDIR%\\lib\\app.jar")
        self.assertEqual(check.data["expandedSettings"][name], folder + "\\lib\\app.jar")
        self.assertIn({"step": "settings", "event": "value", "name": name,
                       "value": folder + "\\lib\\app.jar"}, check.data["steps"])
        self.assertEqual(check.data["vmOptions"], ["-Djava.class.path=" + folder + "\\lib\\app.jar",
                                                   "-Xmx64m", "-Dlog.dir=C:\\Users\\Ann Lee\\logs\\Tool"])
        self.assertEqual(check.data["classPath"][0]["resolved"], folder + "\\lib\\app.jar")
        # The runtime's release file says Java 8, which the DPI-aware launcher
        # suits less: that note, and no relativePath one.
        self.assertEqual((check.data["verdict"], check.kinds(), check.kinds("notes")),
                         ("main", [], ["dpiAwareness"]))
        self.assertIn("      expanded: " + folder + "\\lib\\app.jar", check.text.splitlines())
        # Without the variable, its token stays as written.
        unset = Check(self, app, cwd=elsewhere)
        self.assertEqual(unset.data["vmOptions"][2], "-Dlog.dir=%PW_CHECK_LOGS%\\Tool")

    def test_a_whole_quoted_value_is_noted(self):
        # Windows reads "..." as ... and the space then splits it.
        for value, noted in (('"-Dlog.dir=%PW_CHECK_LOGS%\\Tool"', True),
                             ('"-Dtitle=My Tool"', True),
                             ('-Xmx64m "-Dlog.dir=%PW_CHECK_LOGS%\\Tool"', False),
                             ('"-Dlog.dir=%PW_CHECK_LOGS%" -Xmx64m', False),
                             ('"-Xmx64m"', False)):
            with self.subTest(value):
                app = App()
                app.runtime()
                app.copy(FIXTURES["jar-deflated"], "app.jar")
                app.settings("app.jar", "app.Main", "Virtual Machine Parameters=%s\r\n" % value)
                check = Check(self, app, env=self.LOGS)
                self.assertEqual("quotedValue" in check.kinds("notes"), noted)
                if noted:
                    self.assertEqual(len(check.data["vmOptions"]), 3)


def bitmap_file(width, height):
    """A 24-bit BMP of one colour."""
    stride = (width * 3 + 3) & ~3
    pixels = (b"\x40\x80\xc0" * width + b"\0" * (stride - width * 3)) * height
    return (b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0) +
            pixels)


class DpiTest(unittest.TestCase):
    def test_awareness_from_the_manifest_against_the_runtimes_java(self):
        with open(ARGS.launcher, "rb") as f:
            launcher = f.read()
        start = launcher.index(b"<asmv3:application")
        end = launcher.index(b"</asmv3:application>") + len(b"</asmv3:application>")
        # Patched in place, at the same length: the block commented out, and
        # a list whose first value Windows does not know.
        commented = launcher[:start] + b"<!--" + b" " * (end - start - 7) + b"-->" + launcher[end:]
        listed = launcher.replace(b"PerMonitorV2, PerMonitor", b"Sharp, system".ljust(24))
        variants = {"launcher": launcher, "commented": commented, "listed": listed}
        for name, data in variants.items():
            path = os.path.join(ARGS.work, name + ".exe")
            with open(path, "wb") as f:
                f.write(data)
            FIXTURES["dpi-" + name] = path
        cases = [
            # launcher, release, awareness, dpiAwareness note
            ("launcher", "17.0.9", "perMonitorV2", False),
            ("launcher", "1.8.0_392", "perMonitorV2", True),
            ("launcher", None, "perMonitorV2", False),
            ("no manifest", "17.0.9", "unaware", True),
            ("no manifest", "1.8.0_392", "unaware", False),
            ("commented", "21", "unaware", True),
            ("listed", "1.8.0_392", "system", True),
            ("listed", "11.0.2", "system", False),
        ]
        for launcher_name, release, awareness, noted in cases:
            with self.subTest(launcher=launcher_name, release=release):
                exe = FIXTURES["exe" + OWN] if launcher_name == "no manifest" else \
                    FIXTURES["dpi-" + launcher_name]
                app = App(launcher=exe)
                app.runtime(release=release)
                app.copy(FIXTURES["jar-deflated"], "app.jar")
                app.settings("app.jar", "app.Main")
                check = Check(self, app)
                self.assertEqual(check.data["dpiAwareness"], awareness)
                self.assertEqual(check.data["launcherManifest"], launcher_name != "no manifest")
                if launcher_name == "launcher":
                    self.assertEqual(check.data["manifestDpiAware"], "true/PM")
                    self.assertEqual(check.data["manifestDpiAwareness"], "PerMonitorV2, PerMonitor")
                    self.assertIn('DPI awareness   perMonitorV2 (manifest: dpiAware "true/PM", '
                                  'dpiAwareness "PerMonitorV2, PerMonitor")', check.text)
                elif launcher_name != "listed":
                    self.assertIsNone(check.data["manifestDpiAware"])
                    self.assertIsNone(check.data["manifestDpiAwareness"])
                notes = [n["detail"] for n in check.data["notes"] if n["kind"] == "dpiAwareness"]
                self.assertEqual(len(notes), 1 if noted else 0)
                if noted:
                    self.assertIn(release, notes[0])
                    self.assertIn("DPI_AWARE=no" if awareness != "unaware" else "blurred", notes[0])
                # Notes never change the verdict or the exit status.
                self.assertEqual(check.data["verdict"], "main")
                self.assertEqual(check.status, 0)

    def test_the_splash_at_this_sessions_96_dpi(self):
        # The @2x file is for 150 % and more: at 96 DPI the configured one is
        # shown at its own size.
        app = App()
        app.runtime()
        app.copy(FIXTURES["jar-deflated"], "app.jar")
        app.settings("app.jar", "app.Main")
        with open(app.path("tool.ini"), "a") as f:
            f.write("[Display]\r\nSplash Screen=art\\splash.bmp\r\n")
        app.write("art\\splash.bmp", bitmap_file(64, 40))
        app.write("art\\splash@2x.bmp", bitmap_file(128, 80))
        splash = Check(self, app).data["splash"]
        self.assertEqual((splash["loads"], splash["width"], splash["height"]), (True, 64, 40))
        self.assertEqual(splash["dpi"], 96)
        self.assertEqual(splash["shownFile"], windows_path(app.path("art\\splash.bmp")))
        self.assertFalse(splash["doubleSize"])
        self.assertEqual((splash["shownWidth"], splash["shownHeight"]), (64, 40))


class ConsoleTest(unittest.TestCase):
    def test_a_console_launcher_reads_no_display_settings_and_writes_its_message(self):
        for launcher, kind in ((ARGS.launcher, "gui"), (ARGS.console_launcher, "console")):
            with self.subTest(kind):
                app = App(launcher=launcher)
                app.write("tool.ini", "[Class Path]\r\nClass Path=app.jar\r\n"
                          "[Display]\r\nSplash Screen=splash.bmp\r\n")
                app.write("splash.bmp", b"BM not a bitmap")
                check = Check(self, app)
                self.assertEqual(check.data["launcherKind"], kind)
                read = [name for name in check.data["settings"] if name.startswith("[Display]")]
                if kind == "console":
                    # The line that the twin writes, its line feed added.
                    self.assertEqual(check.data["message"],
                                     "Main class was not specified in INI file.\n")
                    self.assertEqual(read, [])
                    self.assertNotIn("splash", check.kinds())
                    self.assertIn({"step": "splash", "event": "choice", "value": "console"},
                                  check.data["steps"])
                    self.assertIn("Splash          none: a console launcher shows none and reads "
                                  "no [Display] settings", check.text.splitlines())
                else:
                    self.assertEqual(check.data["message"],
                                     "Main class was not specified in INI file.")
                    self.assertEqual(read, ["[Display] Splash Screen",
                                            "[Display] Splash Screen Shadow"])
                    self.assertIn("splash", check.kinds())


class BrandTest(unittest.TestCase):
    """The brand as the tool reads it back: the default build's, and one that
    pellworth-brand gave (tests/brand), whose download page ends the message."""

    def test_the_default_brand_and_a_branded_launcher(self):
        architecture = "amd64" if OWN == "64" else "X86"
        default_texts = {
            "CompanyName": "Pellworth", "FileDescription": "Pellworth Java application launcher",
            "FileVersion": "1.0.0.0", "InternalName": "pellworth",
            "LegalCopyright": "Copyright (C) 2026 The Pellworth developers. MIT License",
            "OriginalFilename": "pellworth.exe", "ProductName": "Pellworth", "ProductVersion": "1.0.0.0"}
        branded_texts = {
            "CompanyName": "Soci\u00e9t\u00e9 & Co", "FileDescription": "Outil de d\u00e9marrage",
            "FileVersion": "2.1.0.0", "InternalName": "Outil \u00e9",
            "LegalCopyright": "\u00a9 2026 Soci\u00e9t\u00e9", "OriginalFilename": "Outil \u00e9.exe",
            "ProductName": "Outil \u2013 \u20ac", "ProductVersion": "2.1.0.0"}
        page = "https://example.org/runtime?for=tool&v=21#get"
        cases = [
            ("default", ARGS.launcher, "1.0.0.0", default_texts, ["32x32"],
             "Microsoft.Windows.PellworthJavaClassLoader", "https://www.java.com/download/"),
            ("branded", ARGS.branded_launcher, "2.1.0.0", branded_texts,
             ["16x16", "32x32", "48x48", "256x256"], "SocitCo.Outil.Outil", page),
            ("branded console", ARGS.branded_console_launcher, "2.1.0.0", branded_texts,
             ["16x16", "32x32", "48x48", "256x256"], "SocitCo.Outil.Outil", page),
        ]
        for what, launcher, version, texts, icons, identity, download_page in cases:
            with self.subTest(what):
                app = App(launcher=launcher)
                app.settings("app.jar", "app.Main", "Minimum Version=17\r\n")
                check = Check(self, app)
                brand = check.data["brand"]
                self.assertEqual((brand["fileVersion"], brand["productVersion"]), (version, version))
                self.assertEqual(brand["versionTexts"], texts)
                self.assertEqual(list(brand["versionTexts"]), list(texts))
                self.assertEqual(brand["iconSizes"], icons)
                self.assertEqual(brand["manifestIdentity"], {
                    "name": identity, "version": version, "processorArchitecture": architecture})
                self.assertEqual(check.data["downloadPage"], download_page)
                self.assertTrue(check.data["message"].startswith(
                    "Java Runtime Environment (JRE) not found. Please download and install JRE "
                    "(minimum 17) from: \n" + download_page),
                    check.data["message"])


class StepsTest(unittest.TestCase):
    def test_every_step_of_the_launch_in_its_order(self):
        app = App()
        home = app.runtime()
        app.copy(FIXTURES["jar-deflated"], "app.jar")
        app.settings("app.jar", "app.Main")
        check = Check(self, app, ["-nosplash"])
        steps = check.data["steps"]
        order = []
        for step in steps:
            if not order or order[-1] != step["step"]:
                order.append(step["step"])
        self.assertEqual(order, ["modulePath", "settingsFile", "splash", "settings",
                                 "privateRuntime", "versionRequirement", "runtime", "vmLibrary"])
        self.assertIn({"step": "splash", "event": "choice", "value": "suppressed"}, steps)
        self.assertIn({"step": "settings", "event": "setting",
                       "name": "[Java Runtime Environment] Main Class", "value": "app.Main"}, steps)
        self.assertIn({"step": "privateRuntime", "event": "probe",
                       "path": home + "bin\\java.dll", "present": True}, steps)
        self.assertEqual(steps[-1], {"step": "vmLibrary", "event": "choice",
                                     "value": home + "bin\\client\\jvm.dll"})
        # The registry is not read when a private runtime is there.
        self.assertFalse(any(s["step"] == "registeredRuntime" for s in steps))


def double_log_runs(path):
    """The stand-in VM's log, one list of events per process that loaded it."""
    runs = []
    if not os.path.exists(path):
        return runs
    with open(path, encoding="latin-1") as f:
        for line in f.read().splitlines():
            if line.startswith("loaded "):
                runs.append([])
            if runs:
                runs[-1].append(line)
    return runs


def manifest_jar(path, manifest, classes="8"):
    """A jar of the Java 8 classes with the manifest given (main section lines)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\n" + manifest + "\r\n")
        root = FIXTURES["classes" + classes]
        for folder, _, files in os.walk(root):
            for name in files:
                full = os.path.join(folder, name)
                z.write(full, os.path.relpath(full, root).replace(os.sep, "/"))


JNI_FAILED = "JNI exception: failed to create the Java VM.\n"


class VmRefusalTest(unittest.TestCase):
    """What the VM will refuse, and what java -jar would have done, each row a
    folder: the exact problems, the notes it must show, the verdict and the
    exit status."""

    def outcome(self, app, problems, notes, verdict, status):
        check = Check(self, app)
        self.assertEqual(check.kinds(), problems)
        for note in notes:
            self.assertIn(note, check.kinds("notes"))
        self.assertEqual(check.data["verdict"], verdict)
        self.assertEqual(check.status, status)
        return check

    def test_options_against_the_runtime_at_hand(self):
        rows = [
            # name, VM parameters, release of jre\ (None: none), extra settings,
            # problems, notes that must be there, verdict, status, detail words
            ("a size apart from -Xmx", "-Xmx 1g", "17.0.9", "", ["notAnOption"], [],
             "message", 1, "write -Xmx1g"),
            ("a value with a space, unquoted", "-Dapp.name=Acme Zurich -Xss1m", "17.0.9", "",
             ["notAnOption"], [], "message", 1, '"-Dapp.name=Acme Zurich"'),
            ("the main class copied from a java line", "-Xmx64m app.Main", "17.0.9", "",
             ["notAnOption"], [], "message", 1, "Unrecognized option: app.Main"),
            ("quotes inside a value", '-Dapp.name="pdfsam-basic"', "17.0.9", "",
             ["vmOptionQuote"], [], "main", 3, "the VM gets the quotes as part of the value"),
            ("quotes around a space", '-Dname="My Tool"', "17.0.9", "",
             ["vmOptionQuote", "vmOptionQuote", "notAnOption"], [], "message", 1,
             "a space inside the quotes split the option"),
            ("biased locking on 17: a warning", "-XX:+UseBiasedLocking", "17.0.9", "", [],
             ["droppedOption"], "main", 0, "deprecated or ignored with a warning from Java 15"),
            ("biased locking on 25: refused", "-XX:+UseBiasedLocking", "25.0.1", "",
             ["refusedOption"], [], "message", 1, "refused from Java 19 on"),
            ("PermGen on 8: ignored", "-XX:MaxPermSize=256m", "1.8.0_392", "", [],
             ["droppedOption"], "main", 0, "the runtime at hand is Java 8"),
            ("CMS on 8: taken", "-XX:+UseConcMarkSweepGC -XX:+PrintGCDateStamps", "1.8.0_392",
             "", [], [], "main", 0, None),
            ("no release file, a range all of whose versions refuse", "-XX:MaxPermSize=256m",
             None, "Minimum Version=17\r\n", ["refusedOption"], [], "message", 1,
             "every version of the version range (Java 17 to any) refuses it"),
            ("no release file, a range only some of whose versions refuse",
             "-XX:+UseConcMarkSweepGC", None, "Minimum Version=1.8\r\n", [], ["droppedOption"],
             "main", 0, "lets in runtimes that refuse it"),
            ("-cp replaces the setting", "-cp classes", "17.0.9", "", ["mainClassMissing"],
             ["classPathReplaced"], "message", 1, "VM option -cp classes replaces the Class Path"),
            ("Java 17 and the default download page", "-Xmx64m", "17.0.9",
             "Minimum Version=17\r\n", [], ["downloadPage"], "main", 0, "which offers Java 8"),
        ]
        for flag in ("-XX:MaxPermSize=256m", "-XX:PermSize=64m", "-XX:+UseConcMarkSweepGC",
                     "-XX:+UseParNewGC", "-XX:+AggressiveOpts", "-Xincgc",
                     "-XX:+PrintGCDateStamps", "-XX:+UseSplitVerifier",
                     "-XX:+CMSClassUnloadingEnabled", "-XX:+UseCompressedStrings",
                     "-XX:+UseParallelOldGC", "-XX:+TraceClassLoading", "-XX:+CMSIncrementalMode",
                     "-XX:CMSInitiatingOccupancyFraction=70", "-XX:+PrintGCTimeStamps",
                     "-XX:+PrintGCApplicationStoppedTime", "-XX:+PrintTenuringDistribution"):
            rows.append(("%s on 17" % flag, flag, "17.0.9", "", ["refusedOption"], [], "message",
                         1, "the runtime at hand is Java 17, so the VM does not start"))
        for flag in ("-XX:+PrintGCDetails", "-Xloggc:gc.log", "-Xverify:none"):
            rows.append(("%s on 17" % flag, flag, "17.0.9", "", [], ["droppedOption"], "main", 0,
                         "which warns about it and starts"))
        for name, parameters, release, extra, problems, notes, verdict, status, words in rows:
            with self.subTest(name):
                app = App()
                app.runtime(release=release)
                app.copy(FIXTURES["jar-deflated"], "app.jar")
                os.makedirs(app.path("classes"), exist_ok=True)
                app.settings("app.jar", "app.Main",
                             "Virtual Machine Parameters=%s\r\n%s" % (parameters, extra))
                check = self.outcome(app, problems, notes, verdict, status)
                if verdict == "message" and problems[-1] != "mainClassMissing":
                    self.assertEqual(check.data["message"], JNI_FAILED)
                if words:
                    details = [f["detail"] for f in check.data["problems"] + check.data["notes"]]
                    self.assertTrue(any(words in d for d in details), details)

    def test_what_java_jar_takes_from_the_manifest(self):
        full = ("Main-Class: app.Main\r\nAdd-Opens: java.base/java.lang java.desktop/sun.awt\r\n"
                "Add-Exports: java.base/sun.nio.ch\r\nenable-native-access: ALL-UNNAMED\r\n"
                "Launcher-Agent-Class: app.Agent\r\nSplashScreen-Image: splash.png\r\n"
                "Class-Path: lib/gone.jar lib/here.jar")
        # The -jar jar, written with %EXEDIR%: its Main-Class and its Add-Opens.
        app = App()
        app.runtime(release="17.0.9")
        manifest_jar(app.path("app.jar"), "Main-Class: app.Main\r\nAdd-Opens: java.base/java.lang")
        app.settings("app.jar", "app.Main", "Virtual Machine Parameters=-jar %EXEDIR%\\app.jar\r\n")
        check = Check(self, app)
        self.assertEqual(check.kinds(), ["javaCommandOption"])
        detail = check.data["problems"][0]["detail"]
        self.assertIn("Class Path=%EXEDIR%\\app.jar)", detail)
        self.assertIn("Main Class=app.Main", detail)
        self.assertEqual(check.data["verdict"], "message")
        self.assertEqual(check.status, 1)
        notes = {f["kind"]: f["detail"] for f in check.data["notes"]}
        self.assertEqual(sorted(notes), ["manifestOptions", "relativePath"])
        self.assertIn("add --add-opens=java.base/java.lang=ALL-UNNAMED to Virtual Machine",
                      notes["manifestOptions"])

        # A jar without Main-Class says so.
        manifest_jar(app.path("app.jar"), "Created-By: hand")
        check = Check(self, app)
        self.assertIn("its manifest names no Main-Class", check.data["problems"][0]["detail"])

        # The jar that holds the main class, on the class path: every attribute
        # that java -jar takes, one already given.
        app = App()
        app.runtime(release="17.0.9")
        manifest_jar(app.path("app.jar"), full)
        app.write("lib\\here.jar", "")
        app.settings("app.jar", "app.Main",
                     "Virtual Machine Parameters=--add-opens java.base/java.lang=ALL-UNNAMED\r\n")
        check = Check(self, app)
        self.assertEqual(check.kinds(), [])
        self.assertEqual(check.data["verdict"], "main")
        self.assertEqual(check.status, 0)
        notes = {f["kind"]: f["detail"] for f in check.data["notes"]}
        self.assertEqual(sorted(notes), ["launcherAgent", "manifestClassPath", "manifestOptions",
                                         "manifestSplash", "relativePath"])
        self.assertIn("add --add-opens=java.desktop/sun.awt=ALL-UNNAMED "
                      "--add-exports=java.base/sun.nio.ch=ALL-UNNAMED "
                      "--enable-native-access=ALL-UNNAMED to", notes["manifestOptions"])
        self.assertNotIn("java.base/java.lang", notes["manifestOptions"])
        self.assertIn("-javaagent:" + windows_path(app.path("app.jar")), notes["launcherAgent"])
        self.assertIn("[Display] Splash Screen", notes["manifestSplash"])
        self.assertIn("names lib\\gone.jar", notes["manifestClassPath"])



    def test_modules_the_vm_must_find(self):
        modules = 'MODULES="java.base java.datatransfer java.desktop java.xml"\n'
        rows = [
            # name, VM parameters, module path layout, release has MODULES,
            # problems, notes that must be there, verdict, status
            ("JavaFX not on the module path", "--add-modules=javafx.controls", [], True,
             ["moduleMissing"], [], "vmExit", 1),
            ("an automatic module by its file name", "--add-modules javafx.controls -p mods",
             [("mods\\javafx-controls-21.jar", "plain")], True, [], [], "main", 0),
            ("a modular jar by its module-info", "--add-modules=acme.core --module-path=mods",
             [("mods\\acme-1.0.jar", "module-jar")], True, [], [], "main", 0),
            ("an exploded module", "--add-modules=acme.core -p mods",
             [("mods\\acme", "module-exploded")], True, [], [], "main", 0),
            ("a modular jar named directly", "--add-modules=acme.core -p mods\\acme-1.0.jar",
             [("mods\\acme-1.0.jar", "module-jar")], True, [], [], "main", 0),
            ("Automatic-Module-Name", "--add-modules=org.acme.util -p mods",
             [("mods\\util-x.jar", "automatic")], True, [], [], "main", 0),
            ("the module system's own names", "--add-modules=ALL-MODULE-PATH,ALL-SYSTEM,"
             "ALL-DEFAULT,java.desktop", [], True, [], [], "main", 0),
            ("a limit to a module that is nowhere", "--limit-modules=java.base,nosuch.mod", [],
             True, ["moduleMissing"], [], "vmExit", 1),
            ("a runtime without a MODULES line", "--add-modules=javafx.controls", [], False, [],
             ["runtimeModules"], "main", 0),
        ]
        for name, parameters, layout, listed, problems, notes, verdict, status in rows:
            with self.subTest(name):
                app = App()
                app.runtime(release="17.0.9")
                if listed:
                    with open(app.path("jre\\release"), "a") as f:
                        f.write(modules)
                app.copy(FIXTURES["jar-deflated"], "app.jar")
                for relative, kind in layout:
                    if kind == "module-exploded":
                        shutil.copytree(FIXTURES[kind], app.path(relative))
                    elif kind == "automatic":
                        manifest_jar(app.path(relative), "Automatic-Module-Name: org.acme.util")
                    else:
                        app.copy(FIXTURES["jar-stored" if kind == "plain" else kind], relative)
                app.settings("app.jar", "app.Main", "Virtual Machine Parameters=%s\r\n" % parameters)
                check = self.outcome(app, problems, notes, verdict, status)
                if verdict == "vmExit":
                    self.assertEqual(check.data["vmExitStatus"], 1)
                    self.assertIn("Verdict: the VM ends the launcher during its start, with exit "
                                  "code 1 and no message (the launcher shows no box", check.text)
                    self.assertIn("FindException: Module ", check.data["problems"][0]["detail"])

    def test_start_vm_without_a_runtime_names_what_would_start_one(self):
        app = App()
        app.settings("app.jar", "app.Main")
        check = Check(self, app, tool_options=["--start-vm"])
        self.assertEqual(check.data["vmStart"]["step"], "notReached")
        self.assertIn("a runtime in jre\\ beside the launcher, or one that the search finds "
                      "within the version range, would let it start a VM", check.text)


class StartVmTest(unittest.TestCase):
    """--start-vm against the stand-in jvm.dll, which calls the hooks as a VM does."""

    def app(self, parameters, double=None, launcher=None):
        app = App(launcher=launcher)
        app.runtime(library="jvm-double")
        if double:
            app.copy(double, "jre\\bin\\client\\jvm.dll")
        app.copy(FIXTURES["jar-deflated"], "app.jar")
        app.settings("app.jar", "app.Main",
                     "Virtual Machine Parameters=%s\r\n" % parameters if parameters else "")
        return app

    def test_how_the_vms_start_ends_decides_the_verdict(self):
        reserve = "Could not reserve enough space for 104857600000KB object heap"
        cases = [
            # VM parameters, verdict, outcome, status, the VM's words, exit status
            ("-Xmx64m -Dpellworth.double.say=ready", "main", "started", 0, "ready\n", 0),
            ("-Xmx64m -XX:MaxPermSize=256m", "message", "refused", -6,
             "Unrecognized VM option 'MaxPermSize=256m'\n", 1),
            ("-XX:+UseConcMarkSweepGC", "message", "refused", -6,
             "Unrecognized VM option 'UseConcMarkSweepGC'\n", 1),
            ("-Xfoo", "message", "refused", -1, "Unrecognized option: -Xfoo\n", 1),
            ("-Dpellworth.double.say=leaving -Dpellworth.double.exit=3", "vmExit", "exited", 3,
             "leaving\n", 1),
            ('-Xmx64m "-Dpellworth.double.initerror=%s"' % reserve, "vmExit", "aborted", None,
             "Error occurred during initialization of VM\n%s\n" % reserve, 1),
        ]
        for parameters, verdict, outcome, status, words, exit_status in cases:
            with self.subTest(parameters):
                app = self.app(parameters)
                log = app.path("double.log")
                check = Check(self, app, tool_options=["--start-vm"],
                              env={"PELLWORTH_DOUBLE_LOG": windows_path(log)})
                start = check.data["vmStart"]
                self.assertEqual((start["attempted"], start["outcome"], start["status"]),
                                 (True, outcome, status))
                self.assertEqual(start["output"], words)
                self.assertEqual(start["started"], outcome == "started")
                self.assertEqual(check.data["verdict"], verdict)
                self.assertEqual(check.status, exit_status)
                if verdict == "message":
                    self.assertEqual(check.data["message"],
                                     "JNI exception: failed to create the Java VM.\n")
                if outcome == "started":
                    self.assertEqual((start["version"], start["vmName"]),
                                     ("17.0.9", "Pellworth Double VM"))
                else:
                    self.assertIsNone(start["version"])
                # Both runs (text and JSON) gave the VM the launch's own options,
                # in order, after the three hooks; main was never looked for.
                runs = double_log_runs(log)
                self.assertEqual(len(runs), 2)
                for run in runs:
                    options = [l.split(" ", 2)[2].rsplit(" extraInfo=", 1)
                               for l in run if l.startswith("option ")]
                    self.assertEqual([o[0] for o in options[:3]], ["vfprintf", "exit", "abort"])
                    self.assertNotIn("null", [o[1] for o in options[:3]])
                    self.assertEqual([o[0].replace("\\x5C", "\\").replace("\\x20", " ")
                                      for o in options[3:]], check.data["vmOptions"])
                    self.assertEqual([o[1] for o in options[3:]],
                                     ["null"] * len(check.data["vmOptions"]))
                    self.assertIn("create version=0x00010002 ignoreUnrecognized=0 options=%d"
                                  % (len(check.data["vmOptions"]) + 3), run)
                    self.assertFalse(any(l.startswith("findclass app") for l in run))
                    self.assertFalse(any(l.startswith(("exit status", "wrote err", "fault"))
                                         for l in run), run)

    def test_the_vms_own_dlls_come_from_its_bin_folder_only(self):
        # Copies of the double's helper with another answer beside the
        # launcher, in the current folder and on PATH: --start-vm loads the
        # library as the launcher does, with the runtime's copy or none.
        for in_bin in (True, False):
            with self.subTest("helper in bin" if in_bin else "no helper in bin"):
                app = App()
                home = app.runtime(library="jvm-double-with-helper")
                if in_bin:
                    app.copy(ARGS.jvm_double_helper, "jre\\bin\\pellworth_double_helper.dll")
                for folder in ("", "current\\", "tools\\"):
                    app.copy(ARGS.planted_helper, folder + "pellworth_double_helper.dll")
                app.copy(FIXTURES["jar-deflated"], "app.jar")
                app.settings("%EXEDIR%\\app.jar", "app.Main")
                log = app.path("double.log")
                planted = app.path("planted.log")
                check = Check(self, app, tool_options=["--start-vm"], cwd=app.path("current"),
                              env={"PELLWORTH_DOUBLE_LOG": windows_path(log),
                                   "PELLWORTH_PLANTED_LOG": windows_path(planted),
                                   "WINEPATH": windows_path(app.path("tools"))})
                self.assertFalse(os.path.exists(planted))
                self.assertIn("plantedDll" if in_bin else "dependency", check.kinds())
                runs = double_log_runs(log)
                if in_bin:
                    self.assertEqual(check.data["vmStart"]["outcome"], "started")
                    self.assertEqual(len(runs), 2)
                    for run in runs:
                        self.assertTrue(run[0].endswith(" helper=ready"), run[0])
                else:
                    lib = home + "bin\\client\\jvm.dll"
                    self.assertEqual(check.data["message"],
                                     "Failed to load Java VM library: %s (errno = 126).\n" % lib)
                    self.assertEqual(check.data["vmStart"]["step"], "notReached")
                    self.assertEqual(runs, [])

    def test_without_start_vm_no_vm_library_is_loaded(self):
        app = self.app("-XX:MaxPermSize=256m")
        log = app.path("double.log")
        check = Check(self, app, env={"PELLWORTH_DOUBLE_LOG": windows_path(log)})
        self.assertEqual(check.data["vmStart"]["step"], "notAsked")
        self.assertFalse(check.data["vmStart"]["attempted"])
        self.assertEqual(check.data["verdict"], "main")
        self.assertFalse(os.path.exists(log))

    def test_a_start_that_does_not_end_is_given_up(self):
        app = self.app("-Dpellworth.double.create=hang")
        started = time.monotonic()
        check = Check(self, app, tool_options=["--start-vm", "--start-vm-timeout", "2"])
        self.assertLess(time.monotonic() - started, 40)
        start = check.data["vmStart"]
        self.assertEqual((start["outcome"], start["timeoutSeconds"], start["started"]),
                         ("timedOut", 2, False))
        self.assertEqual(check.kinds(), ["vmStartTimeout"])
        self.assertEqual(check.data["verdict"], "main")
        self.assertEqual(check.status, 3)
        self.assertIn("  result      not started within 2 s: given up", check.text)

    def test_what_the_vm_writes_itself_stays_out_of_the_report(self):
        app = self.app("-Dpellworth.double.out=Listening -Dpellworth.double.say=ready")
        result = subprocess.run(
            ["timeout", "-k", "5", "60",
             "/usr/lib/wine/wine64" if ARGS.arch == "win64" else "wine", ARGS.tool,
             "--json", "--start-vm", windows_path(app.exe)],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            env=dict(os.environ, WINEDEBUG="-all"))
        data = json.loads(result.stdout.decode("utf-8"))
        self.assertEqual(data["vmStart"]["output"], "ready\n")
        self.assertEqual(result.stderr, b"Listening\r\n")

    def test_a_launch_that_ends_first_starts_no_vm(self):
        app = App()
        app.settings("app.jar", "app.Main")
        check = Check(self, app, tool_options=["--start-vm"])
        self.assertEqual(check.data["vmStart"]["step"], "notReached")
        self.assertTrue(check.data["message"].startswith("Java Runtime Environment (JRE) not found"))
        self.assertEqual(check.status, 1)

    def test_a_vm_library_of_the_other_machine_names_the_other_tool(self):
        if not ARGS.other_tool:
            self.skipTest("only the 64-bit tree has both tools")
        cases = [
            # tool, launcher, its stand-in VM, the tool it names
            (ARGS.other_tool, ARGS.launcher, ARGS.jvm_double, "64-bit"),
            (ARGS.tool, ARGS.other_launcher, ARGS.other_jvm_double, "32-bit"),
        ]
        for tool, launcher, double, named in cases:
            with self.subTest(named):
                app = self.app("-Xmx64m", double=double, launcher=launcher)
                log = app.path("double.log")
                check = Check(self, app, tool=tool, tool_options=["--start-vm"],
                              env={"PELLWORTH_DOUBLE_LOG": windows_path(log)})
                start = check.data["vmStart"]
                self.assertEqual((start["step"], start["attempted"]), ("otherMachine", False),
                                 check.text)
                self.assertIn("the %s pellworth-check.exe" % named, start["otherTool"])
                self.assertEqual(check.status, 2)
                self.assertIn("run the %s pellworth-check.exe" % named, check.text)
                self.assertFalse(os.path.exists(log))


class Arm64LauncherTest(unittest.TestCase):
    """The ARM64 launcher, read by the 64-bit tool: its machine, the runtimes
    it takes, and a VM that only an ARM64 process can start."""

    def setUp(self):
        if ARGS.arch != "win64":
            self.skipTest("the ARM64 launcher reads the 64-bit view, in the 64-bit prefix")

    def tearDown(self):
        reg("delete", REGISTRY_ROOT, "/f", "/reg:64")

    def arm64_app(self):
        app = App(launcher=ARGS.arm64_launcher)
        app.copy(FIXTURES["jar-deflated"], "app.jar")
        app.settings("app.jar", "app.Main")
        return app

    def test_private_runtimes_of_each_machine(self):
        cases = [
            # its VM library, the verdict, the message
            ("standard-arm64", "main", None),
            ("standard-64", "message", "Failed to load Java VM library: {lib} (errno = 193).\n"),
        ]
        for library, verdict, message in cases:
            with self.subTest(library):
                app = self.arm64_app()
                app.runtime(library=library)
                check = Check(self, app)
                self.assertEqual(check.data["launcherMachine"], "ARM64")
                self.assertEqual(check.data["registryView"], None)
                self.assertEqual(check.data["verdict"], verdict, check.text)
                lib = windows_path(app.path("jre\\bin\\client\\jvm.dll"))
                self.assertEqual(check.data["message"], message and message.format(lib=lib))

    def test_a_registered_runtime_of_another_machine_is_passed_over(self):
        app = self.arm64_app()
        homes = {}
        reg("delete", REGISTRY_ROOT, "/f", "/reg:64")
        for version, library in (("21", "standard-64"), ("17", "standard-arm64"),
                                 ("11", "standard-arm64")):
            homes[version] = app.runtime(library=library, release=None, home="jdk%s\\" % version)
            self.assertEqual(reg("add", REGISTRY_ROOT + "\\" + version, "/v", "JavaHome", "/d",
                                 homes[version].rstrip("\\"), "/f", "/reg:64"), 0)
        check = Check(self, app)
        self.assertEqual(check.data["registryView"], "64-bit")
        self.assertEqual(check.data["runtimeHome"], homes["17"], check.text)
        self.assertEqual(check.data["verdict"], "main", check.text)
        passed = {r["key"]: (r["passedOverMachine"], r["chosen"])
                  for r in check.data["registeredRuntimes"]}
        self.assertEqual(passed, {"21": ("AMD64", False), "17": (None, True), "11": (None, False)})
        library = homes["21"] + "bin\\client\\jvm.dll"
        self.assertIn("    21  version 21.0.0.0, in range, passed over: its VM library %s is "
                      "built for AMD64, not ARM64" % library, check.text.splitlines())

    def test_start_vm_tells_that_only_an_arm64_process_can(self):
        app = self.arm64_app()
        app.runtime(library="standard-arm64")
        check = Check(self, app, tool_options=["--start-vm"])
        start = check.data["vmStart"]
        self.assertEqual((start["step"], start["attempted"], start["otherTool"]),
                         ("otherMachine", False, None), check.text)
        self.assertEqual(check.status, 2)
        self.assertIn("only an ARM64 process can start an ARM64 VM", check.text)


class UsageTest(unittest.TestCase):
    def test_usage_errors(self):
        app = App()
        app.write("notes.txt", "not an exe")
        for arguments in ([windows_path(app.path("missing.exe"))],
                          [windows_path(app.path("notes.txt"))],
                          [], ["--bogus", windows_path(app.exe)],
                          ["--cwd", windows_path(app.path("nowhere")), windows_path(app.exe)],
                          ["--start-vm", "--start-vm-timeout", "0", windows_path(app.exe)],
                          ["--start-vm", "--start-vm-timeout", "soon", windows_path(app.exe)],
                          ["--start-vm", "--start-vm-timeout"]):
            with self.subTest(arguments):
                status, out = Check._run(arguments)
                self.assertEqual(status, 2)
                self.assertEqual(out, b"")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for name in ("tool", "launcher", "console-launcher", "branded-launcher",
                 "branded-console-launcher", "source", "work", "jdk", "cc32", "cc64", "arch"):
        parser.add_argument("--" + name, required=True)
    # The 64-bit tree also has the 32-bit tree's launcher and tool.
    parser.add_argument("--other-tool")
    parser.add_argument("--other-launcher")
    parser.add_argument("--other-jvm-double")
    parser.add_argument("--jvm-double", required=True)
    parser.add_argument("--jvm-double-with-helper", required=True)
    parser.add_argument("--jvm-double-helper", required=True)
    parser.add_argument("--planted-helper", required=True)
    # And the ARM64 tree's launcher, with clang for ARM64 VM libraries.
    parser.add_argument("--arm64-launcher")
    parser.add_argument("--cc-arm64")
    ARGS, rest = parser.parse_known_args()
    global OWN, OTHER
    if ARGS.arch == "win64":
        OWN, OTHER = "64", "32"
    os.makedirs(ARGS.work, exist_ok=True)
    build_fixtures(ARGS.work)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
