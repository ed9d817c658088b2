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

# The sources that each target reads with.
sources_of() {
  case $1 in
    bitmap_layout) echo splash/bitmap_layout.cpp ;;
    splash_scale) echo splash/splash_scale.cpp ;;
    release_file) echo common/release_file.cpp ;;
    pe_header) echo common/pe_header.cpp ;;
    setting_expansion) echo common/setting_expansion.cpp ;;
    argument_split) echo common/argument_split.cpp ;;
    java_version) echo common/java_version.cpp runtime/version_requirement.cpp ;;
    zip_directory) echo check/zip_directory.cpp ;;
    class_file) echo check/class_file.cpp ;;
    pe_image) echo check/pe_image.cpp ;;
    dpi_awareness) echo check/dpi_awareness.cpp ;;
    text_encoding) echo check/text_encoding.cpp ;;
    json_writer) echo check/json_writer.cpp ;;
    java_options) echo config/java_options.cpp ;;
    class_path_wildcards) echo config/class_path_wildcards.cpp ;;
    vm_output) echo vm/vm_output.cpp check/report_vm_start.cpp check/message_lines.cpp ;;
    ico_reader) echo brand/icon_file.cpp ;;
    resource_writer) echo brand/resource_tree.cpp brand/launcher_image.cpp ;;
  esac
}

for target in bitmap_layout splash_scale release_file pe_header setting_expansion argument_split \
    java_version zip_directory class_file pe_image dpi_awareness text_encoding json_writer \
    java_options class_path_wildcards vm_output ico_reader resource_writer; do
  binary=$coverage/tests/fuzz/${target}_fuzz
  profile=$coverage/profiles/$target
  rm -rf "$profile"
  mkdir -p "$profile"
  LLVM_PROFILE_FILE="$profile/%p.profraw" "$binary" -runs=0 "$fuzz/corpus/$target" \
    >/dev/null 2>&1 || true
  llvm-profdata-16 merge -sparse "$profile"/*.profraw -o "$profile/merged.profdata"
  # llvm-cov names the sources below their common folder, which is not
  # always the source tree's: a reader's file is found by the end of its name.
  wanted=" $(sources_of "$target") "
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
