#!/usr/bin/env bash
# Runs the tests of the trees at the same time: the native tree, the fuzz
# tree, and each Windows tree in a test session of its own (its own Wine prefix, its
# own display). Each tree's output goes to a file of its own,
# BUILD_DIR/check-TREE.log, and is shown whole when that tree is done; the
# end gives each tree's result and CTest's own summary lines.
# Within a tree the tests run side by side too, each Windows test in one of
# the tree's sessions (test-session.sh sessions=N, one test to a session at a
# time; tests labelled "native" need none): JOBS/2 sessions a tree, at
# least 2 and at most 6 (PELLWORTH_SESSIONS_PER_TREE sets another number).
#   cmake/check.sh BUILD_DIR NATIVE_BUILD_DIR FUZZ_BUILD_DIR [WINDOWS_TREE...]
# Exits with 1 when any tree failed; every tree runs to its end regardless.
set -u
build=$1
native=$2
fuzz=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)

declare -A pid_tree=() started=() status=()
trees=()

run() {
  local tree=$1
  shift
  local log="$build/check-$tree.log"
  # Its own process group, so that an interrupt ends the whole tree.
  setsid "$@" </dev/null >"$log" 2>&1 &
  pid_tree[$!]=$tree
  started[$tree]=$SECONDS
  trees+=("$tree")
  printf 'check: %s started, output in %s\n' "$tree" "$log"
}

stop() {
  for pid in "${!pid_tree[@]}"; do kill -TERM -- "-$pid" 2>/dev/null; done
  wait
  exit 130
}
trap stop INT TERM

jobs=${JOBS:-$(nproc)}
sessions=${PELLWORTH_SESSIONS_PER_TREE:-}
if [ -z "$sessions" ]; then
  sessions=$((jobs / 2))
  [ "$sessions" -ge 2 ] || sessions=2
  [ "$sessions" -le 6 ] || sessions=6
fi

mkdir -p "$build"
run native ctest --test-dir "$native" --output-on-failure -j 3
run fuzz ctest --test-dir "$fuzz" --output-on-failure -j 3
for arch in "$@"; do
  # Two more jobs than sessions, for the tests that need none.
  # shellcheck disable=SC2016
  run "$arch" bash "$here/test-session.sh" "$build" "$arch" "sessions=$sessions" \
    bash -c 'exec ctest --test-dir "$1" --output-on-failure -j "$2" \
      --resource-spec-file "$PELLWORTH_SESSIONS/resources.json"' \
    ctest "$build/$arch" $((sessions + 2))
done
printf 'check: %d sessions for each Windows tree\n' "$sessions"

# Each tree's output as it ends, the first to end first.
while [ ${#pid_tree[@]} -gt 0 ]; do
  done_pid=""
  wait -n -p done_pid "${!pid_tree[@]}"
  code=$?
  tree=${pid_tree[$done_pid]}
  unset "pid_tree[$done_pid]"
  status[$tree]=$code
  printf '\n===== %s: %s after %d s (%s) =====\n' "$tree" \
    "$([ "$code" -eq 0 ] && echo passed || echo "FAILED, status $code")" \
    $((SECONDS - started[$tree])) "$build/check-$tree.log"
  cat "$build/check-$tree.log"
done

failed=0
printf '\n===== make check: the trees =====\n'
for tree in "${trees[@]}"; do
  printf '%s: %s\n' "$tree" "$([ "${status[$tree]}" -eq 0 ] && echo passed || echo FAILED)"
  grep -E '^([0-9]+% tests passed|Total Test time)' "$build/check-$tree.log" | sed 's/^/  /'
  [ "${status[$tree]}" -eq 0 ] || failed=1
done
exit $failed
