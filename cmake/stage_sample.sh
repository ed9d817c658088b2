#!/usr/bin/env bash
# Makes the sample application's folder, without a launcher in it: hello.ini,
# splash.bmp (drawn here) and lib/hello.jar (compiled here for Java 8). The
# launcher goes beside them as hello.exe.
#   cmake/stage_sample.sh SAMPLE_DIR [JDK_HOME]
set -euo pipefail

sample=$1
jdk_bin=""
if [ -n "${2:-}" ] && [ -x "$2/bin/javac" ]; then jdk_bin="$2/bin/"; fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
sample_sources="$source_dir/tests/end_to_end/sample"

rm -rf "$sample"
mkdir -p "$sample/lib"
python3 "$sample_sources/make_splash.py" "$sample/splash.bmp" "Pellworth" "Starting Hello..."
classes=$(mktemp -d)
trap 'rm -rf "$classes"' EXIT
"${jdk_bin}javac" --release 8 -nowarn -d "$classes" "$sample_sources/src/hello/Hello.java"
# The jar's entries carry SOURCE_DATE_EPOCH when it is set (make dist sets
# it), so that the jar of one commit is always the same.
date=()
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  # The jar tool takes no time before 1980-01-01T00:00:02Z.
  date=(--date="$(date -u -d "@$(( SOURCE_DATE_EPOCH < 315532802 ? 315532802 : SOURCE_DATE_EPOCH ))" +%Y-%m-%dT%H:%M:%SZ)")
fi
"${jdk_bin}jar" --create "${date[@]}" --file "$sample/lib/hello.jar" --main-class hello.Hello -C "$classes" .
# The launcher reads the settings file with the exe's own name: hello.ini.
# %EXEDIR% makes the jar and the splash follow the launcher's folder, from
# whatever current folder it is started in.
printf '%s\r\n' \
  '[Class Path]' \
  'Class Path=%EXEDIR%\lib\hello.jar' \
  '' \
  '[Java Runtime Environment]' \
  'Virtual Machine Parameters=-Xmx64m -Dhello.started.by=pellworth' \
  'Main Class=hello.Hello' \
  'Minimum Version=1.8' \
  'Maximum Version=any' \
  '' \
  '[Display]' \
  'Splash Screen=%EXEDIR%\splash.bmp' \
  'Splash Screen Shadow=true' >"$sample/hello.ini"
