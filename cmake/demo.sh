#!/usr/bin/env bash
# Shows the launcher at work: stages a sample application beside it, starts it
# under Wine, takes a screenshot and tells what happened. Run inside
# cmake/test-session.sh (the Makefile's demo target does).
#   cmake/demo.sh WIN_BUILD_DIR [JRE_DIR]
# JRE_DIR, when given, is a 32-bit Java runtime for Windows; it is copied into
# the sample's jre folder, where the launcher finds it as a private runtime.
set -euo pipefail

win_build=$(cd "$1" && pwd)
jre=${2:-}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
sample_sources="$source_dir/tests/end_to_end/sample"
sample=$(dirname "$win_build")/sample

say() { printf '%s\n' "$*"; }
fail() { printf 'demo: %s\n' "$*" >&2; exit 1; }
windows_path() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }

launcher="$win_build/pellworth.exe"
checker="$win_build/pellworth-check.exe"
watcher="$win_build/tests/end_to_end/demo_watcher.exe"
[ -f "$launcher" ] || fail "no launcher at $launcher; build it first (make)"
[ -f "$checker" ] || fail "no pellworth-check at $checker; build it first (make)"
[ -f "$watcher" ] || fail "no demo_watcher at $watcher; build it first (make)"

jdk_bin=""
jdk_home=$(sed -n 's/^JDK_HOME:PATH=//p' "$win_build/CMakeCache.txt" 2>/dev/null || true)
if [ -n "$jdk_home" ] && [ -x "$jdk_home/bin/javac" ]; then jdk_bin="$jdk_home/bin/"; fi

say "== Staging the sample application in $sample"
rm -rf "$sample"
mkdir -p "$sample/lib"
cp "$launcher" "$sample/hello.exe"
python3 "$sample_sources/make_splash.py" "$sample/splash.bmp" "Pellworth" "Starting Hello..."
classes=$(mktemp -d)
trap 'rm -rf "$classes"' EXIT
"${jdk_bin}javac" --release 8 -nowarn -d "$classes" "$sample_sources/src/hello/Hello.java"
"${jdk_bin}jar" --create --file "$sample/lib/hello.jar" --main-class hello.Hello -C "$classes" .
# The launcher reads the settings file with the exe's own name: hello.ini.
printf '%s\r\n' \
  '[Class Path]' \
  'Class Path=lib\hello.jar' \
  '' \
  '[Java Runtime Environment]' \
  'Virtual Machine Parameters=-Xmx64m -Dhello.started.by=pellworth' \
  'Main Class=hello.Hello' \
  'Minimum Version=1.8' \
  'Maximum Version=any' \
  '' \
  '[Display]' \
  'Splash Screen=splash.bmp' \
  'Splash Screen Shadow=true' >"$sample/hello.ini"

limit=45
if [ -n "$jre" ]; then
  [ -f "$jre/bin/java.dll" ] || fail "$jre is not a Java runtime for Windows (no bin/java.dll in it)"
  say "== Copying the Java runtime $jre into $sample/jre"
  cp -a "$jre" "$sample/jre"
  for variant in client server classic hotspot; do
    vm="$sample/jre/bin/$variant/jvm.dll"
    [ -f "$vm" ] || continue
    machine=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(); print(hex(struct.unpack_from("<H", d, struct.unpack_from("<I", d, 60)[0] + 4)[0]))' "$vm")
    if [ "$machine" != 0x14c ]; then
      say "   Note: $vm is not a 32-bit library (machine $machine); the 32-bit launcher cannot load it."
    fi
    break
  done
  limit=120
fi

say "   hello.exe          the launcher, under the application's name"
say "   hello.ini          its settings: class path, main class, versions, splash"
say "   splash.bmp         the splash screen, drawn by the build"
say "   lib/hello.jar      the Java program (javac --release 8)"
[ -n "$jre" ] && say "   jre/               the private Java runtime"
say ""
say "== pellworth-check on the sample, before it starts: what the launcher will do"
check_status=0
PW_WINE_TIMEOUT=60 bash "$source_dir/cmake/wine-run.sh" "$checker" \
  "$(windows_path "$sample/hello.exe")" "first argument" second | sed 's/^/   /' ||
  check_status=${PIPESTATUS[0]}
say "   (pellworth-check exited with $check_status: 0 reaches main, 3 with problems, 1 fails)"

say ""
if [ -n "$jre" ]; then
  say "== Starting hello.exe with a private Java runtime. Expected: the splash screen,"
  say "   then the program's window, which closes itself after a few seconds."
else
  say "== Starting hello.exe with no Java runtime for Windows on this machine. Expected:"
  say "   the splash screen, then a message that no Java runtime was found."
  say "   (make demo JRE=/path/to/a/32-bit/windows/jre runs the program for real.)"
fi

status=0
PW_WINE_TIMEOUT=$((limit + 30)) bash "$source_dir/cmake/wine-run.sh" "$watcher" \
  "$(windows_path "$sample/screenshot.png")" "$limit" "$(windows_path "$sample/hello.exe")" \
  "first argument" second || status=$?

say ""
case $status in
  0) say "== The Java program ran and ended; the launcher exited with 0." ;;
  255) say "== The launcher reported the problem above and exited with -1 (4294967295)." ;;
  2) say "== The demo had to end the launcher after $limit seconds." ;;
  *) say "== The demo ended unexpectedly (status $status)." ;;
esac
[ -f "$sample/screenshot.png" ] && say "   Screenshot: $sample/screenshot.png"
case $status in 0|255) exit 0 ;; *) exit 1 ;; esac
