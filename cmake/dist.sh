#!/usr/bin/env bash
# Packs the two launchers, the README as text and the sample application into
# one archive, ready to unpack next to an application:
#   OUT_DIR/pellworth-<version>-windows.zip
#     win32/pellworth.exe  win64/pellworth.exe  README.txt
#     sample/hello.ini  sample/splash.bmp  sample/lib/hello.jar
# <version> is the launchers' version (LAUNCHER_VERSION of their builds).
#   cmake/dist.sh WIN32_BUILD_DIR WIN64_BUILD_DIR OUT_DIR
set -euo pipefail

declare -A tree=([win32]=$1 [win64]=$2)
out=$3
source_dir=$(cd "$(dirname "$0")/.." && pwd)

fail() { printf 'dist: %s\n' "$*" >&2; exit 1; }
cached() { sed -n "s/^$1:[A-Z]*=//p" "$2/CMakeCache.txt" 2>/dev/null; }

version=""
for arch in win32 win64; do
  [ -f "${tree[$arch]}/pellworth.exe" ] || fail "no ${tree[$arch]}/pellworth.exe; build both first (make)"
  v=$(cached LAUNCHER_VERSION "${tree[$arch]}")
  [ -n "$v" ] || fail "no LAUNCHER_VERSION in ${tree[$arch]}/CMakeCache.txt"
  [ -z "$version" ] || [ "$v" = "$version" ] || fail "the builds differ in version: $version and $v"
  version=$v
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
bash "$source_dir/cmake/stage_sample.sh" "$stage/sample" "$(cached JDK_HOME "${tree[win32]}")"

mkdir -p "$out"
archive="$out/pellworth-$version-windows.zip"
python3 - "$archive" "${tree[win32]}" "${tree[win64]}" "$source_dir/README.md" "$stage/sample" <<'EOF'
import os, sys, zipfile
archive, win32, win64, readme, sample = sys.argv[1:]
files = [("win32/pellworth.exe", os.path.join(win32, "pellworth.exe")),
         ("win64/pellworth.exe", os.path.join(win64, "pellworth.exe"))]
for name in ("hello.ini", "splash.bmp", "lib/hello.jar"):
    files.append(("sample/" + name, os.path.join(sample, name)))
# Written afresh: a stale archive never keeps entries of an earlier build.
with zipfile.ZipFile(archive + ".part", "w", zipfile.ZIP_DEFLATED) as z:
    for name, path in files:
        z.write(path, name)
    # Text with Windows line ends, for any editor there.
    text = open(readme, encoding="utf-8").read().replace("\r\n", "\n").replace("\n", "\r\n")
    z.writestr("README.txt", text.encode("utf-8"))
os.replace(archive + ".part", archive)
EOF
echo "Built $archive"
