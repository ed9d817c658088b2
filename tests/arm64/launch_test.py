#!/usr/bin/env python3
"""The ARM64 launchers as a user meets them, run under the arm64 Wine
(cmake/wine-arm64.sh) in a folder of their own with the ARM64 jvm.dll double
(tests/arm64/jvm_double.c), which records what the VM is given.

  launch_test.py CASE --work DIR --build ARM64_TREE --double JVM_DLL --wine WINE_ARM64_SH

CASE is one of CASES. Run inside a test session (cmake/in-session.sh), whose
Wine prefix the registry cases write to and clean up again.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys

# A 64-bit Windows DLL of another machine than ARM64: Wine's own x86-64 DLLs.
X64_DLL = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/version.dll"
REGISTERED = r"HKLM\Software\JavaSoft\Java Runtime Environment"
TIMEOUT = 120

CLASS_PATH = "[Class Path]\r\nClass Path=classes\r\n"
RUNTIME = "[Java Runtime Environment]\r\nMain Class=app.Main\r\n"
NOT_FOUND = (b"Java Runtime Environment (JRE) not found. Please download and install JRE "
             b"(latest version) from: \nhttps://www.java.com/download/\n")


class Case:
    def __init__(self, args, exe):
        self.args = args
        self.work = args.work
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        self.exe = os.path.join(self.work, "tool.exe")
        shutil.copyfile(os.path.join(args.build, exe), self.exe)
        self.log_path = os.path.join(self.work, "double.log")
        self.failures = []

    def write(self, relative, content):
        path = os.path.join(self.work, *relative.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content.encode() if isinstance(content, str) else content)
        return path

    def runtime(self, folder, library):
        """A runtime home: bin\\java.dll and bin\\server\\jvm.dll copied from `library`."""
        self.write(folder + "/bin/java.dll", "")
        os.makedirs(os.path.join(self.work, folder, "bin", "server"), exist_ok=True)
        shutil.copyfile(library, os.path.join(self.work, folder, "bin", "server", "jvm.dll"))
        return "Z:" + os.path.join(self.work, folder).replace("/", "\\")

    def wine(self, *command, check=False):
        env = dict(os.environ, PELLWORTH_DOUBLE_LOG="Z:" + self.log_path.replace("/", "\\"))
        env.pop("JAVA_HOME", None)
        run = subprocess.run([self.args.wine] + list(command), cwd=self.work, env=env,
                             stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT)
        if check and run.returncode != 0:
            raise SystemExit("%s failed (%d): %s" % (command, run.returncode, run.stderr.decode()))
        return run

    def launch(self, *arguments):
        run = self.wine(self.exe, *arguments)
        self.status = run.returncode
        self.error = run.stderr
        self.log = []
        if os.path.exists(self.log_path):
            with open(self.log_path, "rb") as f:
                self.log = f.read().decode("utf-8").splitlines()
        return self

    def lines(self, lead):
        return [line[len(lead):] for line in self.log if line.startswith(lead)]

    def equal(self, actual, expected, what):
        if actual != expected:
            self.failures.append("%s: got %r, expected %r" % (what, actual, expected))

    def registry(self, runtimes):
        """The registered runtimes, {version: home}; none for {}."""
        self.wine("reg", "delete", REGISTERED, "/f")
        for version, home in runtimes.items():
            self.wine("reg", "add", REGISTERED + "\\" + version, "/v", "JavaHome", "/d", home,
                      "/f", check=True)


def bitmap(width, height):
    """A 24-bit bottom-up BMP of one colour."""
    row = (b"\x40\x80\xc0" * width + b"\0\0\0")[: (width * 3 + 3) // 4 * 4]
    pixels = row * height
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 54) + header + pixels


def typical(case, splash):
    display = "[Display]\r\nSplash Screen=splash.bmp\r\n" if splash else ""
    case.write("tool.ini", CLASS_PATH + "[Java Runtime Environment]\r\n"
               "Virtual Machine Parameters=-Xmx64m \"-Dapp.title=My Tool\"\r\n"
               "Main Class=app.Main\r\n" + display)
    case.write("splash.bmp", bitmap(120, 80))
    case.write("classes/app/Main.class", "main")
    case.runtime("jre", case.args.double)
    case.launch("report.txt", "two words")
    case.equal(case.status, 0, "exit code")
    case.equal(case.error, b"", "error output")
    case.equal(case.lines("option "), ["0 -Djava.class.path=classes", "1 -Xmx64m",
                                       "2 -Dapp.title=My Tool"], "the VM's options")
    case.equal(case.lines("main "), ["class=app/Main args=2"], "main")
    case.equal(case.lines("arg "), ["0 report.txt", "1 two words"], "main's arguments")
    # The windowed launcher's splash is up when main starts, and gone when it
    # has returned; the twin shows none.
    case.equal(case.lines("splash visible="), ["1" if splash else "0"], "splash in main")
    case.equal(case.lines("destroy splash="), ["0"], "splash at the VM's end")


def typical_console(case):
    typical(case, splash=False)


def typical_windowed(case):
    typical(case, splash=True)


def exit_code(case):
    case.write("tool.ini", CLASS_PATH + RUNTIME)
    case.write("classes/app/Main.class", "main exit 7")
    case.runtime("jre", case.args.double)
    case.launch()
    case.equal(case.lines("exit status="), ["7"], "System.exit")
    case.equal(case.status, 7, "exit code")


def no_runtime(case):
    case.write("tool.ini", CLASS_PATH + RUNTIME)
    case.registry({})
    case.launch()
    case.equal(case.error, NOT_FOUND, "error output")
    case.equal(case.status, 255, "exit code (-1)")
    case.equal(case.log, [], "the double's log")


def private_x64_runtime(case):
    case.write("tool.ini", CLASS_PATH + RUNTIME)
    case.runtime("jre", X64_DLL)
    case.launch()
    library = ("Z:" + os.path.join(case.work, "jre/bin/server/jvm.dll")).replace("/", "\\")
    case.equal(case.error, ("Failed to load Java VM library: %s (errno = 193).\n" % library).encode(),
               "error output")
    case.equal(case.status, 255, "exit code (-1)")


def registered_machines(case):
    case.write("tool.ini", CLASS_PATH + RUNTIME)
    case.write("classes/app/Main.class", "main")
    try:
        case.registry({"21": case.runtime("jdk21", X64_DLL),
                       "17": case.runtime("jdk17", case.args.double),
                       "11": case.runtime("jdk11", case.args.double)})
        case.launch()
    finally:
        case.wine("reg", "delete", REGISTERED, "/f")
    # The x64 21 is passed over for the ARM64 17, not the 11.
    case.equal(case.error, b"", "error output")
    case.equal(case.status, 0, "exit code")
    case.equal(case.lines("main "), ["class=app/Main args=0"], "main")
    case.equal(case.lines("option "), ["0 -Djava.class.path=classes"], "the VM's options")
    case.equal([line for line in case.log if line.startswith("create")], ["create options=1"],
               "one VM, of the 17")


CASES = {f.__name__: (f, exe) for f, exe in [
    (typical_console, "pellworthc.exe"), (typical_windowed, "pellworth.exe"),
    (exit_code, "pellworthc.exe"), (no_runtime, "pellworthc.exe"),
    (private_x64_runtime, "pellworthc.exe"), (registered_machines, "pellworthc.exe")]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--work", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--double", required=True)
    parser.add_argument("--wine", required=True)
    args = parser.parse_args()
    for name in ("work", "build", "double", "wine"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    if not os.path.exists(X64_DLL):
        raise SystemExit("no x86-64 DLL at %s (Debian's wine64 has it)" % X64_DLL)
    function, exe = CASES[args.case]
    case = Case(args, exe)
    function(case)
    for failure in case.failures:
        print("FAIL:", failure)
    if case.failures:
        print("the double's log:\n  " + "\n  ".join(case.log))
        return 1
    print("%s: passed" % args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
