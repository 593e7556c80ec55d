#!/usr/bin/env bash
# Runs the steps of `make test` one after another, each to its end even when an earlier one
# failed, so one failure does not hide the state of the others. Each step's output is shown and
# kept in LOG_FOLDER/STEP.log. At the end come each step's wall time and the processor time of its
# processes, and, on the last lines, every failed step with the tests that failed in it.
#   scripts/test-steps.sh LOG_FOLDER STEP...      (MAKE names the make to run the steps with)
set -uo pipefail
logs=$1
shift
mkdir -p "$logs"

# Processor time so far of this shell's waited-for children, in seconds, into CHILDREN_CPU.
# `times` must run in this shell itself: in a command substitution it would report the
# subshell's children, which are none.
children_cpu() {
  local file=$logs/.times
  times >"$file"
  CHILDREN_CPU=$(awk 'NR == 2 { for (i = 1; i <= NF; i++) { split($i, p, "m"); sub("s", "", p[2]); t += p[1] * 60 + p[2] } }
       END { printf "%.0f", t }' "$file")
  rm -f "$file"
}

# The names of what failed in a step's log: the GoogleTest cases, the CTest entries that ended
# without one (a crash, a time-out), the fuzz targets with findings; else the log's last line.
failed_tests() {
  local log=$1 names
  names=$( {
    sed -n 's/^\[  FAILED  \] \([A-Za-z_][A-Za-z0-9_/.]*\).*/\1/p' "$log"
    sed -n 's/^[[:space:]]*[0-9][0-9]* - \([^ ]*\) (\(.*\))$/\1 (\2)/p' "$log"
    awk '/ executions / && $(NF - 1) + 0 > 0 { print "fuzz target " $1 ": " $(NF - 1) " finding(s)" }' "$log"
  } | awk '!seen[$0]++' | head -n 20)
  [ -n "$names" ] || names=$(grep -v '^[[:space:]]*$' "$log" | grep -v '^make\(\[[0-9]*\]\)\?: \*\*\*' | tail -n 1)
  [ -n "$names" ] || names=$(grep -v '^[[:space:]]*$' "$log" | tail -n 1)
  printf '%s\n' "$names"
}

declare -a table=() failed=()
run_start=$SECONDS
for step in "$@"; do
  log=$logs/$step.log
  echo "=== make test: $step"
  children_cpu
  cpu_before=$CHILDREN_CPU
  start=$SECONDS
  "${MAKE:-make}" --no-print-directory "$step" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  wall=$((SECONDS - start))
  children_cpu
  cpu=$((CHILDREN_CPU - cpu_before))
  verdict=passed
  if [ "$status" -ne 0 ]; then
    verdict=FAILED
    failed+=("$step")
  fi
  table+=("$(printf '  %-14s %6d s wall %7d s CPU  %s' "$step" "$wall" "$cpu" "$verdict")")
done

echo
echo "make test: step times (logs in $logs/)"
printf '%s\n' "${table[@]}"
printf '  %-14s %6d s wall\n' total $((SECONDS - run_start))
[ ${#failed[@]} -eq 0 ] && { echo "make test: all ${#table[@]} steps passed"; exit 0; }
for step in "${failed[@]}"; do
  echo "make test: step $step FAILED:"
  failed_tests "$logs/$step.log" | sed 's/^/  /'
done
exit 1
