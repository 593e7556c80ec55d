#!/usr/bin/env bash
# Runs every libFuzzer program of a fuzz build for a set time each and prints the executions per
# target. Each starts from its seed corpus and the inputs that found faults before (fuzz/corpus,
# fuzz/regressions); what it learns stays in the build folder. An input that finds a fault is
# copied into fuzz/regressions/<target>/, so that it stays with the project and `make test`
# replays it, and the run fails.
#   scripts/run-fuzzers.sh BUILD_FOLDER SECONDS_EACH
set -uo pipefail
build=$1
seconds=$2
cd "$(dirname "$0")/.."

# One target for its time; leaves its summary line in fuzz-work/TARGET.summary and fails when it
# crashed or found something.
fuzz_one() {
  local program=$1 target=${1##*/fuzz_}
  local work="$build/fuzz-work/$target" findings="$build/fuzz-findings/$target"
  local log="$build/fuzz-work/$target.log" status runs found
  # Findings of an earlier run are in fuzz/regressions already.
  rm -rf "$findings"
  mkdir -p "$work" "$findings" "fuzz/corpus/$target" "fuzz/regressions/$target"
  "$program" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$findings/" "$work" "fuzz/corpus/$target" "fuzz/regressions/$target" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(find "$findings" -type f | wc -l)
  printf '%-20s %12s executions  %d finding(s)\n' "$target" "${runs:-?}" "$found" >"$work.summary"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    cp "$findings"/* "fuzz/regressions/$target/" 2>/dev/null
    tail -30 "$log" >&2
    return 1
  fi
}

# Each target is one process on one core: as many run at once as there are cores.
jobs=$(nproc)
failed=0
programs=("$build"/fuzz/fuzz_*)
[ -x "${programs[0]}" ] || { echo "run-fuzzers: no fuzz programs in $build/fuzz" >&2; exit 2; }
mkdir -p "$build/fuzz-work"
running=0
for program in "${programs[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz_one "$program" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
for program in "${programs[@]}"; do
  cat "$build/fuzz-work/${program##*/fuzz_}.summary"
done
exit $failed
