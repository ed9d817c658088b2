#!/usr/bin/env python3
"""Reads one corpus of settings files through our own reader (natively) and
through GetPrivateProfileStringA (the Windows settings_dump under Wine), and
fails on every line where the two differ.

The corpus: the hand-made cases (settings_dump --write-cases) and the seeds
of the settings_text fuzz target (tests/fuzz/make_seeds.py).

    settings_differential.py --native DUMP --windows DUMP.EXE --wine-run WINE_RUN
                             --seeds MAKE_SEEDS --work FOLDER
"""
import argparse
import os
import shutil
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser()
    for option in ("--native", "--windows", "--wine-run", "--seeds", "--work"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()

    corpus = os.path.join(args.work, "corpus")
    seeds = os.path.join(args.work, "seeds")
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(corpus)
    subprocess.run([args.native, "--write-cases", corpus], check=True)
    subprocess.run([sys.executable, args.seeds, seeds], check=True, stdout=subprocess.DEVNULL)
    for name in sorted(os.listdir(os.path.join(seeds, "settings_text"))):
        shutil.copy(os.path.join(seeds, "settings_text", name),
                    os.path.join(corpus, "seed-" + name + ".ini"))
    files = sorted(os.listdir(corpus))
    if len(files) < 50:
        print(f"only {len(files)} files in the corpus")
        return 1

    # Both read the files in the corpus folder, which the lines name alike;
    # the API looks for a name without a folder in the Windows folder, so it
    # is given .\NAME.
    def dump(command, names):
        result = subprocess.run(command + names, cwd=corpus, stdout=subprocess.PIPE,
                                stdin=subprocess.DEVNULL, timeout=600)
        if result.returncode != 0:
            print(f"{command[0]} exited with {result.returncode}")
            sys.exit(1)
        return result.stdout.decode("latin-1").replace("\r\n", "\n").splitlines()

    native = dump([os.path.abspath(args.native), "--text"], files)
    windows = dump(["bash", os.path.abspath(args.wine_run), os.path.abspath(args.windows), "--api"],
                   [".\\" + name for name in files])
    if len(native) != len(windows) or not native:
        print(f"{len(native)} lines natively, {len(windows)} through the API")
        return 1
    differences = [(n, w) for n, w in zip(native, windows) if n != w]
    for n, w in differences[:40]:
        print("reader: " + n[:300])
        print("API:    " + w[:300])
    print(f"{len(files)} files, {len(native)} values; {len(differences)} differ")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
