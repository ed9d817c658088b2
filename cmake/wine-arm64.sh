#!/usr/bin/env bash
# Runs an ARM64 Windows program under Debian's arm64 Wine, which lives in an
# arm64 root of its own (cmake/arm64-wine-root.sh makes it) and runs through
# qemu-user-static. The current folder, the environment and WINEPREFIX are
# passed through; the program's exit code is this script's.
#   cmake/wine-arm64.sh PROGRAM [ARGUMENT...]
# PROGRAM wineserver (or wineboot, reg) is the root's own Wine tool. Without
# WINEPREFIX the prefix is ~/.wine-arm64, never the x86 Wine's ~/.wine.
# PELLWORTH_ARM64_ROOT names the root (default: build/arm64-wine of the
# sources). Each run has a mount namespace of its own, in which the host's
# folders outside the system's (/work, /tmp, /root, /home ...) are seen at
# the same paths inside the root, with /proc, /dev and /sys: nothing is left
# mounted when it ends. Needs root.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=${PELLWORTH_ARM64_ROOT:-$here/../build/arm64-wine}

if [ "${1:-}" = --inside ]; then
  # In the run's own mount namespace, and only there: mounts made in the
  # system's would outlive the run, and removing the root would then reach
  # into the system's /dev.
  shift
  own=$(readlink /proc/$$/ns/mnt)
  if [ -z "$own" ] || [ -z "${PELLWORTH_ARM64_CALLER_NS:-}" ] ||
     [ "$own" = "$PELLWORTH_ARM64_CALLER_NS" ]; then
    echo "wine-arm64.sh: --inside is for the run's own mount namespace" >&2
    exit 2
  fi
  unset PELLWORTH_ARM64_CALLER_NS
  set -e
  for dir in dev proc sys; do
    case $dir in
      proc) mount -t proc proc "$root/proc" ;;
      *) mount --rbind "/$dir" "$root/$dir" ;;
    esac
  done
  for path in /*; do
    name=${path#/}
    case $name in
      bin|boot|dev|etc|lib|lib32|lib64|libx32|proc|run|sbin|sys|usr|var|lost+found) continue ;;
    esac
    [ -d "$path" ] && [ ! -L "$path" ] || continue
    mkdir -p "$root/$name"
    mount --rbind "$path" "$root/$name"
  done
  set +e
  cwd=$PWD
  exec chroot "$root" /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "$cwd" "$@"
fi

if [ $# -eq 0 ]; then
  echo "usage: cmake/wine-arm64.sh PROGRAM [ARGUMENT...]" >&2
  exit 2
fi
root=$(cd "$root" 2>/dev/null && pwd) || root=""
if [ -z "$root" ] || [ ! -f "$root/.pellworth-arm64-root" ] || [ ! -x "$root/usr/lib/wine/wine64" ]; then
  echo "wine-arm64.sh: no arm64 Wine root at ${PELLWORTH_ARM64_ROOT:-$here/../build/arm64-wine}" \
    "(make it with: bash cmake/arm64-wine-root.sh DIR, as make ARCH=arm64 does)" >&2
  exit 125
fi
if [ ! -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ]; then
  echo "wine-arm64.sh: qemu-aarch64 is not registered with binfmt_misc" \
    "(bash cmake/arm64-wine-root.sh registers it)" >&2
  exit 125
fi
. "$here/session-env.sh"

case $1 in
  wineserver) program=(/usr/lib/wine/wineserver) ;;
  wineboot|reg|regedit) program=(/usr/lib/wine/wine64 "$1") ;;
  *)
    # A program is found from the current folder, as the x86 Wine finds it.
    target=$1
    case $target in /*) ;; *) [ -e "$target" ] && target=$PWD/$target ;; esac
    program=(/usr/lib/wine/wine64 "$target")
    ;;
esac
shift
export WINEPREFIX=${WINEPREFIX:-$HOME/.wine-arm64}
export WINEARCH=win64
export PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin
unset LD_PRELOAD LD_LIBRARY_PATH
PELLWORTH_ARM64_CALLER_NS=$(readlink /proc/$$/ns/mnt)
export PELLWORTH_ARM64_CALLER_NS
exec unshare --mount --propagation private "$0" --inside "${program[@]}" "$@"
