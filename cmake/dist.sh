#!/usr/bin/env bash
# Packs the release archive: the two launchers with their console twins, the
# check tool of each architecture, the branding tool for Windows and Linux
# with its sources, the packager's guide, the licence, the changelog and the
# sample application, ready to unpack next to an application:
#   OUT_DIR/pellworth-<version>-windows.zip
#     README.md  LICENSE.txt  CHANGELOG.txt           (text, Windows line ends;
#                                                      README.md the guide, made from doc/)
#     win32/pellworth.exe  win32/pellworthc.exe  win32/pellworth-check.exe
#     win64/pellworth.exe  win64/pellworthc.exe  win64/pellworth-check.exe
#     arm64/pellworth.exe  arm64/pellworthc.exe     (with ARM64_BUILD_DIR)
#     win64/pellworth-brand.exe  linux/pellworth-brand
#     brand-source/brand/*.cpp *.h  brand-source/pe/*.cpp *.h
#     brand-source/common/download_page.h  brand-source/common/pe_header.h
#     sample/hello.ini  sample/splash.bmp  sample/lib/hello.jar
#   OUT_DIR/SHA256SUMS                                 (its SHA-256, for sha256sum -c)
# <version> is the launchers' version (LAUNCHER_VERSION of their builds).
#   cmake/dist.sh WIN32_BUILD_DIR WIN64_BUILD_DIR NATIVE_BUILD_DIR OUT_DIR [ARM64_BUILD_DIR]
# (make dist gives the ARM64 build; the check tool is not built for ARM64).
#
# The archive depends on the sources alone: entries in a fixed order, with
# the time of the last commit (or SOURCE_DATE_EPOCH when set) and fixed
# permissions, so that two builds of one commit give the same bytes.
# With SIGN_CERT and SIGN_KEY, or SIGN_PKCS12 (see cmake/sign.sh), the six
# exes are signed first; a signature that fails leaves no archive.
set -euo pipefail

declare -A tree=([win32]=$1 [win64]=$2 [arm64]=${5:-})
native=$3
out=$4
source_dir=$(cd "$(dirname "$0")/.." && pwd)

fail() { printf 'dist: %s\n' "$*" >&2; exit 1; }
cached() { sed -n "s/^$1:[A-Z]*=//p" "$2/CMakeCache.txt" 2>/dev/null; }

version=""
exes=(pellworth pellworthc pellworth-check)
for arch in win32 win64; do
  for exe in "${exes[@]}"; do
    [ -f "${tree[$arch]}/$exe.exe" ] || fail "no ${tree[$arch]}/$exe.exe; build both first (make)"
  done
  v=$(cached LAUNCHER_VERSION "${tree[$arch]}")
  [ -n "$v" ] || fail "no LAUNCHER_VERSION in ${tree[$arch]}/CMakeCache.txt"
  [ -z "$version" ] || [ "$v" = "$version" ] || fail "the builds differ in version: $version and $v"
  version=$v
done
arm64_exes=()
if [ -n "${tree[arm64]}" ]; then
  arm64_exes=(pellworth pellworthc)
  for exe in "${arm64_exes[@]}"; do
    [ -f "${tree[arm64]}/$exe.exe" ] || fail "no ${tree[arm64]}/$exe.exe; build it first (make ARCH=arm64)"
  done
  v=$(cached LAUNCHER_VERSION "${tree[arm64]}")
  [ "$v" = "$version" ] || fail "the builds differ in version: $version and $v"
fi
[ -f "${tree[win64]}/pellworth-brand.exe" ] || fail "no ${tree[win64]}/pellworth-brand.exe; build it first (make)"
[ -f "$native/pellworth-brand" ] || fail "no $native/pellworth-brand; build the native tree first (make native)"

signing=""
for v in SIGN_CERT SIGN_KEY SIGN_PKCS12 SIGN_PASSWORD_FILE SIGN_TIMESTAMP_URL; do
  if [ -n "${!v:-}" ]; then
    signing=yes
    # Relative to where make was started, like every other path it is given.
    case $v in SIGN_TIMESTAMP_URL) ;; *) export "$v=$(realpath -m -- "${!v}")" ;; esac
  fi
done

epoch=${SOURCE_DATE_EPOCH:-}
if [ -z "$epoch" ]; then
  epoch=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || true)
fi
# Outside a git checkout and without SOURCE_DATE_EPOCH: a fixed time all the same.
epoch=${epoch:-1767225600}
[[ $epoch =~ ^[0-9]+$ ]] || fail "SOURCE_DATE_EPOCH must be seconds since 1970 (got '$epoch')"
export SOURCE_DATE_EPOCH=$epoch

mkdir -p "$out"
archive="$out/pellworth-$version-windows.zip"
sums="$out/SHA256SUMS"
# Whatever this run does not finish, it leaves no archive that could be
# taken for its result.
rm -f "$archive" "$archive.part" "$sums" "$sums.part"

if [ -n "$signing" ] && [ -z "${SIGN_TIMESTAMP_URL:-}" ]; then
  printf 'dist: %s\n' "without SIGN_TIMESTAMP_URL the signatures carry no time stamp:" \
    "  they stop verifying when the certificate expires. Give the RFC 3161" \
    "  time-stamp server that your certificate authority names (SIGN_TIMESTAMP_URL=http://...)." >&2
  export PELLWORTH_SIGN_TIMESTAMP_TOLD=1
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
for arch in win32 win64 arm64; do
  if [ "$arch" = arm64 ]; then
    [ ${#arm64_exes[@]} -gt 0 ] || continue
    arch_exes=("${arm64_exes[@]}")
  else
    arch_exes=("${exes[@]}")
  fi
  mkdir -p "$stage/$arch"
  for exe in "${arch_exes[@]}"; do
    if [ -n "$signing" ]; then
      bash "$source_dir/cmake/sign.sh" "${tree[$arch]}/$exe.exe" "$stage/$arch/$exe.exe" ||
        fail "$arch/$exe.exe was not signed; no archive was written"
    else
      cp "${tree[$arch]}/$exe.exe" "$stage/$arch/$exe.exe"
    fi
  done
done
# The branding tool for Windows is signed with the launchers; the Linux one
# is no Windows program.
if [ -n "$signing" ]; then
  bash "$source_dir/cmake/sign.sh" "${tree[win64]}/pellworth-brand.exe" "$stage/win64/pellworth-brand.exe" ||
    fail "win64/pellworth-brand.exe was not signed; no archive was written"
else
  cp "${tree[win64]}/pellworth-brand.exe" "$stage/win64/pellworth-brand.exe"
fi
mkdir -p "$stage/linux"
cp "$native/pellworth-brand" "$stage/linux/pellworth-brand"
[ -z "$signing" ] || echo "Signed the $((7 + ${#arm64_exes[@]})) exes"

# The packager's guide: the manual's pages in one file (cmake/docs.py).
python3 "$source_dir/cmake/docs.py" guide --source "$source_dir" "$stage/README.md" ||
  fail "the packager's guide could not be made from doc/"

bash "$source_dir/cmake/stage_sample.sh" "$stage/sample" "$(cached JDK_HOME "${tree[win32]}")"

python3 - "$archive" "$stage" "$source_dir" "$epoch" "${#arm64_exes[@]}" <<'EOF'
import hashlib, os, sys, time, zipfile
archive, stage, source, epoch, arm64 = sys.argv[1:]
# Zip times have two-second steps and begin in 1980.
stamp = time.gmtime(max(int(epoch), 315532800))[:6]
texts = [("README.md", os.path.join(stage, "README.md")),
         ("LICENSE.txt", os.path.join(source, "LICENSE")),
         ("CHANGELOG.txt", os.path.join(source, "CHANGELOG.md"))]
folders = ["win32/", "win64/", "linux/", "brand-source/", "brand-source/brand/",
           "brand-source/pe/", "brand-source/common/", "sample/", "sample/lib/"]
files = [arch + "/" + exe for arch in ("win32", "win64")
         for exe in ("pellworth.exe", "pellworthc.exe", "pellworth-check.exe")]
if int(arm64):
    folders.insert(2, "arm64/")
    files += ["arm64/pellworth.exe", "arm64/pellworthc.exe"]
files += ["win64/pellworth-brand.exe", "linux/pellworth-brand"]
files += ["sample/hello.ini", "sample/splash.bmp", "sample/lib/hello.jar"]
# The branding tool's sources, for a system without a build of it (macOS):
# one compiler command builds it (see the guide).
sources = [folder + "/" + name for folder in ("brand", "pe")
           for name in sorted(os.listdir(os.path.join(source, folder)))
           if name.endswith((".cpp", ".h"))] + ["common/download_page.h", "common/pe_header.h"]
executables = {"linux/pellworth-brand"}

def entry(name, mode):
    info = zipfile.ZipInfo(name, stamp)
    info.create_system = 3  # Unix: unpackers there take the mode below
    info.external_attr = mode << 16 | (0x10 if name.endswith("/") else 0)
    if not name.endswith("/"):
        info.compress_type = zipfile.ZIP_DEFLATED
    return info

# Written afresh: a stale archive never keeps entries of an earlier build.
with zipfile.ZipFile(archive + ".part", "w") as z:
    for name, path in texts:
        # Text with Windows line ends, for any editor there.
        text = open(path, encoding="utf-8").read()
        text = text.replace("\r\n", "\n").replace("\n", "\r\n")
        z.writestr(entry(name, 0o100644), text.encode("utf-8"), compresslevel=9)
    for name in folders:
        z.writestr(entry(name, 0o040755), b"")
    for name in files:
        with open(os.path.join(stage, name), "rb") as f:
            mode = 0o100755 if name in executables else 0o100644
            z.writestr(entry(name, mode), f.read(), compresslevel=9)
    for name in sources:
        with open(os.path.join(source, name), "rb") as f:
            z.writestr(entry("brand-source/" + name, 0o100644), f.read(), compresslevel=9)
os.replace(archive + ".part", archive)

digest = hashlib.sha256(open(archive, "rb").read()).hexdigest()
sums = os.path.join(os.path.dirname(archive), "SHA256SUMS")
with open(sums + ".part", "w", newline="\n") as f:
    f.write("%s  %s\n" % (digest, os.path.basename(archive)))
os.replace(sums + ".part", sums)
EOF
echo "Built $archive"
echo "      $sums: $(cut -d' ' -f1 "$sums")"
