#!/usr/bin/env bash
# An ARM64 launcher branded the way a packager does, with one make command in
# a build folder of its own, against the default ARM64 launcher branded by
# pellworth-brand with the same brand: the same resources, type by type, and
# the default launcher's code and data (tests/arm64/compare_branded.py).
#   branded_build.sh SOURCE_DIR WORK_DIR BRAND_TOOL DEFAULT_TREE
set -uo pipefail
source_dir=$1
work=$2
brand_tool=$3
default_tree=$4

rm -rf "$work"
mkdir -p "$work"
name=tool
version=2.1.0.7
product='Tool & Co <Ltd>'
company='Example é'
description='The tool – é'
copyright='(C) 2031 Example'
download_page='https://example.com/get?java=21&os=win-arm64'

# CTest may run under make: the inner make must not join an outer jobserver.
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source_dir" BUILD="$work" JOBS=2 ARCH=arm64 \
  LAUNCHER_NAME="$name" VERSION="$version" PRODUCT="$product" COMPANY="$company" \
  DESCRIPTION="$description" COPYRIGHT="$copyright" DOWNLOAD_PAGE="$download_page" ||
  { echo "FAIL: make ARCH=arm64 with a brand failed" >&2; exit 1; }
built="$work/brand/$name/arm64/$name.exe"
[ -f "$built" ] || { echo "FAIL: make did not build $built" >&2; exit 1; }

"$brand_tool" --name "$name" --version "$version" --product "$product" --company "$company" \
  --description "$description" --copyright "$copyright" --download-page "$download_page" \
  "$default_tree/pellworth.exe" "$work/$name.exe" ||
  { echo "FAIL: pellworth-brand refused the ARM64 launcher" >&2; exit 1; }
python3 "$source_dir/tests/arm64/compare_branded.py" "$built" "$work/$name.exe" \
  "$default_tree/pellworth.exe" ||
  { echo "FAIL: pellworth-brand made another exe than $built" >&2; exit 1; }
echo "the branded ARM64 launcher is the one make builds"
