#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz tree (built with PELLWORTH_FUZZ=ON).
#   cmake/fuzz.sh smoke FUZZ_DIR SECONDS TARGET [PE_TREE...]
#       a short run on the target's corpus, then its regression inputs
#       replayed (make check, one ctest test per target)
#   cmake/fuzz.sh run FUZZ_DIR SECONDS TARGET [PE_TREE...]
#       a campaign of SECONDS, under nice (FUZZ_WORKERS=N: N processes at once)
#   cmake/fuzz.sh all FUZZ_DIR SECONDS [PE_TREE...]
#       every target in turn, FUZZ_JOBS (default 1) at a time (make fuzz)
# Each run prints one line: the target, its executions, its corpus and the
# result. The corpus (FUZZ_DIR/corpus/TARGET) grows from the seeds that the
# build made (FUZZ_DIR/seeds/TARGET), the exes and DLLs of the Windows trees
# given (for the PE targets) and the regression inputs; a fault's input lands
# in FUZZ_DIR/artifacts/TARGET/, the run's output in FUZZ_DIR/logs/TARGET.log.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
mode=$1
fuzz=$(cd "$2" && pwd)
seconds=$3
shift 3

targets=($(awk '/^[a-z]/ { print $1 }' "$here/tests/fuzz/targets.txt"))

# The longest input worth trying: a whole small exe or jar for the readers of
# files, less for the readers of texts and headers.
max_len() {
  case $1 in
    # A launcher exe with the program of its changes, an icon among them.
    pe_file|zip_directory) echo 262144 ;;
    class_file|bitmap_layout|dpi_awareness|ico_reader) echo 65536 ;;
    # Each level of nesting indents every line below it: the text grows with
    # the square of the depth.
    json_writer) echo 2048 ;;
    # A few calls of the VM's vfprintf; a class path of a few dozen entries.
    vm_output|class_path_wildcards) echo 1024 ;;
    *) echo 8192 ;;
  esac
}

# The exes and DLLs of the Windows trees, up to 256 KiB each, as seeds.
pe_seeds() {
  local target=$1 out=$fuzz/seeds/$target-trees
  shift
  rm -rf "$out"
  mkdir -p "$out"
  for tree in "$@"; do
    [ -d "$tree" ] || continue
    find "$tree" -maxdepth 3 \( -name '*.exe' -o -name '*.dll' \) -size -257k -type f |
      sort | head -n 24 | while read -r file; do
        cp "$file" "$out/$(basename "$(dirname "$file")")-$(basename "$file")"
      done
  done
  echo "$out"
}

# The PE reader's: those exes and DLLs, each behind an empty program of
# resource changes; and the trees' launchers behind programs (none, a
# brand with the icon seed, a few resources).
pe_file_seeds() {
  local out=$fuzz/seeds/pe_file-trees images exes=()
  images=$(pe_seeds pe_file-images "$@")
  rm -rf "$out"
  mkdir -p "$out"
  for image in "$images"/*; do
    [ -f "$image" ] && { printf '\0\0'; cat "$image"; } >"$out/plain-$(basename "$image")"
  done
  rm -rf "$images"
  for tree in "$@"; do
    [ -d "$tree" ] || continue
    exes+=($(find "$tree" -maxdepth 1 -name 'pellworth*.exe' ! -name 'pellworth-*' -type f | sort))
  done
  [ ${#exes[@]} -gt 0 ] && python3 "$here/tests/fuzz/make_seeds.py" --pe-file "$out" \
    --icon "$fuzz/seeds/ico_reader/brand.ico" --exe "${exes[@]}"
  echo "$out"
}

run_target() {
  local how=$1 target=$2
  shift 2
  local binary=$fuzz/tests/fuzz/${target}_fuzz
  local corpus=$fuzz/corpus/$target artifacts=$fuzz/artifacts/$target log=$fuzz/logs/$target.log
  local regressions=$here/tests/fuzz/regressions/$target
  mkdir -p "$corpus" "$artifacts" "$fuzz/logs"
  local sources=("$fuzz/seeds/$target")
  case $target in
    pe_header) sources+=("$(pe_seeds "$target" "$@")") ;;
    pe_file) sources+=("$(pe_file_seeds "$@")") ;;
  esac
  [ -d "$regressions" ] && sources+=("$regressions")
  local runner=()
  [ "$how" = run ] && runner=(nice -n 10)
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024
    -max_len="$(max_len "$target")" -print_final_stats=1 -artifact_prefix="$artifacts/")
  [ -f "$here/tests/fuzz/dictionaries/$target.dict" ] &&
    options+=(-dict="$here/tests/fuzz/dictionaries/$target.dict")
  # A slow target's campaign can run in FUZZ_WORKERS processes at once on
  # its one corpus (libFuzzer's -jobs), each with a log of its own.
  local workers=1 code
  [ "$how" = run ] && workers=${FUZZ_WORKERS:-1}
  local worker_logs=$fuzz/logs/$target.workers
  rm -rf "$worker_logs"
  if [ "$workers" -gt 1 ]; then
    mkdir -p "$worker_logs"
    (cd "$worker_logs" && "${runner[@]}" "$binary" "${options[@]}" -jobs="$workers" \
      -workers="$workers" "$corpus" "${sources[@]}") >"$log" 2>&1
    code=$?
  else
    "${runner[@]}" "$binary" "${options[@]}" "$corpus" "${sources[@]}" >"$log" 2>&1
    code=$?
  fi
  local executions
  executions=$(cat "$log" $([ "$workers" -gt 1 ] && echo "$worker_logs"/fuzz-*.log) |
    sed -n 's/^stat::number_of_executed_units: *//p' | awk '{ s += $1 } END { if (NR) print s }')
  local inputs bytes
  inputs=$(find "$corpus" -type f | wc -l)
  bytes=$(find "$corpus" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  local result="no fault"
  if [ $code -ne 0 ]; then
    result="FAULT (status $code; input in $artifacts, output in $log)"
  fi
  # Every kept input of a mended fault, once each.
  if [ $code -eq 0 ] && [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    if ! "$binary" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 "$regressions"/* \
        >>"$log" 2>&1; then
      code=1
      result="FAULT replaying $regressions (output in $log)"
    else
      result="$result; $(ls "$regressions" | wc -l) regression inputs replayed"
    fi
  fi
  printf '%s: %s executions in %s s, corpus %s inputs (%s bytes), %s\n' "$target" \
    "${executions:-?}" "$seconds" "$inputs" "$bytes" "$result"
  return $code
}

case $mode in
  smoke|run)
    run_target "$mode" "$@"
    ;;
  all)
    jobs_at_once=${FUZZ_JOBS:-1}
    failed=0
    running=0
    for target in "${targets[@]}"; do
      run_target run "$target" "$@" &
      running=$((running + 1))
      if [ "$running" -ge "$jobs_at_once" ]; then
        wait -n || failed=1
        running=$((running - 1))
      fi
    done
    while [ "$running" -gt 0 ]; do
      wait -n || failed=1
      running=$((running - 1))
    done
    exit $failed
    ;;
  *)
    echo "usage: $0 smoke|run|all FUZZ_DIR SECONDS [TARGET] [PE_TREE...]" >&2
    exit 2
    ;;
esac
