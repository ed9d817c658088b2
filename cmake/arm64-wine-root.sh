#!/usr/bin/env bash
# Makes what cmake/wine-arm64.sh runs ARM64 programs with: an arm64 Debian
# root holding Debian's arm64 Wine (it cannot be installed beside the x86
# Wine), started through qemu-user-static, which binfmt_misc hands every
# aarch64 program to. The root is made once and kept; one left incomplete (no
# stamp, or its Wine missing) is made again. binfmt_misc is mounted and
# qemu-aarch64 registered only when they are not there yet.
#   cmake/arm64-wine-root.sh ROOT
# Needs root (mount, binfmt_misc, chroot). Any step that fails fails the whole.
set -euo pipefail
root=${1:?usage: arm64-wine-root.sh ROOT}
stamp="$root/.pellworth-arm64-root"
wine="$root/usr/lib/wine/wine64"

if [ "$(id -u)" -ne 0 ]; then
  echo "arm64-wine-root: the arm64 Wine needs root (binfmt_misc, chroot)" >&2
  exit 1
fi

binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/register" ]; then
  mount -t binfmt_misc binfmt_misc "$binfmt"
fi
if [ ! -e "$binfmt/qemu-aarch64" ]; then
  echo "arm64-wine-root: registering qemu-aarch64 with binfmt_misc"
  cat /usr/lib/binfmt.d/qemu-aarch64.conf > "$binfmt/register"
fi
if ! grep -qx enabled "$binfmt/qemu-aarch64"; then
  echo "arm64-wine-root: qemu-aarch64 is registered but disabled in $binfmt" >&2
  exit 1
fi

# One maker at a time: the trees' builds may ask at once.
mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock 9

if [ -f "$stamp" ] && [ -x "$wine" ]; then
  exit 0
fi
echo "arm64-wine-root: making the arm64 Wine root in $root (about 1.5 minutes)"
start=$SECONDS
rm -rf "$root" "$root.new"
mmdebstrap --quiet --arch=arm64 --variant=apt --include=wine,wine64 \
  --aptopt='APT::Install-Recommends "false"' bookworm "$root.new"
if [ ! -x "$root.new/usr/lib/wine/wine64" ]; then
  echo "arm64-wine-root: the new root holds no usr/lib/wine/wine64" >&2
  exit 1
fi
mv "$root.new" "$root"
# The runs' mount points (cmake/wine-arm64.sh mounts into them, in a mount
# namespace of each run's own).
touch "$stamp"
echo "arm64-wine-root: made in $((SECONDS - start)) s"
