#!/usr/bin/env bash
# Runs one Windows program under Wine at another system DPI, from inside a
# test session (test-session.sh): in a session of its own beside the caller's,
# whose Wine prefix is that DPI's alone (test-session.sh dpi=N), so that the
# caller's prefix never sees it.
#   cmake/dpi-session.sh DPI PROGRAM [ARGUMENT...]
set -u
if [ -z "${WINEPREFIX:-}" ] || [ -z "${WINEARCH:-}" ] || [ $# -lt 2 ]; then
  echo "usage, inside cmake/test-session.sh: cmake/dpi-session.sh DPI PROGRAM [ARGUMENT...]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
dpi=$1
shift
exec bash "$here/test-session.sh" "$(dirname "$WINEPREFIX")" "$WINEARCH" "dpi=$dpi" \
  bash "$here/wine-run.sh" "$@"
