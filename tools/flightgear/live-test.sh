#!/usr/bin/env bash
# The live test with FlightGear (make test-flightgear): FlightGear flies a scripted takeoff from
# PHNL 08L and an ILS approach to it under its autopilot (tests/flightgear/pilot), on a virtual
# display with nothing drawn, streaming to the bridge (crewcall-sim --flightgear). Each stream is
# recorded, replayed through the bridge into crewcall-replay, and the crew's callouts are checked
# in flight order. Prints the start time, the CPU FlightGear took and the callouts heard. Then
# the companion's own window flies beside FlightGear (see fly_with_companion).
# CREWCALL_FG_FLIGHTS=takeoff,approach,companion (any of them) chooses the flights;
# CREWCALL_KEEP_RECORDINGS=DIR keeps the streams and the window's log.
#   tools/flightgear/live-test.sh BUILD
# Skipped (exit 0 with a note) when FlightGear is not installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source="$(cd "$here/../.." && pwd)"
build="$(cd "${1:?usage: live-test.sh BUILD}" && pwd)"
pilot="$source/tests/sim/flightgear/pilot"
fgfs="${FGFS:-$(command -v fgfs || echo /usr/games/fgfs)}"
[ -x "$fgfs" ] || { echo "live-test: FlightGear is not installed; skipped"; exit 0; }

work="$(mktemp -d)"
pids=()
stop() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap stop EXIT

# A display of our own: Xvfb picks a free number and writes it to the pipe.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1824x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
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
  { time CREWCALL_FG_RECORD="$record" "$here/fgfs.sh" "$port" --addon="$pilot" \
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

# The seconds of FlightGear's clock in the last sample of a record (0 before the first).
record_seconds() { tail -n 1 "$1" 2>/dev/null | cut -d, -f1 | cut -d. -f1 | grep -E '^[0-9]+$' || echo 0; }

# The stream stopped mid-flight: once FlightGear's clock passes $2 s in record $1, FlightGear
# (command line naming port $3) is frozen for $4 s and goes on. Prints what it did to $5.
stop_stream_once() {
  local record="$1" at="$2" port="$3" seconds="$4" said="$5"
  until [ "$(record_seconds "$record")" -ge "$at" ]; do sleep 0.5; done
  local candidate fg=
  # FlightGear itself, not the session bus runner whose command line carries the same options.
  for candidate in $(pgrep -f -- "--generic=socket,out,10,127.0.0.1,$port,udp,crewcall"); do
    [ "$(cat "/proc/$candidate/comm" 2>/dev/null)" = fgfs ] && fg=$candidate
  done
  [ -n "$fg" ] || { echo "no FlightGear to stop" >>"$said"; return; }
  kill -STOP "$fg"
  echo "stream stopped at $(date +%T) ($(record_seconds "$record") s)" >>"$said"
  sleep "$seconds"
  kill -CONT "$fg"
  echo "stream started again at $(date +%T)" >>"$said"
}

# The user at the companion's window: answers each box (the simulator lost: when the stream stops,
# and also when FlightGear's loading holds it up for two seconds) a second after it opens, noting
# the time in $1.
answer_boxes() {
  local box
  while :; do
    for box in $(xdotool search --name '^Error$' 2>/dev/null); do
      echo "box at $(date +%T)" >>"$1"
      sleep 1
      xdotool windowfocus --sync "$box" key Return 2>/dev/null && echo "box answered at $(date +%T)" >>"$1"
    done
    sleep 0.5
  done
}

# Lines of the companion's log (time of day, then what happened, then perhaps ": " and the words
# said) with this text in the second field onwards, counted.
log_count() { grep -c -- " $2\(: .*\)\?\$" "$1" || true; }

# The pilot's spoken command in the live run: once FlightGear's pilot has set flaps 10 and the
# aircraft is past the stream's stop, well before the outer marker (where the pilot would set 20
# himself), the window's "Talk" button (window $4) is pressed and the microphone (SDL's disk
# capture, reading the pilot's words from a file) hears "flaps twenty". Pressed again while the
# window's log $2 has no "heard flaps 20" (the crew speaking over the pilot makes his words
# silence). Writes FlightGear's clock at each press to $3. Record $1 is the stream.
speak_flaps_command() {
  local record="$1" log="$2" said="$3" window="$4" tries
  until awk -F, '$37 == 1 { marker = 1; exit } $1 >= 45 && $19 > 0.3 && $19 < 0.4 { found = 1 } END { exit !(found && !marker) }' "$record" 2>/dev/null; do
    sleep 0.5
  done
  for tries in 1 2 3; do
    record_seconds "$record" >>"$said"
    xdotool mousemove --window "$window" 644 540 click 1   # "Talk"
    sleep 8
    grep -q " heard flaps 20$" "$log" 2>/dev/null && return
  done
}

# The live run with the companion's window: the bridge, the window (on the virtual display, no
# sound device, its own settings and log) with "Enable Timer" pressed, and FlightGear beside it
# flying the Cessna's ILS approach to Keflavik (BIKF) runway 10, whose ILS has outer, middle and
# inner markers, with flaps 10, 20 and 30; FlightGear's speech synthesis is off (it crashed
# FlightGear here once, in libflite). The stream is stopped for 5 s mid-flight, and the pilot
# says "flaps twenty" before the outer marker (see speak_flaps_command). From the window's log:
# the link lost once and back, "decision" once (at the middle marker, none at the inner), the
# Cessna's flap callouts in order and no airliner's, the command heard; from the stream:
# FlightGear's flaps lever set to 20 and the flaps moving there before the outer marker.
fly_with_companion() {
  local record="$work/companion.stream" home="$work/companion"
  mkdir -p "$home"
  cp "$build/apps/crewcall" "$home/crewcall"   # its settings and log beside it, this run's own
  "$build/apps/crewcall-sim" --flightgear "$port" >"$work/sim-companion.log" 2>&1 &
  local sim=$!
  pids+=($sim)
  # What the microphone hears: the pilot's words as raw 16 kHz samples, SDL's disk capture's format.
  "$source/tools/voice/say.sh" flite:slt "flaps twenty" "$work/flaps-twenty.wav"
  sox "$work/flaps-twenty.wav" -r 16000 -c 1 -b 16 -e signed-integer -L -t raw "$work/pilot.raw"
  (cd "$build/voicepack" && QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
    SDL_DISKAUDIOFILEIN="$work/pilot.raw" exec "$home/crewcall" --position 1000,0) \
    >"$work/window.log" 2>&1 &
  local window_pid=$!
  pids+=($window_pid)
  local window=
  for _ in $(seq 120); do
    window=$(xdotool search --name '^Crew announcements during flight$' 2>/dev/null | head -n 1)
    [ -z "$window" ] || break
    sleep 0.5
  done
  [ -n "$window" ] || { echo "companion: FAIL (the window did not open)"; cat "$work/window.log"; return 1; }
  xdotool mousemove --window "$window" 516 412 click 1   # "Enable Timer"
  local started
  started=$(date +%s)
  stop_stream_once "$record" 30 "$port" 5 "$work/stop.log" &
  local stopper=$!
  answer_boxes "$work/stop.log" &
  local user=$!
  speak_flaps_command "$record" "$home/crewcall.log" "$work/talk.log" "$window" &
  local speaker=$!
  CREWCALL_FG_RECORD="$record" CREWCALL_FG_GEOMETRY=992x740+0+0 "$here/fgfs.sh" "$port" --addon="$pilot" \
    --prop:/crewcall-test/flight=approach --airport=BIKF --runway=10 --offset-distance=5 --altitude=1400 \
    --vc=90 --in-air --prop:/crewcall-test/ils-mhz=109.50 --prop:/sim/rendering/draw-mask/terrain=false \
    --prop:/sim/rendering/draw-mask/models=false --prop:/sim/rendering/draw-mask/aircraft=false \
    --prop:/sim/rendering/draw-mask/clouds=false --prop:/sim/sound/voices/enabled=false \
    >"$work/fgfs-companion.log" 2>&1 || true
  kill "$stopper" "$speaker" 2>/dev/null || true
  sleep 3   # the last callouts
  # The window closes as the user closes it, once the box about FlightGear gone is answered.
  kill "$window_pid" 2>/dev/null || true
  for _ in $(seq 60); do kill -0 "$window_pid" 2>/dev/null || break; sleep 0.5; done
  kill "$user" "$sim" 2>/dev/null || true
  local log="$home/crewcall.log"
  [ -f "$log" ] || { echo "companion: FAIL (no log)"; cat "$work/window.log"; return 1; }
  echo "companion: $(( $(date +%s) - started )) s from \"Enable Timer\" to the end; $(tr '\n' ';' <"$work/stop.log" 2>/dev/null)"
  echo "companion log:"; sed 's/^/  /' "$log"
  [ -z "${CREWCALL_KEEP_RECORDINGS:-}" ] || cp "$record" "$log" "$CREWCALL_KEEP_RECORDINGS/"
  local ok=1
  # FlightGear's loading can pause the stream too: the loss counted is the one from the stop on.
  local stopped_at
  stopped_at=$(awk '/^stream stopped at/ { print $4 }' "$work/stop.log" 2>/dev/null)
  [ -n "$stopped_at" ] && awk -v at="$stopped_at" '$1 >= at' "$log" | awk '{ $1 = ""; print substr($0, 2) }' >"$work/events-companion" \
    && in_order_lines "$work/events-companion" "link lost" "link connected" \
    || { echo "companion: FAIL (wanted the link lost when the stream stopped and connected again)"; ok=0; }
  [ "$(log_count "$log" "crew decision.wav")" = 1 ] \
    || { echo "companion: FAIL (wanted \"decision\" once, heard it $(log_count "$log" "crew decision.wav") times)"; ok=0; }
  grep -oE 'flaps_[0-9a-z_]+\.wav' "$log" >"$work/flaps-companion" || true
  in_order "$work/flaps-companion" flaps_10.wav flaps_20.wav flaps_30.wav && ! grep -q flaps_40 "$work/flaps-companion" \
    || { echo "companion: FAIL (wanted flaps 10, 20, 30 in order and no 40; heard $(tr '\n' ' ' <"$work/flaps-companion"))"; ok=0; }
  spoken_flaps_moved "$record" "$log" "$work/talk.log" || ok=0
  [ "$ok" = 1 ] && echo "companion: PASS"
}

# The spoken command's effect: the window's log $2 says "heard flaps 20", and in the stream $1,
# after the press (FlightGear's clock in $3), FlightGear's flaps lever reads 20 (two thirds) and
# the flaps themselves reach it, both before the outer marker (where the pilot would set 20).
spoken_flaps_moved() {
  local record="$1" log="$2" pressed
  pressed=$(head -n 1 "$3" 2>/dev/null)
  [ -n "$pressed" ] || { echo "companion: FAIL (the pilot never spoke: flaps 10 before the outer marker not seen)"; return 1; }
  grep -q " heard flaps 20$" "$log" \
    || { echo "companion: FAIL (wanted \"heard flaps 20\" in the log after the press at $pressed s)"; return 1; }
  local moved
  moved=$(awk -F, -v at="$pressed" '$37 == 1 { exit } $1 >= at && lever == "" && $19 > 0.6 && $19 < 0.7 { lever = $1 }
    lever != "" && $20 > 0.6 { print lever, $1; exit }' "$record")
  [ -n "$moved" ] || { echo "companion: FAIL (FlightGear's flaps did not go to 20 after the command at $pressed s)"; return 1; }
  read -r lever surface <<<"$moved"
  echo "companion: \"flaps twenty\" spoken at $pressed s of FlightGear's clock (presses: $(wc -l <"$3")); FlightGear's flaps lever at 20 at $lever s, the flaps there at $surface s"
}

# Whether lines $2... come in file $1, in order, each a whole line.
in_order_lines() {
  local file="$1"; shift
  local want
  want=$(printf '%s\n' "$@")
  awk -v want="$want" 'BEGIN { n = split(want, w, "\n"); i = 1 } i <= n && $0 == w[i] { i++ } END { exit i <= n }' "$file"
}

cmake --build "$build" --target voicepack >/dev/null
status=0
case "${CREWCALL_FG_FLIGHTS:-all}" in all|*takeoff*) fly takeoff || status=1 ;; esac
# 8 nm out at 2000 ft: level below the glide slope, which the autopilot captures before the outer marker.
case "${CREWCALL_FG_FLIGHTS:-all}" in all|*approach*)
  fly approach --offset-distance=8 --altitude=2000 --vc=90 --in-air --prop:/crewcall-test/ils-mhz=111.70 || status=1 ;;
esac
case "${CREWCALL_FG_FLIGHTS:-all}" in all|*companion*) fly_with_companion || status=1 ;; esac
exit $status
