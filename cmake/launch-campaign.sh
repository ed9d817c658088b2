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
# The workers' counts added up.
for n in $(seq 1 "$workers"); do grep -h '^campaign:' "$build/campaign-$arch-$n/campaign.log"; done |
  awk -v arch="$arch" '{
      gsub(/[(),;:]/, " "); n = split($0, w, " ")
      for (i = 1; i <= n; ++i) if (w[i] ~ /^[0-9]+$/ && w[i-1] != "seed") v[++k] = w[i]
      for (j = 1; j <= k; ++j) sum[j] += v[j]
      k = 0; count = j - 1
    } END {
      printf "%s all workers: %d launches: %d reached main, %d told a failure, %d ended silently; " \
        "%d failed a check (%d hung, %d crashed, %d not as predicted, %d other)\n", arch,
        sum[1], sum[2], sum[3], sum[4], sum[5], sum[6], sum[7], sum[8], sum[9]
    }'
exit $status
