#!/usr/bin/env bash
# Starts FlightGear sending the crewcall stream to the bridge:
#   tools/flightgear/fgfs.sh PORT [FGFS OPTION ...]
# The default aircraft (c172p) stands on runway 08L of Honolulu (PHNL), whose ILS has outer and
# middle markers; further options (another --airport, --aircraft, --offset-distance ...) override.
# With CREWCALL_FG_RECORD=FILE FlightGear also writes the stream into FILE. Without a display it
# says so: run it under Xvfb (tools/flightgear/live-test.sh does).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="$(cd "$here/../../data/flightgear" && pwd)"
port="${1:?usage: fgfs.sh PORT [FGFS OPTION ...]}"
shift
fgfs="${FGFS:-$(command -v fgfs || echo /usr/games/fgfs)}"
[ -x "$fgfs" ] || { echo "fgfs.sh: FlightGear is not installed (make flightgear installs it)" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "fgfs.sh: no display (DISPLAY is not set)" >&2; exit 2; }

options=(
  --aircraft=c172p --airport=PHNL --runway=08L --timeofday=noon
  --data="$data" --addon="$data/addon"
  --generic=socket,out,10,127.0.0.1,"$port",udp,crewcall
  # The marker beacons are computed by the sound system; OpenAL's null driver will do.
  --enable-sound
  --disable-real-weather-fetch --disable-terrasync --disable-ai-traffic
)
[ -z "${CREWCALL_FG_RECORD:-}" ] || options+=(--generic=file,out,10,"$CREWCALL_FG_RECORD",crewcall)
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-pulse,alsa,null}"
# FlightGear wants a session bus; give it one of its own when there is none.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$fgfs" "${options[@]}" "$@"
fi
exec "$fgfs" "${options[@]}" "$@"
