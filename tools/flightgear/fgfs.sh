#!/usr/bin/env bash
# Starts FlightGear sending the crewcall stream to the bridge, and hearing back from it:
#   tools/flightgear/fgfs.sh PORT [FGFS OPTION ...]
# Any aircraft and airport work. The user's options come last, and FlightGear keeps the first value
# it is given of an option, so a default stands only where the user's options name nothing of
# their own: the c172p (--aircraft), runway 08L of Honolulu (PHNL), whose ILS has outer and middle
# markers (--airport, --runway or any other start position), noon (--timeofday).
# On a software OpenGL renderer (llvmpipe: no graphics card) FlightGear draws less (no clouds, no
# random scenery, plain shading, a smaller window), so that it is flying within two minutes
# rather than after many; CREWCALL_FG_REDUCED=1 or 0 decides instead.
# CREWCALL_FG_GEOMETRY=WxH+X+Y places the window (tools/flightgear/with-companion.sh sets it).
# With CREWCALL_FG_RECORD=FILE FlightGear also writes the stream into FILE. Without a display it
# says so: run it under Xvfb (tools/flightgear/live-test.sh does).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="$(cd "$here/../../data/flightgear" && pwd)"
port="${1:?usage: fgfs.sh PORT [FGFS OPTION ...]}"
shift
user=("$@")
fgfs="${FGFS:-$(command -v fgfs || echo /usr/games/fgfs)}"
[ -x "$fgfs" ] || { echo "fgfs.sh: FlightGear is not installed (make flightgear installs it)" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "fgfs.sh: no display (DISPLAY is not set)" >&2; exit 2; }

# Whether the user's options give one of these options (--name=value or --name).
user_gives() {
  local name option
  for name in "$@"; do
    for option in "${user[@]+"${user[@]}"}"; do
      [[ "$option" == "--$name" || "$option" == "--$name="* ]] && return 0
    done
  done
  return 1
}

# Software OpenGL: Mesa's llvmpipe (or softpipe, swrast), or no rendering device to have any other.
software_renderer() {
  case "${CREWCALL_FG_REDUCED:-}" in 1) return 0 ;; 0) return 1 ;; esac
  [ "${LIBGL_ALWAYS_SOFTWARE:-0}" = 1 ] && return 0
  if command -v glxinfo >/dev/null; then
    glxinfo -B 2>/dev/null | grep -qiE 'renderer string:.*(llvmpipe|softpipe|swrast)'
    return
  fi
  ! ls /dev/dri/renderD* >/dev/null 2>&1
}

options=()
user_gives aircraft || options+=(--aircraft=c172p)
user_gives airport runway parkpos carrier lat lon vor ndb fix || options+=(--airport=PHNL --runway=08L)
user_gives timeofday || options+=(--timeofday=noon)
options+=(
  --data="$data" --addon="$data/addon"
  --generic=socket,out,10,127.0.0.1,"$port",udp,crewcall
  # The bridge answers on the next port: whether the companion steers a pushback.
  --generic=socket,in,10,127.0.0.1,"$((port + 1))",udp,crewcall-in
  # The marker beacons are computed by the sound system; OpenAL's null driver will do.
  --enable-sound
  --disable-real-weather-fetch --disable-terrasync --disable-ai-traffic
)
geometry="${CREWCALL_FG_GEOMETRY:-}"
if software_renderer; then
  echo "fgfs.sh: software OpenGL: FlightGear draws less so that it starts in time" >&2
  options+=(--disable-clouds --disable-clouds3d --fog-fastest --disable-specular-highlight
            --disable-random-objects --disable-random-vegetation --disable-random-buildings
            --prop:/sim/rendering/shaders/quality-level=0)
  user_gives disable-splash-screen enable-splash-screen || options+=(--disable-splash-screen)
  [ -n "$geometry" ] || geometry=1024x768
fi
if [ -n "$geometry" ] && ! user_gives geometry; then
  options+=(--geometry="${geometry%%+*}")
  # The window's place on the screen, when one is given (+X+Y). FlightGear has no option for it:
  # the window is moved there once it opens (xdotool), for as long as FlightGear takes to start.
  if [[ "$geometry" == *+*+* ]] && command -v xdotool >/dev/null; then
    place="${geometry#*+}"
    (timeout 900 xdotool search --sync --onlyvisible --name '^FlightGear$' windowmove %@ "${place%%+*}" "${place#*+}" >/dev/null 2>&1 &)
  fi
fi
[ -z "${CREWCALL_FG_RECORD:-}" ] || options+=(--generic=file,out,10,"$CREWCALL_FG_RECORD",crewcall)
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-pulse,alsa,null}"
# FlightGear wants a session bus; give it one of its own when there is none.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$fgfs" "${options[@]}" "${user[@]+"${user[@]}"}"
fi
exec "$fgfs" "${options[@]}" "${user[@]+"${user[@]}"}"
