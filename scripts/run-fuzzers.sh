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

failed=0
summary=""
for program in "$build"/fuzz/fuzz_*; do
  target=${program##*/fuzz_}
  work="$build/fuzz-work/$target"
  findings="$build/fuzz-findings/$target"
  # Findings of an earlier run are in fuzz/regressions already.
  rm -rf "$findings"
  mkdir -p "$work" "$findings" "fuzz/corpus/$target" "fuzz/regressions/$target"
  log="$build/fuzz-work/$target.log"
  "$program" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$findings/" "$work" "fuzz/corpus/$target" "fuzz/regressions/$target" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(find "$findings" -type f | wc -l)
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=1
    cp "$findings"/* "fuzz/regressions/$target/" 2>/dev/null
    tail -30 "$log" >&2
  fi
  summary+=$(printf '%-20s %12s executions  %d finding(s)' "$target" "${runs:-?}" "$found")$'\n'
done
[ -n "$summary" ] || { echo "run-fuzzers: no fuzz programs in $build/fuzz" >&2; exit 2; }
printf '%s' "$summary"
exit $failed
