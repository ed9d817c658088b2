#!/usr/bin/env bash
# Measures both launchers against their goals and prints each figure as a
# ratio next to what it compares: for each architecture under Wine, in a test
# session of that architecture (start-up, size and imports, settings reads),
# then the JNI hosting code against the real JVM, natively; a summary of both
# launchers ends it.
#   cmake/bench.sh BUILD_DIR NATIVE_BUILD_DIR
# with BUILD_DIR/win32 and BUILD_DIR/win64 built. BENCH_PAIRS (default 40, at
# least 20) sets the pairs of each timed comparison.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
pairs=${BENCH_PAIRS:-40}
[ "$pairs" -ge 20 ] || { echo "bench: BENCH_PAIRS must be at least 20" >&2; exit 2; }

say() { printf '%s\n' "$*"; }
fail() { printf 'bench: %s\n' "$*" >&2; exit 1; }
windows_path() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }
wine_run() { "$source_dir/cmake/wine-run.sh" "$@"; }
verdict() { awk -v v="$1" -v goal="$2" 'BEGIN { print (v <= goal ? "goal met" : "GOAL MISSED") }'; }

# The figures of one launcher under Wine, inside its test session; the
# figures that the summary shows go to SUMMARY_FILE as "key value" lines.
#   cmake/bench.sh --windows WIN_BUILD_DIR SUMMARY_FILE
windows_figures() {
  win_build=$(cd "$1" && pwd)
  summary=$2
  launcher="$win_build/pellworth.exe"
  twin="$win_build/pellworthc.exe"
  reference="$win_build/bench/reference_loader.exe"
  floor="$win_build/bench/startup_floor.exe"
  timer="$win_build/bench/startup_bench.exe"
  reads="$win_build/bench/settings_reads.exe"
  double="$win_build/tests/vm/jvm_double/standard/jvm.dll"
  for f in "$launcher" "$twin" "$reference" "$floor" "$timer" "$reads" "$double"; do
    [ -f "$f" ] || fail "missing $f; build first (make bench builds everything)"
  done

  # An application as a packager lays it out: the launcher, a typical settings
  # file, a splash bitmap and a private runtime in jre\ whose jvm.dll is the
  # double, which in benchmark mode ends the process as soon as
  # JNI_CreateJavaVM is entered.
  stage=$win_build/bench-app
  rm -rf "$stage"
  mkdir -p "$stage/jre/bin/client" "$stage/lib"
  cp "$launcher" "$stage/tool.exe"
  cp "$double" "$stage/jre/bin/client/jvm.dll"
  : >"$stage/jre/bin/java.dll"
  python3 "$source_dir/tests/end_to_end/sample/make_splash.py" "$stage/splash.bmp" "Tool" "Starting..."
  class_path='lib\app.jar;lib\util.jar'
  vm_parameters='-Xmx256m -Dapp.mode=full'
  printf '%s\r\n' \
    '[Class Path]' \
    "Class Path=$class_path" \
    '' \
    '[Java Runtime Environment]' \
    "Virtual Machine Parameters=$vm_parameters" \
    'Main Class=app.tools.Main' \
    'Minimum Version=1.4' \
    'Maximum Version=any' \
    '' \
    '[Display]' \
    'Splash Screen=splash.bmp' \
    'Splash Screen Shadow=true' >"$stage/tool.ini"

  stage_w=$(windows_path "$stage")
  tool="\"$stage_w\\tool.exe\""
  # The same library and the same options, in the launcher's order.
  vm_arguments="\"$stage_w\\jre\\bin\\client\\jvm.dll\" -Djava.class.path=$class_path $vm_parameters"
  minimal="\"$(windows_path "$reference")\" $vm_arguments"
  with_start_up="\"$(windows_path "$floor")\" $vm_arguments"

  # The double takes the class path's entries for folders: this one holds the
  # main class, so that a launch outside benchmark mode runs to its end.
  mkdir -p "$stage/lib/app.jar/app/tools"
  echo main >"$stage/lib/app.jar/app/tools/Main.class"
  # A fair comparison: both hand the VM the same options, in the same order.
  options_of() {
    local log=$stage/options.log
    rm -f "$log"
    (cd "$stage" && PELLWORTH_DOUBLE_LOG=$(windows_path "$log") wine_run "$@") || fail "$1 failed"
    grep '^option ' "$log"
    rm -f "$log"
  }
  launcher_options=$(options_of "$stage/tool.exe" -nosplash)
  minimal_options=$(options_of "$reference" "$stage_w\\jre\\bin\\client\\jvm.dll" \
    "-Djava.class.path=$class_path" $vm_parameters)
  [ -n "$launcher_options" ] && [ "$launcher_options" = "$minimal_options" ] ||
    fail "the launcher and the minimal loader pass different options:
$launcher_options
---
$minimal_options"
  option_count=$(wc -l <<<"$launcher_options")

  say "1. Start-up cost: from process start until JNI_CreateJavaVM is entered (the"
  say "   jvm.dll double ends the process there), under Wine, pellworth.exe (A) against"
  say "   the minimal loader that only calls LoadLibraryA and JNI_CreateJavaVM (B):"
  result=$(PELLWORTH_DOUBLE_BENCHMARK=1 wine_run "$timer" "$pairs" "$stage_w" "$tool -nosplash" "$minimal")
  startup_ratio=$(sed -n 's/^median A\/B ratio \([0-9.]*\).*/\1/p' <<<"$result")
  say "   without splash (-nosplash): $result"
  say "     goal: at most 1.05: $(verdict "$startup_ratio" 1.05)"
  echo "startup $startup_ratio" >>"$summary"
  result=$(PELLWORTH_DOUBLE_BENCHMARK=1 wine_run "$timer" "$pairs" "$stage_w" "$tool" "$minimal")
  say "   with the splash shown:      $result"
  echo "splash $(sed -n 's/^median A\/B ratio \([0-9.]*\).*/\1/p' <<<"$result")" >>"$summary"
  say "   (both pass the VM the same $option_count options, checked in the double's log)"
  say "   Where the difference lies: the minimal loader plus the platform start-up that"
  say "   the launcher must do first (COM apartment-threaded, common controls 6) (A)"
  say "   against the minimal loader (B), and pellworth.exe -nosplash (A) against it (B):"
  result=$(PELLWORTH_DOUBLE_BENCHMARK=1 wine_run "$timer" "$pairs" "$stage_w" "$with_start_up" "$minimal")
  say "   platform start-up alone:    $result"
  result=$(PELLWORTH_DOUBLE_BENCHMARK=1 wine_run "$timer" "$pairs" "$stage_w" "$tool -nosplash" "$with_start_up")
  say "   the launcher's own work:    $result"
  say ""

  say "2. Size of the stripped pellworth.exe and of its console twin pellworthc.exe,"
  say "   each against the budget of 64 KiB (65536 bytes):"
  case $(python3 "$source_dir/cmake/pe_machine.py" "$launcher") in
    win64) objdump=x86_64-w64-mingw32-objdump ;;
    *) objdump=i686-w64-mingw32-objdump ;;
  esac
  system_dlls=' advapi32.dll comctl32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll user32.dll '
  for kind in size twin; do
    exe=$launcher
    [ "$kind" = size ] || exe=$twin
    bytes=$(stat -c %s "$exe")
    # A stripped image has no symbol table left.
    if "$objdump" -t "$exe" 2>/dev/null | grep -q '^\[ *[0-9]'; then stripped=no; else stripped=yes; fi
    imports=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r')
    others=""
    for dll in $imports; do
      lower=$(tr 'A-Z' 'a-z' <<<"$dll")
      case "$system_dlls" in *" $lower "*) ;; *) others="$others $dll" ;; esac
    done
    size_ratio=$(awk -v b="$bytes" 'BEGIN { printf "%.3f", b / 65536 }')
    say "   $(basename "$exe"): $bytes bytes (stripped: $stripped), ratio $size_ratio: $(verdict "$size_ratio" 1)"
    say "   imports: $(tr '\n' ' ' <<<"$imports")"
    if [ -z "$others" ]; then
      say "     only system DLLs: goal met"
      echo "$kind-imports system DLLs only" >>"$summary"
    else
      say "     NOT ONLY SYSTEM DLLS:$others"
      echo "$kind-imports NOT ONLY SYSTEM DLLS" >>"$summary"
    fi
    echo "$kind $bytes ($size_ratio of 64 KiB)" >>"$summary"
  done
  say ""

  say "3. Settings reads: GetPrivateProfileStringA calls, against the bound of a buffer"
  say "   that doubles from 256 bytes:"
  reads_dir=$(mktemp -d "$win_build/bench-reads.XXXXXX")
  wine_run "$reads" "$(windows_path "$reads_dir")" || say "   (a count differs from its bound)"
  rm -rf "$reads_dir"
}

# The JNI hosting code against the real JVM, natively.
#   native_figure NATIVE_BUILD_DIR
native_figure() {
  native_build=$(cd "$1" && pwd)
  say "4. The real JVM (OpenJDK 17, native): a hello-world main run by our JNI hosting"
  say "   code (A) against java -cp DIR Hello (B) on the same JVM:"
  jdk_home=$(sed -n 's/^JDK_HOME:PATH=//p' "$native_build/CMakeCache.txt")
  libjvm="$jdk_home/lib/server/libjvm.so"
  classes="$native_build/bench/classes"
  host=("$native_build/bench/native_host" "$libjvm" "$classes" Hello)
  java=("$jdk_home/bin/java" -cp "$classes" Hello)
  for f in "${host[0]}" "$native_build/bench/native_bench" "$libjvm" "$classes/Hello.class"; do
    [ -e "$f" ] || fail "missing $f; build the native tree first (make bench builds everything)"
  done
  # Both must run the program, not just start and stop a VM.
  host_says=$("${host[@]}") || fail "native_host failed"
  java_says=$("${java[@]}") || fail "java failed"
  [ "$host_says" = "Hello, world" ] && [ "$java_says" = "$host_says" ] ||
    fail "the two do not print the same: [$host_says] [$java_says]"
  result=$("$native_build/bench/native_bench" "$pairs" "${host[@]}" -- "${java[@]}")
  native_ratio=$(sed -n 's/^median A\/B ratio \([0-9.]*\).*/\1/p' <<<"$result")
  say "   $result"
  say "     goal: at most 1.00: $(verdict "$native_ratio" 1.00)"
  say ""
}

if [ "${1:-}" = --windows ]; then
  windows_figures "$2" "$3"
  exit 0
fi

build=$(cd "$1" && pwd)
summary_dir=$(mktemp -d)
trap 'rm -rf "$summary_dir"' EXIT
say "Pellworth benchmarks on $(nproc) cores ($(uname -m)), $(wine --version 2>/dev/null || echo wine)"
for arch in win32 win64; do
  [ -f "$build/$arch/pellworth.exe" ] || fail "missing $build/$arch/pellworth.exe; build first (make bench builds everything)"
  say ""
  case $arch in win32) bits=32-bit ;; *) bits=64-bit ;; esac
  say "== The $bits launcher ($build/$arch/pellworth.exe), in a $bits Wine prefix"
  say ""
  bash "$source_dir/cmake/test-session.sh" "$build" "$arch" \
    bash "$source_dir/cmake/bench.sh" --windows "$build/$arch" "$summary_dir/$arch" ||
    fail "the $bits figures failed"
done
say ""
say "== The JNI hosting code, natively"
say ""
native_figure "$2"

figure() { sed -n "s/^$1 //p" "$summary_dir/$2"; }
say "Summary                                   32-bit                    64-bit"
printf '  %-40s%-26s%s\n' \
  "start-up -nosplash / minimal loader" "$(figure startup win32)" "$(figure startup win64)" \
  "start-up with splash / minimal loader" "$(figure splash win32)" "$(figure splash win64)" \
  "size of the stripped exe, bytes" "$(figure size win32)" "$(figure size win64)" \
  "imports" "$(figure size-imports win32)" "$(figure size-imports win64)" \
  "size of the console twin, bytes" "$(figure twin win32)" "$(figure twin win64)" \
  "its imports" "$(figure twin-imports win32)" "$(figure twin-imports win64)"
