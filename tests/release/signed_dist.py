#!/usr/bin/env python3
"""Signs the release archive's exes with throwaway certificates made here
with openssl, the way a packager does (cmake/dist.sh with SIGN_...), and
checks:
- each of the six exes verifies with osslsigncode against the certificate
  that signed it, and not against another one; without its signature it is
  byte for byte the exe of its tree;
- PEM key, encrypted PEM key with its password file, and PKCS#12 all sign;
- settings that do not fit and signatures that fail end dist.sh with the
  reason, and leave no archive and no SHA256SUMS (not even an earlier one);
  a time-stamp URL is passed on to the server it names;
- under Wine, the signed launchers end the sample's launch as the unsigned
  ones do, and pellworth-check reads the signed exes as the unsigned ones,
  telling only that they are signed; a signature cut short counts as none.
Runs inside a test session (WINEPREFIX, DISPLAY) of the 64-bit prefix,
which starts the 32-bit exes as well.

  signed_dist.py --source DIR --win32 TREE --win64 TREE --watcher EXE --work DIR
"""
import argparse
import hashlib
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import threading
import zipfile

EXES = [arch + "/" + exe for arch in ("win32", "win64")
        for exe in ("pellworth.exe", "pellworthc.exe", "pellworth-check.exe")]
EXES.append("win64/pellworth-brand.exe")
# What dist.sh and sign.sh say of a signature without a time stamp.
NO_TIMESTAMP = {"dist.sh": ("carry no time stamp", "stop verifying when the certificate expires"),
                "sign.sh": ("carries no time stamp", "stops verifying when the certificate expires")}
FAILURES = []


def expect(condition, what):
    if not condition:
        FAILURES.append(what)
    return condition


def run(command, **kwargs):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)


def text(result):
    return (result.stdout + result.stderr).decode("utf-8", "replace")


def cached(tree, name):
    with open(os.path.join(tree, "CMakeCache.txt"), encoding="utf-8") as f:
        match = re.search(r"^%s:[A-Z]*=(.*)$" % name, f.read(), re.MULTILINE)
    return match.group(1) if match else None


def sha256(path):
    return hashlib.sha256(open(path, "rb").read()).hexdigest()


class TimestampServer(http.server.BaseHTTPRequestHandler):
    """A time-stamp server that takes the request and refuses it."""
    requests = []

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        TimestampServer.requests.append((self.path, self.headers.get("Content-Type"), len(body)))
        self.send_response(500)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, *args):
        pass


def make_certificates(folder):
    os.makedirs(folder)
    files = {name: os.path.join(folder, name) for name in (
        "cert.pem", "key.pem", "other-cert.pem", "other-key.pem", "key-encrypted.pem",
        "password.txt", "wrong-password.txt", "cert.pfx")}
    with open(files["password.txt"], "w") as f:
        f.write("throwaway %s\n" % os.urandom(8).hex())
    with open(files["wrong-password.txt"], "w") as f:
        f.write("not the password\n")
    commands = [
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
         "-subj", "/CN=Pellworth test signer", "-addext", "extendedKeyUsage=codeSigning",
         "-keyout", files["key.pem"], "-out", files["cert.pem"]],
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
         "-subj", "/CN=Someone else", "-addext", "extendedKeyUsage=codeSigning",
         "-keyout", files["other-key.pem"], "-out", files["other-cert.pem"]],
        ["openssl", "pkey", "-in", files["key.pem"], "-aes256",
         "-passout", "file:" + files["password.txt"], "-out", files["key-encrypted.pem"]],
        ["openssl", "pkcs12", "-export", "-in", files["cert.pem"], "-inkey", files["key.pem"],
         "-passout", "file:" + files["password.txt"], "-out", files["cert.pfx"]],
    ]
    for command in commands:
        result = run(command)
        if result.returncode != 0:
            raise SystemExit("FAIL: %s: %s" % (" ".join(command), text(result)))
    return files


def main():
    parser = argparse.ArgumentParser()
    for option in ("source", "win32", "win64", "native", "watcher", "work"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    trees = {"win32": args.win32, "win64": args.win64}
    tree_exe = {name: os.path.join(trees[name.split("/")[0]], name.split("/")[1]) for name in EXES}
    before = {name: sha256(path) for name, path in tree_exe.items()}

    shutil.rmtree(args.work, ignore_errors=True)
    certs = make_certificates(os.path.join(args.work, "certificates"))
    base_env = {k: v for k, v in os.environ.items() if not k.startswith("SIGN_")}
    dist = os.path.join(args.source, "cmake", "dist.sh")

    def make_dist(name, **settings):
        out = os.path.join(args.work, name)
        result = run(["bash", dist, args.win32, args.win64, args.native, out], env=dict(base_env, **settings))
        return out, result

    unsigned_out, result = make_dist("unsigned")
    if not expect(result.returncode == 0, "the unsigned archive: %s" % text(result)):
        return report()
    archive_name = [n for n in os.listdir(unsigned_out) if n.endswith(".zip")][0]

    def unpack(out):
        folder = out + "-unpacked"
        with zipfile.ZipFile(os.path.join(out, archive_name)) as archive:
            archive.extractall(folder)
        return folder

    def verify(path, cert):
        return run(["osslsigncode", "verify", "-in", path, "-CAfile", cert])

    # Each way of giving the certificate signs all seven exes; without a
    # time-stamp server, dist.sh says what that costs.
    signed = {}
    for name, settings in (
            ("pem", {"SIGN_CERT": certs["cert.pem"], "SIGN_KEY": certs["key.pem"]}),
            ("encrypted", {"SIGN_CERT": certs["cert.pem"], "SIGN_KEY": certs["key-encrypted.pem"],
                           "SIGN_PASSWORD_FILE": certs["password.txt"]}),
            ("pkcs12", {"SIGN_PKCS12": certs["cert.pfx"],
                        "SIGN_PASSWORD_FILE": certs["password.txt"]})):
        out, result = make_dist("signed-" + name, **settings)
        if not expect(result.returncode == 0, "signing with %s failed: %s" % (name, text(result))):
            continue
        expect(all(words in text(result) for words in NO_TIMESTAMP["dist.sh"]),
               "signing with %s without SIGN_TIMESTAMP_URL said nothing of the time stamp: %s"
               % (name, text(result)))
        expect(sorted(os.listdir(out)) == ["SHA256SUMS", archive_name],
               "signing with %s: the output folder holds %s" % (name, os.listdir(out)))
        expect(sha256(os.path.join(out, archive_name)) != sha256(os.path.join(unsigned_out,
               archive_name)), "signing with %s gave the unsigned archive" % name)
        folder = unpack(out)
        signed[name] = folder
        for exe in EXES:
            path = os.path.join(folder, exe)
            result = verify(path, certs["cert.pem"])
            expect(result.returncode == 0, "%s signed with %s does not verify: %s"
                   % (exe, name, text(result)))
    if "pem" not in signed:
        return report()
    # A packager's own exe, signed by sign.sh alone.
    result = run(["bash", os.path.join(args.source, "cmake", "sign.sh"), tree_exe["win64/pellworth.exe"],
                  os.path.join(args.work, "signed-alone.exe")],
                 env=dict(base_env, SIGN_CERT=certs["cert.pem"], SIGN_KEY=certs["key.pem"]))
    expect(result.returncode == 0 and all(words in text(result) for words in NO_TIMESTAMP["sign.sh"]),
           "sign.sh without SIGN_TIMESTAMP_URL said nothing of the time stamp: %s" % text(result))

    for exe in EXES:
        path = os.path.join(signed["pem"], exe)
        expect(verify(path, certs["other-cert.pem"]).returncode != 0,
               "%s verifies against a certificate that did not sign it" % exe)
        stripped = path + ".unsigned"
        result = run(["osslsigncode", "remove-signature", "-in", path, "-out", stripped])
        if expect(result.returncode == 0, "remove-signature of %s: %s" % (exe, text(result))):
            expect(open(stripped, "rb").read() == open(tree_exe[exe], "rb").read(),
                   "%s without its signature is not the exe of its tree" % exe)

    # Settings that do not fit and signatures that fail: the reason, and no
    # archive, not even the one of an earlier run.
    server = http.server.HTTPServer(("127.0.0.1", 0), TimestampServer)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    timestamp_url = "http://127.0.0.1:%d/timestamp" % server.server_port
    refused = [
        ("a wrong password", {"SIGN_CERT": certs["cert.pem"], "SIGN_KEY": certs["key-encrypted.pem"],
                              "SIGN_PASSWORD_FILE": certs["wrong-password.txt"]}, "could not sign"),
        ("the key of another certificate", {"SIGN_CERT": certs["cert.pem"],
                                            "SIGN_KEY": certs["other-key.pem"]}, "could not sign"),
        ("an encrypted key without its password", {"SIGN_CERT": certs["cert.pem"],
         "SIGN_KEY": certs["key-encrypted.pem"]}, "is encrypted: give its password"),
        ("a certificate without its key", {"SIGN_CERT": certs["cert.pem"]},
         "SIGN_CERT needs SIGN_KEY"),
        ("a certificate file that is not there", {"SIGN_CERT": certs["cert.pem"] + ".missing",
         "SIGN_KEY": certs["key.pem"]}, "no such readable file"),
        ("PKCS#12 and PEM at once", {"SIGN_PKCS12": certs["cert.pfx"],
         "SIGN_CERT": certs["cert.pem"], "SIGN_KEY": certs["key.pem"]}, "either SIGN_PKCS12 or"),
        ("a PKCS#12 file without its password", {"SIGN_PKCS12": certs["cert.pfx"]},
         "could not sign"),
        ("a time-stamp server that refuses", {"SIGN_CERT": certs["cert.pem"],
         "SIGN_KEY": certs["key.pem"], "SIGN_TIMESTAMP_URL": timestamp_url}, "could not sign"),
    ]
    for what, settings, reason in refused:
        out = os.path.join(args.work, "refused")
        shutil.rmtree(out, ignore_errors=True)
        shutil.copytree(unsigned_out, out)  # an earlier run's archive and SHA256SUMS
        result = run(["bash", dist, args.win32, args.win64, args.native, out], env=dict(base_env, **settings))
        output = text(result)
        expect(result.returncode != 0, "dist.sh with %s succeeded" % what)
        expect(reason in output and "no archive was written" in output,
               "dist.sh with %s did not say %r and that no archive was written: %s"
               % (what, reason, output))
        expect(os.listdir(out) == [], "dist.sh with %s left %s" % (what, os.listdir(out)))
    server.shutdown()
    expect(any(path == "/timestamp" and kind == "application/timestamp-query" and size > 0
               for path, kind, size in TimestampServer.requests),
           "no time-stamp request reached SIGN_TIMESTAMP_URL: %s" % TimestampServer.requests)

    expect(before == {name: sha256(path) for name, path in tree_exe.items()},
           "signing changed the exes of the trees")

    run_under_wine(args, unpack(unsigned_out), signed["pem"])
    return report()


def wine(args, *command):
    return run(["bash", os.path.join(args.source, "cmake", "wine-run.sh")] + list(command),
               env=dict(os.environ, PW_WINE_TIMEOUT="90"))


def windows_path(path):
    return "Z:" + os.path.realpath(path).replace("/", "\\")


def run_under_wine(args, unsigned, signed):
    """The sample, once with each unsigned and once with each signed launcher
    in its place: the same message, the same exit code, the same report."""
    app = os.path.join(args.work, "sample")
    result = run(["bash", os.path.join(args.source, "cmake", "stage_sample.sh"), app,
                  cached(args.win64, "JDK_HOME") or ""])
    if not expect(result.returncode == 0, "staging the sample: %s" % text(result)):
        return
    hello = os.path.join(app, "hello.exe")
    for arch in ("win32", "win64"):
        outcomes = {}
        reports = {}
        # A signed exe whose last bytes are lost: its certificate table runs
        # past the end of the file.
        cut = os.path.join(args.work, "cut-" + arch)
        os.makedirs(os.path.join(cut, arch))
        data = open(os.path.join(signed, arch, "pellworth.exe"), "rb").read()
        open(os.path.join(cut, arch, "pellworth.exe"), "wb").write(data[:-16])
        shutil.copyfile(os.path.join(unsigned, arch, "pellworth-check.exe"),
                        os.path.join(cut, arch, "pellworth-check.exe"))
        for kind, folder in (("unsigned", unsigned), ("signed", signed), ("cut", cut)):
            shutil.copyfile(os.path.join(folder, arch, "pellworth.exe"), hello)
            if kind != "cut":  # only the check tool reads that one
                shown = wine(args, args.watcher,
                             windows_path(os.path.join(args.work, "screen.png")), "45",
                             windows_path(hello), "first argument", "second")
                lines = shown.stdout.decode("utf-8", "replace").splitlines()
                # What a user sees: the splash, the box and its text, the exit code.
                outcomes[kind] = (shown.returncode,
                                  any("splash window appeared" in line for line in lines),
                                  [line.strip() for line in lines if "message box titled" in line
                                   or line.strip().startswith("|")])
            check = wine(args, os.path.join(folder, arch, "pellworth-check.exe"), "--json",
                         windows_path(hello), "first argument", "second")
            try:
                data = json.loads(check.stdout.decode("utf-8"))
                signed_flag = data.pop("launcherSigned", None)
                reports[kind] = (check.returncode, data)
            except ValueError:
                signed_flag = None
                reports[kind] = (check.returncode, text(check))
            expect(signed_flag is (kind == "signed"), "the check tool says launcherSigned %s "
                   "of the %s %s launcher" % (signed_flag, kind, arch))
        unsigned_outcome = outcomes["unsigned"]
        print("%s, unsigned and signed: exit codes %d and %d, %d and %d lines of message box"
              % (arch, unsigned_outcome[0], outcomes["signed"][0], len(unsigned_outcome[2]),
                 len(outcomes["signed"][2])))
        expect(unsigned_outcome[0] == 255 and unsigned_outcome[1] and any(
            "Java Runtime Environment (JRE) not found" in line for line in unsigned_outcome[2]),
            "the unsigned %s launcher did not show the splash and the missing-runtime message: %s"
            % (arch, unsigned_outcome))
        expect(outcomes["signed"] == unsigned_outcome, "the signed %s launcher: %s; unsigned: %s"
               % (arch, outcomes["signed"], unsigned_outcome))
        expect(reports["unsigned"][0] == 1 and isinstance(reports["unsigned"][1], dict),
               "the unsigned %s check tool: %s" % (arch, reports["unsigned"]))
        expect(reports["signed"] == reports["unsigned"],
               "the signed %s check tool on the signed launcher reported %s; unsigned: %s"
               % (arch, reports["signed"], reports["unsigned"]))
        expect(reports["cut"] == reports["unsigned"], "on the %s launcher with its signature "
               "cut short the check tool reported %s; unsigned: %s"
               % (arch, reports["cut"], reports["unsigned"]))


def report():
    for failure in FAILURES:
        print("FAIL: " + failure)
    if FAILURES:
        return 1
    print("signed with PEM, encrypted PEM and PKCS#12: every exe verifies, and runs as unsigned")
    return 0


if __name__ == "__main__":
    sys.exit(main())
