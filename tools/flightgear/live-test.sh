#!/usr/bin/env bash
# The live test with FlightGear (make test-flightgear): FlightGear flies a scripted takeoff from
# PHNL 08L and an ILS approach to it under its autopilot (tests/flightgear/pilot), on a virtual
# display with nothing drawn, streaming to the bridge (crewcall-sim --flightgear). Each stream is
# recorded, replayed through the bridge into crewcall-replay, and the crew's callouts are checked
# in flight order. Prints the start time, the CPU FlightGear took and the callouts heard.
#   tools/flightgear/live-test.sh BUILD
# Skipped (exit 0 with a note) when FlightGear is not installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source="$(cd "$here/../.." && pwd)"
build="$(cd "${1:?usage: live-test.sh BUILD}" && pwd)"
fgfs="${FGFS:-$(command -v fgfs || echo /usr/games/fgfs)}"
[ -x "$fgfs" ] || { echo "live-test: FlightGear is not installed; skipped"; exit 0; }

work="$(mktemp -d)"
pids=()
stop() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap stop EXIT

# A display of our own: Xvfb picks a free number and writes it to the pipe.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 display <&"$displayfd"
export DISPLAY=":$display" ALSOFT_DRIVERS=null

port=$((20000 + RANDOM % 20000))
export XDG_RUNTIME_DIR="$work/runtime"   # the bridge's module, private to this test
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# The callouts that must come, in this order, among all that are said.
takeoff_calls=(lights_on.wav flaps_trans_down.wav capt_takeoff.wav H100.wav H200.wav flaps_trans_up.wav flaps_up.wav)
approach_calls=(outer_mkr.wav H1000.wav H500.wav H400.wav H300.wav H200.wav H100.wav H50.wav H10.wav landing.wav)

# Whether every word of $2 comes in file $1, in order.
in_order() {
  local file="$1"; shift
  awk -v want="$*" 'BEGIN { n = split(want, w, " "); i = 1 } i <= n && $0 == w[i] { i++ } END { exit i <= n }' "$file"
}

# Shift+C typed into FlightGear's window once the simulation runs (the stream flows from the start
# of loading, and a key pressed before the companion has claimed it is lost, as in any
# simulator): the add-on's binding, through the stream and the bridge, is the crew's go-ahead
# (the flight starts: phase 1).
type_go_ahead() {
  for _ in $(seq 900); do
    [ "$(tail -n 1 "$1" 2>/dev/null | cut -d, -f1 | cut -d. -f1)" -ge 5 ] 2>/dev/null && break
    sleep 1
  done
  local window
  window=$(xdotool search --name '^FlightGear' | head -n 1)
  xdotool windowfocus "$window"
  xdotool key shift+c KP_0 0
}

fly() {
  local flight="$1"; shift
  local record="$work/$flight.stream"
  "$build/apps/crewcall-sim" --flightgear "$port" >"$work/sim-$flight.log" 2>&1 &
  local sim=$!
  pids+=($sim)
  [ "$flight" != takeoff ] || type_go_ahead "$record" &
  TIMEFORMAT="%R %U %S"
  { time CREWCALL_FG_RECORD="$record" "$here/fgfs.sh" "$port" --addon="$source/tests/flightgear/pilot" \
      --prop:/crewcall-test/flight="$flight" --disable-splash-screen --geometry=800x600 \
      --prop:/sim/rendering/draw-mask/terrain=false --prop:/sim/rendering/draw-mask/models=false \
      --prop:/sim/rendering/draw-mask/aircraft=false --prop:/sim/rendering/draw-mask/clouds=false \
      "$@" >"$work/fgfs-$flight.log" 2>&1; } 2>"$work/time-$flight"
  kill "$sim" 2>/dev/null || echo "live-test: the bridge had ended before FlightGear"
  read -r real user sys < <(tail -n 1 "$work/time-$flight")
  grep -q "stream is coming in" "$work/sim-$flight.log" || { echo "live-test: the bridge got no stream"; return 1; }
  # Start: until the first sample of a running simulation (FlightGear's elapsed time moving).
  local first_ms
  first_ms=$(awk -F, '$1 > 0 { print $1; exit }' "$record")
  local flown
  flown=$(tail -n 1 "$record" | cut -d, -f1)
  echo "$flight: FlightGear up and streaming after $(awk -v r="$real" -v f="$flown" 'BEGIN { printf "%.0f", r - f }') s;" \
    "flew ${flown} s; CPU $(awk -v u="$user" -v s="$sys" -v r="$real" 'BEGIN { printf "%.0f s user+system, %.2f of a core", u + s, (u + s) / r }')"
  "$build/apps/crewcall-replay" --flightgear-recording "$record" --sounds "$build/voicepack" --seed 1 \
    >"$work/transcript-$flight" 2>&1
  awk '$2 == "crew" || ($2 == "cabin" && $3 == "flaps_up.wav") { print $3 }' "$work/transcript-$flight" >"$work/calls-$flight"
  echo "$flight callouts heard: $(tr '\n' ' ' <"$work/calls-$flight")"
  if [ "$flight" = takeoff ]; then
    echo "takeoff: presses counted by the add-on (Shift+C, keypad 0 to 4): $(tail -n 1 "$record" | cut -d, -f52-)"
    grep -q " phase 1$" "$work/transcript-$flight" && echo "takeoff: Shift+C typed in FlightGear started the flight" \
      || { echo "takeoff: FAIL (Shift+C typed in FlightGear did not reach the companion)"; return 1; }
  fi
  local -n want="${flight}_calls"
  if in_order "$work/calls-$flight" "${want[@]}"; then echo "$flight: PASS"; else echo "$flight: FAIL (wanted in order: ${want[*]})"; return 1; fi
  [ -z "${CREWCALL_KEEP_RECORDINGS:-}" ] || cp "$record" "$CREWCALL_KEEP_RECORDINGS/"
}

cmake --build "$build" --target voicepack >/dev/null
status=0
fly takeoff || status=1
# 8 nm out at 2000 ft: level below the glide slope, which the autopilot captures before the outer marker.
fly approach --offset-distance=8 --altitude=2000 --vc=90 --in-air --prop:/crewcall-test/ils-mhz=111.70 || status=1
exit $status
