#!/usr/bin/env bash
# Measures both launchers against their goals and prints each figure as a
# ratio next to what it compares: for each architecture under Wine, in a test
# session of that architecture (start-up, the splash's first paint, the
# search for installed runtimes, size and imports, settings reads) and in one
# at 144 DPI (the first paint on a scaled screen), then the JNI hosting code
# against the real JVM, natively; a summary of both launchers ends it.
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
median_of() { sed -n 's/^median A\/B ratio \([0-9.]*\).*/\1/p' <<<"$1"; }
# A timed comparison and its summary line: timed KEY GOAL LABEL DIR "A" "B".
timed() {
  local key=$1 goal=$2 label=$3 result ratio
  result=$(PELLWORTH_DOUBLE_BENCHMARK=1 wine_run "$timer" "$pairs" "$4" "$5" "$6")
  ratio=$(median_of "$result")
  say "   $label $result"
  if [ -n "$goal" ]; then
    say "     goal: at most $goal: $(verdict "$ratio" "$goal")"
    echo "$key $ratio ($(verdict "$ratio" "$goal"))" >>"$summary"
  else
    echo "$key $ratio" >>"$summary"
  fi
}

# The splash's first paint: the launcher's bench build (first_paint_main.cpp),
# which ends when the first WM_PAINT has drawn the bitmap (A), against the
# floor that only starts up, reads the one setting and shows the same bitmap
# with the same code (B), in an application folder of its own.
#   first_paint_figure WIN_BUILD SUMMARY_FILE DPI [2x]
first_paint_figure() {
  local win_build=$1 dpi=$3 doubled=${4:-} folder paint_w label key
  summary=$2
  timer="$win_build/bench/startup_bench.exe"
  folder="$win_build/bench-paint-dpi$dpi$doubled"
  for f in "$win_build/bench/first_paint_launcher.exe" "$win_build/bench/first_paint_floor.exe" "$timer"; do
    [ -f "$f" ] || fail "missing $f; build first (make bench builds everything)"
  done
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$win_build/bench/first_paint_launcher.exe" "$folder/paint.exe"
  python3 "$source_dir/tests/end_to_end/sample/make_splash.py" "$folder/splash.bmp" "Tool" "Starting..."
  if [ -n "$doubled" ]; then
    python3 "$source_dir/bench/doubled_bitmap.py" "$folder/splash.bmp" "$folder/splash@2x.bmp"
  fi
  typical_settings >"$folder/paint.ini"
  paint_w=$(windows_path "$folder")
  label="at $dpi DPI:"
  key=paint$dpi$doubled
  [ -z "$doubled" ] || label="at $dpi DPI, with splash@2x.bmp:"
  [ "$dpi" = 96 ] || [ -n "$doubled" ] || label="at $dpi DPI, without @2x:"
  timed "$key" 1.05 "$(printf '%-32s' "$label")" "$paint_w" "\"$paint_w\\paint.exe\"" \
    "\"$(windows_path "$win_build/bench/first_paint_floor.exe")\" $paint_w\\paint.ini"
  rm -rf "$folder"
}

# The search figure, inside windows_figures (its stage, launcher and double):
# the application without jre\, its runtimes elsewhere, found through the
# installer keys and PATH; then the search's calls counted (search_calls.exe).
search_figure() {
  local search="$win_build/bench-search" search_w keys arch_line home17 home21 folders k calls log
  rm -rf "$search"
  mkdir -p "$search/app/lib"
  cp "$launcher" "$search/app/tool.exe"
  typical_settings >"$search/app/tool.ini"
  case $(python3 "$source_dir/cmake/pe_machine.py" "$launcher") in
    win64) arch_line='OS_ARCH="x86_64"' ;;
    *) arch_line='OS_ARCH="x86"' ;;
  esac
  # Two JDKs as the Temurin installer lays them out, and a folder that holds
  # only java.exe (as Oracle's javapath does).
  for version in 17.0.13 21.0.5; do
    home="$search/Eclipse Adoptium/jdk-$version-hotspot"
    mkdir -p "$home/bin/server"
    cp "$double" "$home/bin/server/jvm.dll"
    : >"$home/bin/java.dll"
    : >"$home/bin/java.exe"
    printf 'IMPLEMENTOR="Eclipse Adoptium"\nJAVA_VERSION="%s"\n%s\n' "$version" "$arch_line" >"$home/release"
  done
  mkdir -p "$search/javapath/bin"
  : >"$search/javapath/bin/java.exe"
  search_w=$(windows_path "$search")
  home17="$search_w\\Eclipse Adoptium\\jdk-17.0.13-hotspot"
  home21="$search_w\\Eclipse Adoptium\\jdk-21.0.5-hotspot"
  # PATH: 37 folders of other tools, then the three with java.exe.
  folders=""
  for k in $(seq -w 1 37); do
    mkdir -p "$search/tools/tool$k/bin"
    folders="$folders$search_w\\tools\\tool$k\\bin;"
  done
  folders="$folders$search_w\\javapath\\bin;$home17\\bin;$home21\\bin"
  keys="$search/keys.reg"
  {
    printf 'REGEDIT4\r\n\r\n'
    for entry in "17.0.13.11:$home17" "21.0.5.11:$home21"; do
      printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Eclipse Adoptium\\JDK\\%s\\hotspot\\MSI]\r\n' "${entry%%:*}"
      printf '"Path"="%s"\r\n\r\n' "$(sed 's/\\/\\\\/g' <<<"${entry#*:}")"
    done
  } >"$keys"
  printf 'REGEDIT4\r\n\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Eclipse Adoptium]\r\n' >"$search/remove.reg"
  wine_run regedit /S "$(windows_path "$keys")" || fail "the installer keys could not be written"
  # The keys go again whatever happens: the prefix is the tests' too.
  trap "wine_run regedit /S $(printf %q "$(windows_path "$search/remove.reg")") >/dev/null 2>&1;
    rm -rf $(printf %q "$search")" EXIT

  # The launch must take the Java 21 runtime through the search. No
  # JAVA_HOME, the 40 folders before the system's on PATH.
  (
    unset JAVA_HOME
    export WINEPATH=$folders
    log="$search/loaded.log"
    (cd "$search/app" && PELLWORTH_DOUBLE_BENCHMARK=1 PELLWORTH_DOUBLE_LOG="$(windows_path "$log")" \
      wine_run "$search/app/tool.exe" -nosplash) || fail "the launch through the search failed"
    grep -q '^loaded .*jdk-21\.0\.5-hotspot' "$log" ||
      fail "the launch through the search did not take the Java 21 runtime: $(cat "$log")"
    timed search 1.05 "through the search:" "$search_w\\app" "\"$search_w\\app\\tool.exe\" -nosplash" \
      "$tool -nosplash"
    wine_run "$win_build/bench/search_calls.exe" "$home21" >"$search/calls.txt" ||
      fail "search_calls did not find the Java 21 runtime: $(cat "$search/calls.txt")"
  ) || exit 1
  cat "$search/calls.txt"
  calls=$(sed -n 's/.*: \([0-9]*\) registry calls and \([0-9]*\) file system calls/\1 registry, \2 file system/p' \
    "$search/calls.txt")
  echo "search-calls $calls" >>"$summary"
}

# The settings file of a typical application, with CR LF line ends.
typical_settings() {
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
    'Splash Screen Shadow=true'
}
class_path='lib\app.jar;lib\util.jar'
vm_parameters='-Xmx256m -Dapp.mode=full'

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
  typical_settings >"$stage/tool.ini"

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
  timed startup 1.05 "without splash (-nosplash):" "$stage_w" "$tool -nosplash" "$minimal"
  timed splash "" "with the splash shown:     " "$stage_w" "$tool" "$minimal"
  say "   (both pass the VM the same $option_count options, checked in the double's log)"
  say "   Where the difference lies: the minimal loader plus the platform start-up that"
  say "   the launcher must do first (COM apartment-threaded, common controls 6) (A)"
  say "   against the minimal loader (B), and pellworth.exe -nosplash (A) against it (B):"
  timed platform "" "platform start-up alone:   " "$stage_w" "$with_start_up" "$minimal"
  timed own "" "the launcher's own work:   " "$stage_w" "$tool -nosplash" "$with_start_up"
  say ""

  say "2. The splash's first paint: from process start until the first WM_PAINT has"
  say "   drawn the bitmap, the launcher (A) against the floor that starts up as the"
  say "   launcher must, reads the one setting and shows the same bitmap the same way (B)"
  say "   (the figures at 144 DPI follow the other figures):"
  first_paint_figure "$win_build" "$summary" 96
  say ""

  say "3. The search for installed runtimes: a launch that finds its runtime through"
  say "   the search (A), with the installer keys of two Temurin JDKs and a PATH of 40"
  say "   folders (three holding java.exe, one of them the runtime taken), against the"
  say "   same launch with a private runtime (B), both -nosplash:"
  search_figure
  say ""

  say "4. Size of the stripped pellworth.exe and of its console twin pellworthc.exe,"
  say "   each against the budget of 64 KiB (65536 bytes):"
  case $(python3 "$source_dir/cmake/pe_machine.py" "$launcher") in
    win64) objdump=x86_64-w64-mingw32-objdump ;;
    *) objdump=i686-w64-mingw32-objdump ;;
  esac
  # KnownDLLs, which the loader takes from System32 whatever the search;
  # comctl32 is loaded once the search is limited, so it is not among them.
  system_dlls=' advapi32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll user32.dll '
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
      say "     only KnownDLLs: goal met"
      echo "$kind-imports KnownDLLs only" >>"$summary"
    else
      say "     NOT ONLY KNOWNDLLS:$others"
      echo "$kind-imports NOT ONLY KNOWNDLLS" >>"$summary"
    fi
    echo "$kind $bytes ($size_ratio of 64 KiB)" >>"$summary"
  done
  say ""

  say "5. Settings reads: GetPrivateProfileStringA calls, against the bound of a buffer"
  say "   that doubles from 256 bytes:"
  reads_dir=$(mktemp -d "$win_build/bench-reads.XXXXXX")
  wine_run "$reads" "$(windows_path "$reads_dir")" || say "   (a count differs from its bound)"
  rm -rf "$reads_dir"
}

# The JNI hosting code against the real JVM, natively.
#   native_figure NATIVE_BUILD_DIR
native_figure() {
  native_build=$(cd "$1" && pwd)
  say "6. The real JVM (OpenJDK 17, native): a hello-world main run by our JNI hosting"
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
  native_summary="$native_ratio ($(verdict "$native_ratio" 1.00))"
  say ""
}

if [ "${1:-}" = --windows ]; then
  windows_figures "$2" "$3"
  exit 0
fi
# The first paint at 144 DPI, inside a session of that DPI.
#   cmake/bench.sh --first-paint WIN_BUILD_DIR SUMMARY_FILE
if [ "${1:-}" = --first-paint ]; then
  say "2. (continued) The splash's first paint at 144 DPI (150 %), the launcher (A)"
  say "   against the floor (B): the bitmap stretched to 1.5 times its size, and a"
  say "   splash@2x.bmp of twice the size shown at three quarters of its own:"
  first_paint_figure "$(cd "$2" && pwd)" "$3" 144
  first_paint_figure "$(cd "$2" && pwd)" "$3" 144 2x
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
  say ""
  bash "$source_dir/cmake/test-session.sh" "$build" "$arch" dpi=144 \
    bash "$source_dir/cmake/bench.sh" --first-paint "$build/$arch" "$summary_dir/$arch" ||
    fail "the $bits figures at 144 DPI failed"
done
# The ARM64 launcher runs here only under emulation: its size alone, beside
# the others'.
arm64_size=""
if [ -f "$build/arm64/pellworth.exe" ]; then
  for exe in pellworth pellworthc; do
    bytes=$(stat -c %s "$build/arm64/$exe.exe")
    imports=$(llvm-objdump-16 -p "$build/arm64/$exe.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '\n' ' ')
    arm64_size="$arm64_size  $exe.exe $bytes bytes ($(awk -v b="$bytes" 'BEGIN { printf "%.3f", b / 65536 }') of 64 KiB), imports: $imports
"
  done
else
  fail "missing $build/arm64/pellworth.exe; build first (make bench builds everything)"
fi
say ""
say "== The JNI hosting code, natively"
say ""
native_figure "$2"

figure() { sed -n "s/^$1 //p" "$summary_dir/$2"; }
say "Summary (goal in brackets)                       32-bit                        64-bit"
printf '  %-47s%-30s%s\n' \
  "start-up -nosplash / minimal loader [1.05]" "$(figure startup win32)" "$(figure startup win64)" \
  "start-up with splash / minimal loader" "$(figure splash win32)" "$(figure splash win64)" \
  "platform start-up / minimal loader" "$(figure platform win32)" "$(figure platform win64)" \
  "start-up -nosplash / that floor" "$(figure own win32)" "$(figure own win64)" \
  "first paint / its floor, 96 DPI [1.05]" "$(figure paint96 win32)" "$(figure paint96 win64)" \
  "first paint / its floor, 144 DPI [1.05]" "$(figure paint144 win32)" "$(figure paint144 win64)" \
  "first paint / its floor, 144 DPI, @2x [1.05]" "$(figure paint1442x win32)" "$(figure paint1442x win64)" \
  "search / private runtime [1.05]" "$(figure search win32)" "$(figure search win64)" \
  "the search's calls" "$(figure search-calls win32)" "$(figure search-calls win64)" \
  "size of the stripped exe, bytes [64 KiB]" "$(figure size win32)" "$(figure size win64)" \
  "imports" "$(figure size-imports win32)" "$(figure size-imports win64)" \
  "size of the console twin, bytes [64 KiB]" "$(figure twin win32)" "$(figure twin win64)" \
  "its imports" "$(figure twin-imports win32)" "$(figure twin-imports win64)"
say "  real JVM, our hosting code / java [1.00]: $native_summary"
say "ARM64 (sizes only; its start-up is not measured under emulation):"
printf '%s' "$arm64_size"
say "make bench took $SECONDS s"
