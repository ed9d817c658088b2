#!/usr/bin/env bash
# Runs a command inside a private test session: a Wine prefix of the build's own
# for the architecture (created quietly once, then reused), a private Xvfb
# display and a persistent wineserver. Only the processes started here are
# ended here, by their PID.
#   cmake/test-session.sh BUILD_DIR [win32|win64|arm64] [dpi=N] [sessions=N] COMMAND [ARG...]
# win32 (the default) is a 32-bit prefix in BUILD_DIR/wineprefix; win64 a
# 64-bit one in BUILD_DIR/wineprefix64, which runs 32-bit programs too;
# arm64 a prefix of the arm64 Wine (cmake/wine-arm64.sh) in
# BUILD_DIR/wineprefix-arm64.
# dpi=N (other than 96) gives the session a prefix of its own,
# BUILD_DIR/wineprefix-dpiN or BUILD_DIR/wineprefix64-dpiN, whose system DPI
# is N: no session of the usual prefix ever sees it.
# sessions=N (1 to 16) starts N sessions side by side, each with a prefix, a
# display and a wineserver of its own: the first is the usual one, the others
# run in copies of its prefix (PREFIX-session2 ... PREFIX-sessionN). COMMAND
# runs in the first; PELLWORTH_SESSIONS then names a folder that holds each
# session's settings (K.env, read by cmake/session-env.sh) and CTest's
# resource file (resources.json) that hands the sessions out, one
# to a test, as the tests' RESOURCE_GROUPS ask (tests/CMakeLists.txt).
set -u
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(mkdir -p "$1" && cd "$1" && pwd)
shift
arch=win32
case ${1:-} in
  win32|win64|arm64) arch=$1; shift ;;
esac
# The number N of an option NAME=N, from MIN to MAX: number_option NAME N MIN MAX.
number_option() {
  case $2 in
    ''|*[!0-9]*|0*) ;;
    *) if [ "$2" -ge "$3" ] && [ "$2" -le "$4" ]; then return 0; fi ;;
  esac
  echo "test-session: $1=N needs a number from $3 to $4, not '$2'" >&2
  exit 2
}
dpi=96
case ${1:-} in
  dpi=*) dpi=${1#dpi=}; shift; number_option dpi "$dpi" 48 480 ;;
esac
sessions=1
case ${1:-} in
  sessions=*) sessions=${1#sessions=}; shift; number_option sessions "$sessions" 1 16 ;;
esac

export WINEARCH=$arch
server=(wineserver)
if [ "$arch" = arm64 ]; then
  export WINEPREFIX="$build_dir/wineprefix-arm64"
  loader=$here/wine-arm64.sh
  server=("$here/wine-arm64.sh" wineserver)
elif [ "$arch" = win64 ]; then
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

xvfb_pids=()
prefixes=()
session_dir=""
cleanup() {
  local stopping=()
  for prefix in "${prefixes[@]}"; do
    WINEPREFIX=$prefix timeout 20 "${server[@]}" -k >/dev/null 2>&1 &
    stopping+=($!)
  done
  for pid in "${stopping[@]}"; do wait "$pid"; done
  for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  if [ -n "$session_dir" ]; then rm -rf "$session_dir"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Starts a private display; its name goes to the variable new_display.
start_display() {
  local display_file
  display_file=$(mktemp)
  # 1024x768 keeps screen metrics the same on every run.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pids+=($!)
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  new_display=""
  [ -s "$display_file" ] && new_display=":$(head -n1 "$display_file")"
  rm -f "$display_file"
  if [ -z "$new_display" ]; then
    echo "test-session: Xvfb did not start" >&2
    exit 1
  fi
}

# A persistent, warmed wineserver for the prefix WINEPREFIX: otherwise Wine's
# background services keep each test's output pipe open and CTest waits for
# them, and every Wine program starts a server of its own (Debian's
# wineserver ends as soon as its last client has). Its standard handles are
# not the session's: it outlives the command.
start_server() {
  prefixes+=("$WINEPREFIX")
  if ! "${server[@]}" -p </dev/null >/dev/null 2>&1; then
    echo "test-session: no persistent wineserver for $WINEPREFIX (one is running already);" \
      "each Wine program will start its own" >&2
  fi
  timeout -k 5 120 "$loader" wineboot >/dev/null 2>&1
}

start_display
export DISPLAY=$new_display

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "test-session: creating the Wine prefix $WINEPREFIX"
  timeout -k 5 300 "$loader" wineboot -i >/dev/null 2>&1
  # The server of wineboot -i lingers a few seconds with its services; a
  # second server for the prefix refuses to start while it is up.
  timeout -k 5 60 "${server[@]}" -w >/dev/null 2>&1
fi
# Wine reads the system DPI when its server starts: set before the server
# of the session, and only in a prefix of its own.
if [ "$dpi" != 96 ] && [ "$(cat "$WINEPREFIX/.pellworth-dpi" 2>/dev/null)" != "$dpi" ]; then
  timeout -k 5 60 "$loader" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$dpi" /f >/dev/null 2>&1 &&
    timeout -k 5 60 "${server[@]}" -w >/dev/null 2>&1 &&
    echo "$dpi" >"$WINEPREFIX/.pellworth-dpi"
fi
if [ ! -f "$WINEPREFIX/.pellworth-configured" ]; then
  # No window manager runs on the private display: unmanaged windows spare
  # every destroyed window a two-second wait for one. Written before the
  # copies below are made, and flushed: each copy starts configured.
  timeout -k 5 60 "$loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 &&
    timeout -k 5 60 "${server[@]}" -w >/dev/null 2>&1 &&
    touch "$WINEPREFIX/.pellworth-configured"
fi

if [ "$sessions" -gt 1 ]; then
  base_prefix=$WINEPREFIX
  session_dir=$(mktemp -d "$build_dir/sessions-$arch.XXXXXX")
  resources=""
  for k in $(seq 2 "$sessions"); do
    copy="$base_prefix-session$k"
    # A copy of the configured prefix, made once (again when the prefix is
    # made anew). Wine's files are shared by hard links; the registry, the
    # INI files and the stamps, which Wine and this script write in place,
    # are copies of their own.
    if [ ! -f "$copy/.pellworth-configured" ] || [ "$copy/.pellworth-configured" -ot "$base_prefix/.pellworth-configured" ]; then
      # The stamp comes last: a copy cut short is made again.
      rm -rf "$copy"
      cp -al "$base_prefix" "$copy" && rm -f "$copy/.pellworth-configured" &&
        (cd "$base_prefix" && find . -name '*.reg' -o -name '*.ini' -o -name .pellworth-dpi -o -name .update-timestamp) |
        while read -r file; do cp --remove-destination -p "$base_prefix/$file" "$copy/$file" || exit 1; done &&
        touch "$copy/.pellworth-configured" ||
        { echo "test-session: cannot copy $base_prefix to $copy" >&2; exit 1; }
    fi
    start_display
    printf 'export WINEPREFIX=%q DISPLAY=%q\n' "$copy" "$new_display" >"$session_dir/$k.env"
  done
  printf 'export WINEPREFIX=%q DISPLAY=%q\n' "$base_prefix" "$DISPLAY" >"$session_dir/1.env"
  for k in $(seq 1 "$sessions"); do
    resources="$resources${resources:+, }{\"id\": \"$k\", \"slots\": 1}"
  done
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"session": [%s]}]}\n' "$resources" \
    >"$session_dir/resources.json"
  # The servers start side by side: each warms its prefix for some seconds.
  starting=()
  for k in $(seq 2 "$sessions"); do
    (. "$session_dir/$k.env" && start_server) &
    starting+=($!)
  done
  for pid in "${starting[@]}"; do wait "$pid"; done
  for k in $(seq 2 "$sessions"); do prefixes+=("$base_prefix-session$k"); done
  export PELLWORTH_SESSIONS=$session_dir
else
  # A session inside a test of another session (a DPI's) is that test's own.
  unset PELLWORTH_SESSIONS
fi
start_server

"$@"
