#!/usr/bin/env bash
# Runs one Windows program under Wine with a time limit, inside the session
# that test-session.sh set up (prefix, display, persistent wineserver).
set -u
. "$(dirname "$0")/session-env.sh"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wine-run.sh: run inside cmake/test-session.sh (WINEPREFIX and DISPLAY unset)" >&2
  exit 2
fi
export WINEDEBUG=-all
# The session's architecture decides the loader: 64-bit programs go straight
# to wine64, which also starts 32-bit ones.
loader=wine
if [ "${WINEARCH:-win32}" = win64 ]; then loader=/usr/lib/wine/wine64; fi
exec timeout -k 5 "${PW_WINE_TIMEOUT:-300}" "$loader" "$@"
