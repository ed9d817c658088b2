#!/usr/bin/env bash
# Builds a branded launcher the way a packager does, with one make command in a
# build folder of its own, and reads its resources back.
#   branded_build.sh SOURCE_DIR WORK_DIR OBJDUMP
set -euo pipefail
source_dir=$1
work=$2
objdump=$3
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work"

# An icon unlike the default one: 32x32, 256 colours, diagonal stripes.
python3 - "$work/brand.ico" <<'EOF'
import struct, sys
palette = [(0x10, 0x60, 0xA0), (0xF0, 0xC0, 0x20)] + [(0, 0, 0)] * 254
pixels = bytes(((x + y) // 4) % 2 for y in range(32) for x in range(32))
mask = bytes(4 * 32)
header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 8, 0, len(pixels) + len(mask), 0, 0, 256, 0)
image = header + b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette) + pixels + mask
entry = struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 8, len(image), 22)
open(sys.argv[1], "wb").write(struct.pack("<HHH", 0, 1, 1) + entry + image)
EOF

# CTest may run under make: the inner make must not join an outer jobserver.
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL \
  make -C "$source_dir" BUILD="$work" LAUNCHER_NAME=brandtool ICON="$work/brand.ico" \
    VERSION=2.1.0.7 PRODUCT="Brand Tool" COMPANY="Example & Sons" \
    DESCRIPTION="Brand Tool – starts the Java program" COPYRIGHT="(C) 2031 Example & Sons"

exe="$work/brand/brandtool/brandtool.exe"
if [ ! -f "$exe" ]; then
  echo "FAIL: make did not build $exe" >&2
  exit 1
fi
if [ -e "$work/win32" ]; then
  echo "FAIL: a branded make also configured the default build $work/win32" >&2
  exit 1
fi

python3 "$here/exe_facts.py" --objdump "$objdump" --exe "$exe" --icon "$work/brand.ico" \
  --name brandtool --version 2.1.0.7 --product "Brand Tool" --company "Example & Sons" \
  --description "Brand Tool – starts the Java program" --copyright "(C) 2031 Example & Sons"
