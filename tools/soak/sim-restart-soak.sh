#!/usr/bin/env bash
# Soak run of the link: crewcall-sim is killed and started again every PERIOD seconds for
# DURATION seconds against the live companion (a virtual X server, SDL's dummy sound device, a
# silent sound set), then left running for TAIL seconds. Every PERIOD it samples the companion's
# open files, its resident memory and the link's shared-memory objects; the sound files the
# companion opens (strace) show the cabin programme going on. Error boxes are closed as a user
# would, with Return. Writes its figures to OUT/samples.tsv and a summary to standard output.
#
# usage: tools/soak/sim-restart-soak.sh [BUILD_DIR] [DURATION] [PERIOD] [TAIL]
set -euo pipefail
BUILD=$(realpath "${1:-build-dev}")
DURATION=${2:-600}
PERIOD=${3:-30}
TAIL=${4:-90}
HERE=$(cd "$(dirname "$0")/../.." && pwd)
OUT=$(mktemp -d /tmp/crewcall-soak-XXXXXX)
DISPLAY_NUMBER=${SOAK_DISPLAY:-87}
pids=()

cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    [[ -n ${sim:-} ]] && kill -9 "$sim" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

# A silent recording for every name of the phrase table, in its folders.
mkdir -p "$OUT/sounds" "$OUT/runtime" && chmod 700 "$OUT/runtime"
python3 - "$HERE/data/voicepack/phrases.tsv" "$OUT/sounds" <<'PY'
import os, sys, wave
table, folder = sys.argv[1], sys.argv[2]
names = {"Connected.wav", "Disconnected.wav"}
for line in open(table, encoding="utf-8"):
    if line.strip() and not line.startswith("#"):
        names.add(line.split("\t")[0])
for name in names:
    path = os.path.join(folder, *name.split("\\"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
        w.writeframes(b"\0\0" * 11025)
PY
cp "$BUILD/apps/crewcall" "$OUT/crewcall"

export XDG_RUNTIME_DIR=$OUT/runtime SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb DISPLAY=:$DISPLAY_NUMBER
Xvfb ":$DISPLAY_NUMBER" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
sleep 1
(cd "$OUT/sounds" && exec "$OUT/crewcall") >"$OUT/crewcall.log" 2>&1 & app=$!; pids+=($app)
strace -f -qq -e trace=openat -o "$OUT/opens.log" -p "$app" 2>/dev/null & pids+=($!)
window=
until [[ -n $window ]]; do
    sleep 1
    for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
        [[ $(xdotool getwindowname "$w") != Error ]] && window=$w
    done
done
# "Enable Timer"
xdotool mousemove --window "$window" 516 412 click 1

# Closes the error boxes the way a user does.
( while kill -0 "$app" 2>/dev/null; do
      for w in $(xdotool search --onlyvisible --name '^Error$' 2>/dev/null); do
          xdotool windowfocus "$w" key --window "$w" Return 2>/dev/null || true
      done
      sleep 1
  done ) & pids+=($!)

start=$(date +%s)
sample() {
    local shm rss fds mapping
    fds=$(ls "/proc/$app/fd" | wc -l)
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$app/status")
    shm=$(ls /dev/shm | grep -c "^crewcall-FsasmLib:IPC:$(printf %X "$app"):" || true)
    # The mapping's counter goes up with every open of the link.
    mapping=$(ls /dev/shm | grep "^crewcall-FsasmLib:IPC:$(printf %X "$app"):" | tr '\n' ' ')
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$(( $(date +%s) - start ))" "$1" "$fds" "$rss" "$shm" \
        "$(grep -c 'Connected.wav' "$OUT/opens.log" || true)" "$mapping" | tee -a "$OUT/samples.tsv"
}
printf 'seconds\tevent\topen_files\trss_kib\tshm_objects\tconnected_wav_opens\tmapping\n' | tee "$OUT/samples.tsv"
round=0
while (( $(date +%s) - start < DURATION )); do
    "$BUILD/apps/crewcall-sim" --seed "$round" >>"$OUT/sim.log" 2>&1 & sim=$!
    sleep "$PERIOD"
    sample "kill sim $round"
    kill -9 "$sim"; wait "$sim" 2>/dev/null || true
    round=$((round + 1))
done
"$BUILD/apps/crewcall-sim" --seed "$round" >>"$OUT/sim.log" 2>&1 & sim=$!
for (( t = 0; t < TAIL; t += PERIOD )); do sleep "$PERIOD"; sample "last sim up"; done
connected=$(ss -xp 2>/dev/null | grep -c "pid=$app," || true)
echo "companion sockets: $connected"
echo "sounds opened after the last restart:"
awk -v n="$(grep -n 'Connected.wav' "$OUT/opens.log" | tail -1 | cut -d: -f1)" 'NR > n' "$OUT/opens.log" |
    { grep -o '[A-Za-z_0-9/]*\.wav' || true; } | uniq | tr '\n' ' '
echo
echo "alive: $(kill -0 "$app" 2>/dev/null && echo yes || echo no); results in $OUT"
