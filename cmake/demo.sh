#!/usr/bin/env bash
# Shows the launcher at work: picks the launcher that matches the Java runtime,
# stages a sample application beside it, starts it under Wine in a test
# session of that architecture, takes a screenshot and tells what happened.
#   cmake/demo.sh BUILD_DIR [JRE_DIR [ARCH [DPI]]]
# JRE_DIR, when given, is a Java runtime for Windows; it is copied into the
# sample's jre folder, where the launcher finds it as a private runtime. The
# bitness of its jvm.dll decides between BUILD_DIR/win32/pellworth.exe and
# BUILD_DIR/win64/pellworth.exe. Without a runtime the demo takes the 64-bit
# one, the launcher of every current Java, or the one of ARCH (win32 or
# win64) when only that one was built. DPI (96 by default) is the system DPI
# of the session: another one runs in a Wine prefix of that DPI's own, and the
# screenshot is then screenshot-dpiDPI.png.
set -euo pipefail

build=$(cd "$1" && pwd)
jre=${2:-}
only_arch=${3:-}
dpi=${4:-96}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
sample=$build/sample

say() { printf '%s\n' "$*"; }
fail() { printf 'demo: %s\n' "$*" >&2; exit 1; }
windows_path() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }

arch=${only_arch:-win64}
if [ -n "$jre" ]; then
  [ -f "$jre/bin/java.dll" ] || fail "$jre is not a Java runtime for Windows (no bin/java.dll in it)"
  vm=""
  for variant in client server classic hotspot; do
    if [ -f "$jre/bin/$variant/jvm.dll" ]; then vm=$jre/bin/$variant/jvm.dll; break; fi
  done
  [ -n "$vm" ] || fail "$jre has no bin/client, bin/server, bin/classic or bin/hotspot/jvm.dll"
  arch=$(python3 "$source_dir/cmake/pe_machine.py" "$vm") || fail "cannot use the runtime in $jre"
fi
win_build=$build/$arch
session=("$build" "$arch")
screenshot=$sample/screenshot.png
if [ "$dpi" != 96 ]; then
  session+=("dpi=$dpi")
  screenshot=$sample/screenshot-dpi$dpi.png
fi
launcher="$win_build/pellworth.exe"
checker="$win_build/pellworth-check.exe"
watcher="$win_build/tests/end_to_end/demo_watcher.exe"
[ -f "$launcher" ] || fail "no launcher at $launcher; build it first (make, or make ARCH=$arch)"
[ -f "$checker" ] || fail "no pellworth-check at $checker; build it first (make, or make ARCH=$arch)"
[ -f "$watcher" ] || fail "no demo_watcher at $watcher; build it first (make, or make ARCH=$arch)"
case $arch in win32) bits=32-bit ;; *) bits=64-bit ;; esac
if [ -n "$jre" ]; then
  say "== The runtime's $vm is $bits: using the $bits launcher $launcher"
else
  say "== No runtime given: using the $bits launcher $launcher"
fi

jdk_home=$(sed -n 's/^JDK_HOME:PATH=//p' "$win_build/CMakeCache.txt" 2>/dev/null || true)
say "== Staging the sample application in $sample"
bash "$source_dir/cmake/stage_sample.sh" "$sample" "$jdk_home"
cp "$launcher" "$sample/hello.exe"

limit=45
if [ -n "$jre" ]; then
  say "== Copying the Java runtime $jre into $sample/jre"
  cp -a "$jre" "$sample/jre"
  limit=120
fi

say "   hello.exe          the launcher, under the application's name"
say "   hello.ini          its settings: class path, main class, versions, splash"
say "   splash.bmp         the splash screen, drawn by the build"
say "   lib/hello.jar      the Java program (javac --release 8)"
[ -n "$jre" ] && say "   jre/               the private Java runtime"
# Started from another folder than its own, as a double-click on a document
# or a shortcut without "Start in" starts it: %EXEDIR% in hello.ini still
# finds the jar and the splash.
elsewhere=$build
say ""
if [ "$dpi" != 96 ]; then
  say "== The screen is at $dpi DPI ($((dpi * 100 / 96)) %), in a Wine prefix of its own"
  say ""
fi
say "== pellworth-check on the sample, before it starts: what the launcher will do"
say "   when started in the folder $elsewhere, not its own"
check_status=0
PW_WINE_TIMEOUT=60 bash "$source_dir/cmake/test-session.sh" "${session[@]}" \
  bash "$source_dir/cmake/wine-run.sh" "$checker" --cwd "$(windows_path "$elsewhere")" \
  "$(windows_path "$sample/hello.exe")" "first argument" second | sed 's/^/   /' ||
  check_status=${PIPESTATUS[0]}
say "   (pellworth-check exited with $check_status: 0 reaches main, 3 with problems, 1 fails)"

say ""
if [ -n "$jre" ]; then
  say "== Starting hello.exe in $elsewhere with a private Java runtime. Expected: the splash screen,"
  say "   then the program's window, which closes itself after a few seconds."
else
  say "== Starting hello.exe in $elsewhere with no Java runtime for Windows on this machine. Expected:"
  say "   the splash screen, then a message that no Java runtime was found."
  say "   (make demo JRE=/path/to/a/windows/jre, a 64-bit Java 21 for instance, runs the program for real.)"
fi

status=0
PW_WINE_TIMEOUT=$((limit + 30)) bash "$source_dir/cmake/test-session.sh" "${session[@]}" \
  bash "$source_dir/cmake/wine-run.sh" "$watcher" --cwd "$(windows_path "$elsewhere")" \
  "$(windows_path "$screenshot")" "$limit" "$(windows_path "$sample/hello.exe")" \
  "first argument" second || status=$?

say ""
case $status in
  0) say "== The Java program ran and ended; the launcher exited with 0." ;;
  255) say "== The launcher reported the problem above and exited with -1 (4294967295)." ;;
  2) say "== The demo had to end the launcher after $limit seconds." ;;
  *) say "== The demo ended unexpectedly (status $status)." ;;
esac
[ -f "$screenshot" ] && say "   Screenshot: $screenshot"
case $status in 0|255) exit 0 ;; *) exit 1 ;; esac
