#!/usr/bin/env bash
# FlightGear with the companion, as `make flightgear` starts them:
#   tools/flightgear/with-companion.sh BUILD PORT [FGFS OPTION ...]
# The bridge (BUILD/apps/crewcall-sim --flightgear PORT) serves FlightGear's stream to the
# companion's window, which opens on the voice pack BUILD/voicepack; FlightGear comes last, with
# the user's options after ours (tools/flightgear/fgfs.sh). The two windows share the screen side
# by side: FlightGear on the left, the companion's window (794 x 596) on its right. When
# FlightGear ends, the bridge and the window are ended too.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: with-companion.sh BUILD PORT}" && pwd)"
port="${2:?usage: with-companion.sh BUILD PORT}"
shift 2

pids=()
stop() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap stop EXIT

# The screen's size, 1920 x 1080 when it cannot be told.
screen=$(xdpyinfo 2>/dev/null | awk '/dimensions:/ { print $2; exit }')
[[ "$screen" =~ ^[0-9]+x[0-9]+$ ]] || screen=1920x1080
screen_w=${screen%x*} screen_h=${screen#*x}
companion_w=794 gap=8
fg_w=$((screen_w - companion_w - gap)) fg_h=$((screen_h - 64))  # room for the title bars and a panel
companion=()
if [ "$fg_w" -ge 640 ] && [ "$fg_h" -ge 480 ]; then
  export CREWCALL_FG_GEOMETRY="${fg_w}x${fg_h}+0+0"
  companion=(--position "$((fg_w + gap)),0")
fi

"$build/apps/crewcall-sim" --flightgear "$port" &
pids+=($!)
(cd "$build/voicepack" && exec ../apps/crewcall "${companion[@]+"${companion[@]}"}") &
pids+=($!)
echo "with-companion: press \"Enable Timer\" in the companion's window, then Shift+C in FlightGear to begin"
"$here/fgfs.sh" "$port" "$@"
