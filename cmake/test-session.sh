#!/usr/bin/env bash
# Runs a command inside a private test session: a Wine prefix of the build's own
# for the architecture (created quietly once, then reused), a private Xvfb
# display and a persistent wineserver. Only the processes started here are
# ended here, by their PID.
#   cmake/test-session.sh BUILD_DIR [win32|win64] [dpi=N] COMMAND [ARG...]
# win32 (the default) is a 32-bit prefix in BUILD_DIR/wineprefix; win64 a
# 64-bit one in BUILD_DIR/wineprefix64, which runs 32-bit programs too.
# dpi=N (other than 96) gives the session a prefix of its own,
# BUILD_DIR/wineprefix-dpiN or BUILD_DIR/wineprefix64-dpiN, whose system DPI
# is N: no session of the usual prefix ever sees it.
set -u
build_dir=$(mkdir -p "$1" && cd "$1" && pwd)
shift
arch=win32
case ${1:-} in
  win32|win64) arch=$1; shift ;;
esac
dpi=96
case ${1:-} in
  dpi=*)
    dpi=${1#dpi=}
    shift
    case $dpi in
      ''|*[!0-9]*|0*) echo "test-session: dpi=N needs a number from 48 to 480, not '$dpi'" >&2; exit 2 ;;
    esac
    if [ "$dpi" -lt 48 ] || [ "$dpi" -gt 480 ]; then
      echo "test-session: dpi=N needs a number from 48 to 480, not '$dpi'" >&2
      exit 2
    fi
    ;;
esac

export WINEARCH=$arch
if [ "$arch" = win64 ]; then
  export WINEPREFIX="$build_dir/wineprefix64"
  # Debian's wine is the 32-bit loader, and hands long paths on badly.
  loader=/usr/lib/wine/wine64
else
  export WINEPREFIX="$build_dir/wineprefix"
  loader=wine
fi
if [ "$dpi" != 96 ]; then export WINEPREFIX="$WINEPREFIX-dpi$dpi"; fi
export WINEDEBUG=-all
# No Mono or Gecko installer prompts while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv,winecoreaudio.drv=d"
unset WAYLAND_DISPLAY

xvfb_pid=""
cleanup() {
  timeout 20 wineserver -k >/dev/null 2>&1
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -f "$display_file"
}
display_file=$(mktemp)
trap cleanup EXIT
trap 'exit 130' INT TERM

# 1024x768 keeps screen metrics the same on every run.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
if [ ! -s "$display_file" ]; then
  echo "test-session: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$display_file")"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "test-session: creating the Wine prefix $WINEPREFIX"
  timeout -k 5 300 "$loader" wineboot -i >/dev/null 2>&1
  # The server of wineboot -i lingers a few seconds with its services; a
  # second server for the prefix refuses to start while it is up.
  timeout -k 5 60 wineserver -w >/dev/null 2>&1
fi
# Wine reads the system DPI when its server starts: set before the server
# of the session, and only in a prefix of its own.
if [ "$dpi" != 96 ] && [ "$(cat "$WINEPREFIX/.pellworth-dpi" 2>/dev/null)" != "$dpi" ]; then
  timeout -k 5 60 "$loader" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$dpi" /f >/dev/null 2>&1 &&
    timeout -k 5 60 wineserver -w >/dev/null 2>&1 &&
    echo "$dpi" >"$WINEPREFIX/.pellworth-dpi"
fi
# A persistent, warmed wineserver: otherwise Wine's background services keep
# each test's output pipe open and CTest waits for them, and every Wine
# program starts a server of its own (Debian's wineserver ends as soon as
# its last client has). Its standard handles are not the session's: it
# outlives the command.
if ! wineserver -p </dev/null >/dev/null 2>&1; then
  echo "test-session: no persistent wineserver for $WINEPREFIX (one is running already);" \
    "each Wine program will start its own" >&2
fi
timeout -k 5 120 "$loader" wineboot >/dev/null 2>&1
if [ ! -f "$WINEPREFIX/.pellworth-configured" ]; then
  # No window manager runs on the private display: unmanaged windows spare
  # every destroyed window a two-second wait for one.
  timeout -k 5 60 "$loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 &&
    touch "$WINEPREFIX/.pellworth-configured"
fi

"$@"
