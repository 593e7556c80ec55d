#!/usr/bin/env bash
# FlightGear with the companion, as `make flightgear` starts them:
#   tools/flightgear/with-companion.sh BUILD PORT [FGFS OPTION ...]
# The bridge (BUILD/apps/crewcall-sim --flightgear PORT) serves FlightGear's stream to the
# companion's window, which opens on the voice pack BUILD/voicepack; FlightGear comes last. When
# FlightGear ends, the bridge and the window are ended too.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: with-companion.sh BUILD PORT}" && pwd)"
port="${2:?usage: with-companion.sh BUILD PORT}"
shift 2

pids=()
stop() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap stop EXIT

"$build/apps/crewcall-sim" --flightgear "$port" &
pids+=($!)
(cd "$build/voicepack" && exec ../apps/crewcall) &
pids+=($!)
echo "with-companion: press \"Enable Timer\" in the companion's window, then Shift+C in FlightGear to begin"
"$here/fgfs.sh" "$port" "$@"
