#!/usr/bin/env bash
# Runs the steps of `make test` side by side, each to its end even when another failed, so one
# failure does not hide the state of the others. The steps are independent build folders; run one
# after another, the machine waited on one step's serial parts (generating a voice pack, the
# Windows tests under Wine, compressing the package) with a core idle. Each step's output is shown
# as it comes, its lines led by the step's name, and kept whole in LOG_FOLDER/STEP.log. At the end
# come each step's wall time and the processor time of its processes, and, on the last lines,
# every failed step with the tests that failed in it.
#   scripts/test-steps.sh LOG_FOLDER STEP...      (MAKE names the make to run the steps with)
set -uo pipefail
logs=$1
shift
mkdir -p "$logs"

# The names of what failed in a step's log: the GoogleTest cases, the CTest entries that ended
# without one (a crash, a time-out), the fuzz targets with findings; else the compiler's or
# linker's first errors (a build that broke); else the log's last line.
failed_tests() {
  local log=$1 names
  names=$( {
    sed -n 's/^\[  FAILED  \] \([A-Za-z_][A-Za-z0-9_/.]*\).*/\1/p' "$log"
    sed -n 's/^[[:space:]]*[0-9][0-9]* - \([^ ]*\) (\(.*\))$/\1 (\2)/p' "$log"
    awk '/ executions / && $(NF - 1) + 0 > 0 { print "fuzz target " $1 ": " $(NF - 1) " finding(s)" }' "$log"
  } | awk '!seen[$0]++' | head -n 20)
  [ -n "$names" ] || names=$(grep -E ': (fatal )?error: |undefined reference to ' "$log" | awk '!seen[$0]++' | head -n 5)
  [ -n "$names" ] || names=$(grep -v '^[[:space:]]*$' "$log" | grep -v '^make\(\[[0-9]*\]\)\?: \*\*\*' | tail -n 1)
  [ -n "$names" ] || names=$(grep -v '^[[:space:]]*$' "$log" | tail -n 1)
  printf '%s\n' "$names"
}

# One step, its output led by its name, at NICENESS; leaves "STATUS WALL USER SYSTEM" in
# LOG_FOLDER/.STEP.time.
run_step() {
  local step=$1 niceness=$2 log=$logs/$1.log outcome TIMEFORMAT='%R %U %S'
  # A step that cannot be put lower still runs, at the priority it has.
  renice -n "$niceness" -p $BASHPID >/dev/null 2>&1 || true
  # The step's exit status, then the time's report; the step's own output goes on to fd 3.
  outcome=$( {
    time {
      "${MAKE:-make}" --no-print-directory "$step" 2>&1 | tee "$log" | sed -u "s/^/$step: /" >&3
      echo "${PIPESTATUS[0]}"
    }
  } 2>&1 )
  echo $outcome >"$logs/.$step.time"   # unquoted: the two lines joined into one
}

# The first step is the longest (the Linux build with its tests and the voice packs): the others
# run a little below it, so they take the processor time it leaves rather than stretch it.
run_start=$SECONDS
niceness=0
for step in "$@"; do
  echo "=== make test: $step started"
  run_step "$step" "$niceness" 3>&1 &
  niceness=5
done
wait

declare -a table=() failed=()
for step in "$@"; do
  read -r status wall user system <"$logs/.$step.time"
  rm -f "$logs/.$step.time"
  verdict=passed
  if [ "$status" -ne 0 ]; then
    verdict=FAILED
    failed+=("$step")
  fi
  table+=("$(awk -v s="$step" -v w="$wall" -v u="$user" -v y="$system" -v v="$verdict" \
    'BEGIN { printf "  %-14s %6.0f s wall %7.0f s CPU  %s", s, w, u + y, v }')")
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
