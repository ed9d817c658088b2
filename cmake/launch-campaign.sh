#!/usr/bin/env bash
# The campaign of whole launches under Wine, for one architecture: settings
# files and splash bitmaps mutated from real ones, LAUNCHES launches of the
# real launcher (each also put to pellworth-check, which must have predicted
# it), in WORKERS sessions at a time, each with a Wine prefix and a display of
# its own under BUILD_DIR/campaign-ARCH-N. Not part of make check.
#   cmake/launch-campaign.sh BUILD_DIR win32|win64 LAUNCHES [WORKERS] [SEED]
# The inputs of a launch that failed a check land in BUILD_DIR/campaign-ARCH-N/faults.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
arch=$2
launches=$3
workers=${4:-1}
seed=${5:-1}
cmake --build "$build/$arch" --target launch_campaign >/dev/null || exit 1
per_worker=$(((launches + workers - 1) / workers))
pids=()
for n in $(seq 1 "$workers"); do
  session=$build/campaign-$arch-$n
  mkdir -p "$session/faults"
  faults="Z:$(printf '%s' "$session/faults" | tr / '\\')"
  PELLWORTH_CAMPAIGN_LAUNCHES=$per_worker PELLWORTH_CAMPAIGN_SEED=$((seed * 100 + n)) \
    PELLWORTH_CAMPAIGN_FAULTS=$faults PW_WINE_TIMEOUT=7200 \
    timeout 7200 bash "$here/test-session.sh" "$session" "$arch" \
    "$here/wine-run.sh" "$build/$arch/tests/hardening/launch_campaign.exe" \
    >"$session/campaign.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for n in $(seq 1 "$workers"); do
  session=$build/campaign-$arch-$n
  grep -h '^campaign:' "$session/campaign.log" | sed "s/^/$arch worker $n: /"
  grep -h '^\[  \(PASSED\|FAILED\) \]' "$session/campaign.log" | sed "s/^/$arch worker $n: /"
done
exit $status
