#!/usr/bin/env bash
# Builds branded launchers the way a packager does, with one make command in a
# build folder of their own, and reads their resources back. The texts are
# the ones that make, a shell or the resource compiler would change or run.
# pellworth-brand, given the same brand, must make the same exe of the
# default build's launcher (tests/brand/compare_exes.py).
#   branded_build.sh SOURCE_DIR WORK_DIR ARCH BRAND_TOOL DEFAULT_TREE
# ARCH (win32 or win64) is built first, alone; DEFAULT_TREE is its default
# build, with pellworth.exe and pellworthc.exe.
set -uo pipefail
source_dir=$1
work=$2
arch=$3
brand_tool=$4
default_tree=$5
here=$(cd "$(dirname "$0")" && pwd)
case $arch in
  win32) other=win64 ;;
  win64) other=win32 ;;
  *) echo "usage: branded_build.sh SOURCE_DIR WORK_DIR win32|win64" >&2; exit 2 ;;
esac
declare -A objdump=([win32]=i686-w64-mingw32-objdump [win64]=x86_64-w64-mingw32-objdump)

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"

# An icon unlike the default one: 16x16, 32x32, 48x48 and a PNG of 256x256.
python3 "$source_dir/tests/brand/make_brand_icon.py" "$work/brand.ico"

# CTest may run under make: the inner make must not join an outer jobserver.
brand_make() {
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source_dir" BUILD="$work" "$@"
}

name='brand tool é'
version=2.1.0.07
product='Tool $HOME & <Co>'
company='Example & Sons <Ltd>'
description="Starts \`touch $work/ran-shell\` \$(shell touch $work/ran-make) – é"
copyright='C:\new\temp (C) 2031 Example & Sons'
download_page="https://example.com/get?java=17&os=win#\$HOME\\\`touch $work/ran-shell\`"
brand=(LAUNCHER_NAME="$name" ICON="$work/brand.ico" VERSION="$version" PRODUCT="$product"
       COMPANY="$company" DESCRIPTION="$description" COPYRIGHT="$copyright"
       DOWNLOAD_PAGE="$download_page")

# check_exe ARCH [DPI_AWARE NAME MANIFEST_NAME SUBSYSTEM]: the brand's exe of that name.
check_exe() {
  local dpi_aware=${2:-yes} exe_name=${3:-$name}
  local exe="$work/brand/$exe_name/$1/$exe_name.exe"
  if [ ! -f "$exe" ]; then
    fail "make did not build $exe"
    return
  fi
  python3 "$here/exe_facts.py" --arch "$1" --objdump "${objdump[$1]}" --exe "$exe" \
    --icon "$work/brand.ico" --name "$exe_name" --version "$version" --product "$product" \
    --company "$company" --description "$description" --copyright "$copyright" \
    --manifest-name "${4:-ExampleSonsLtd.ToolHOMECo.brandtool}" --manifest-description "$product" \
    --dpi-aware "$dpi_aware" --subsystem "${5:-gui}" --download-page "$download_page" ||
    fail "the facts of $exe (DPI_AWARE=$dpi_aware)"
  # The default build's launcher of that kind, branded by the tool.
  [ "$1" = "$arch" ] || return
  local input=pellworth.exe branded="$work/tool/$1-$exe_name-$dpi_aware.exe"
  [ "${5:-gui}" = gui ] || input=pellworthc.exe
  mkdir -p "$work/tool"
  "$brand_tool" --name "$exe_name" --icon "$work/brand.ico" --version "$version" \
    --product "$product" --company "$company" --description "$description" \
    --copyright "$copyright" --download-page "$download_page" --dpi-aware "$dpi_aware" \
    "$default_tree/$input" "$branded" || fail "pellworth-brand refused the brand of $exe"
  python3 "$source_dir/tests/brand/compare_exes.py" "$exe" "$branded" ||
    fail "pellworth-brand made another exe than $exe"
}

# ARCH limits the build to one architecture; DPI_AWARE=no leaves the DPI
# awareness out of its manifest.
brand_make ARCH="$arch" DPI_AWARE=no "${brand[@]}" || fail "make ARCH=$arch failed"
[ ! -e "$work/brand/$name/$other" ] || fail "make ARCH=$arch also built $other"
check_exe "$arch" no

# Without ARCH both are built; the one already there is configured again,
# silently, and without DPI_AWARE=no it is DPI aware again.
output=$(brand_make "${brand[@]}" 2>&1) || fail "make failed: $output"
! grep -q "were not used" <<<"$output" || fail "configuring again warned: $output"
check_exe "$other"
check_exe "$arch"

# CONSOLE=yes: the console twin alone, under the brand's own name.
console_name='brand cli'
brand_make ARCH="$arch" "${brand[@]}" LAUNCHER_NAME="$console_name" CONSOLE=yes ||
  fail "make ARCH=$arch CONSOLE=yes failed"
check_exe "$arch" yes "$console_name" ExampleSonsLtd.ToolHOMECo.brandcli console
built=$(cd "$work/brand/$console_name/$arch" && ls -- *.exe 2>/dev/null)
[ "$built" = "$console_name.exe" ] || fail "CONSOLE=yes built other exes: $built"

for ran in ran-shell ran-make; do
  [ ! -e "$work/$ran" ] || fail "a text was run as a command ($ran)"
done
for default_build in win32 win64; do
  [ ! -e "$work/$default_build" ] || fail "a branded make configured the default build $work/$default_build"
done

# Refused values: a clear message, and no build folder left behind.
refuse() {
  local message=$1
  shift
  local before after
  before=$(ls -A "$work/brand")
  if output=$(brand_make LAUNCHER_NAME="refused tool" "$@" 2>&1); then
    fail "make accepted $*"
  fi
  grep -qF -- "$message" <<<"$output" || fail "no message '$message' for $*: $output"
  after=$(ls -A "$work/brand")
  [ "$before" = "$after" ] || fail "refusing $* left a folder in $work/brand"
}
refuse 'PRODUCT holds a double quote' PRODUCT='Say "hi"'
refuse 'COPYRIGHT holds a double quote' COPYRIGHT='"Me"'
refuse 'VERSION: 70000 is above 65535' VERSION=1.70000.0.0
refuse 'VERSION must be four numbers' VERSION=1.0
refuse 'LAUNCHER_NAME must be a Windows file name' LAUNCHER_NAME='sub/tool'
refuse 'ICON: no icon file at' ICON="$work/missing.ico"
refuse 'DPI_AWARE must be yes or no' DPI_AWARE=true
refuse 'DOWNLOAD_PAGE holds a percent sign' DOWNLOAD_PAGE='https://example.com/java%2017'
refuse 'DOWNLOAD_PAGE holds a character outside ASCII' DOWNLOAD_PAGE='https://example.com/jävä'
refuse 'DOWNLOAD_PAGE must not be empty' DOWNLOAD_PAGE=
refuse 'DOWNLOAD_PAGE holds a double quote' DOWNLOAD_PAGE='https://example.com/"java"'
refuse 'DOWNLOAD_PAGE is longer than 512 characters' DOWNLOAD_PAGE="https://example.com/$(printf 'a%.0s' $(seq 500))"
refuse 'CONSOLE must be yes or no' CONSOLE=maybe

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "branded builds for win32 and win64 hold every text"
