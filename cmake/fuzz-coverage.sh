#!/usr/bin/env bash
# Line coverage of each reader by its fuzz target's corpus (after a campaign):
# the targets built once more with clang's coverage mapping in COVERAGE_DIR,
# each run once over FUZZ_DIR/corpus/TARGET, then llvm-cov's report of the
# reader's own source files.
#   cmake/fuzz-coverage.sh FUZZ_DIR COVERAGE_DIR
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
fuzz=$(cd "$1" && pwd)
coverage=$(mkdir -p "$2" && cd "$2" && pwd)
cmake -S "$here" -B "$coverage" -DCMAKE_BUILD_TYPE=Debug -DPELLWORTH_FUZZ=ON \
  -DPELLWORTH_FUZZ_COVERAGE=ON -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
cmake --build "$coverage" -j "${JOBS:-4}" >/dev/null

# Each target with the sources it reads with (tests/fuzz/targets.txt).
grep '^[a-z]' "$here/tests/fuzz/targets.txt" | while read -r target sources; do
  binary=$coverage/tests/fuzz/${target}_fuzz
  profile=$coverage/profiles/$target
  rm -rf "$profile"
  mkdir -p "$profile"
  LLVM_PROFILE_FILE="$profile/%p.profraw" "$binary" -runs=0 "$fuzz/corpus/$target" </dev/null \
    >/dev/null 2>&1 || true
  llvm-profdata-16 merge -sparse "$profile"/*.profraw -o "$profile/merged.profdata"
  # llvm-cov names the sources below their common folder, which is not
  # always the source tree's: a reader's file is found by the end of its name.
  wanted=" $sources "
  llvm-cov-16 report "$binary" -instr-profile="$profile/merged.profdata" |
    awk -v target="$target" -v wanted="$wanted" '
      $1 ~ /\.cpp$/ {
        for (i = 1; i <= split(wanted, names, " "); ++i) {
          n = names[i]
          if ($1 == n || (length($1) > length(n) &&
                          substr($1, length($1) - length(n)) == "/" n))
            printf "%s: %s lines %s, %s of %s lines not run\n", target, n, $10, $9, $8
        }
      }'
done
