#!/usr/bin/env bash
# Installs the built Debian package as a user would, runs the installed programs from an empty
# folder (so the installed voice pack must be found on its own) and removes the package again.
#   tools/package/test-installed.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
deb=$(ls "$build"/crewcall_*.deb | head -n1)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 -qq "$@"; }

work=$(mktemp -d)
cleanup() {
  apt remove -y crewcall >/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
start=$(date +%s%N)
apt install -y --no-install-recommends "$deb" >/dev/null
echo "package: installed in $(( ($(date +%s%N) - start) / 1000000 )) ms"

/usr/bin/crewcall-replay --version
/usr/bin/crewcall --version
cd "$work"
/usr/bin/crewcall-replay --seed 1 --until 120000 >transcript.txt
grep -q ' cabin Connected.wav$' transcript.txt || { echo "package: no greeting in the transcript" >&2; exit 1; }
if grep ' box ' transcript.txt; then echo "package: the installed voice pack lacks sounds" >&2; exit 1; fi
/usr/bin/crewcall-replay --check-sounds >/dev/null
# Both voice packs, each whole, each in a folder of its own with the phrase table it speaks.
for voice in Russian English; do
  test -f "/usr/share/crewcall/voices/$voice/phrases.tsv"
  /usr/bin/crewcall-replay --check-sounds --sounds "/usr/share/crewcall/voices/$voice" >/dev/null
done
# The installed window as a user first meets it, started from an empty home: every box it would
# show is printed, and a new user must meet none.
mkdir "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="" XDG_RUNTIME_DIR="$work/home" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
  /usr/bin/crewcall --screenshot "$work/window.png" 2>"$work/stderr.txt"
if grep -A3 '^crewcall: ' "$work/stderr.txt"; then echo "package: the installed window shows a box at start" >&2; exit 1; fi
test -s "$work/window.png"
# A run closed as the user closes it (SIGTERM does as the window's close) saves its settings and
# log in the user's own folder, even as root, and nothing beside the installed programs.
HOME="$work/home" XDG_CONFIG_HOME="" XDG_RUNTIME_DIR="$work/home" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
  timeout 120 /usr/bin/crewcall 2>>"$work/stderr.txt" &
run=$!
sleep 2  # the window is up; a stop signal sent earlier waits for it all the same
kill -TERM "$run"
wait "$run" || { echo "package: the installed window did not close cleanly" >&2; cat "$work/stderr.txt" >&2; exit 1; }
test -f "$work/home/.config/crewcall/crewcall.INI"
test -f "$work/home/.config/crewcall/crewcall.log"
if ls /usr/bin/crewcall*.INI /usr/bin/crewcall*.log 2>/dev/null; then echo "package: a run wrote beside the programs" >&2; exit 1; fi
test -f /usr/share/man/man1/crewcall.1.gz
test -f /usr/share/applications/crewcall.desktop
test -f /usr/share/icons/hicolor/256x256/apps/crewcall.png
echo "package: $(wc -l <transcript.txt) events flown against the installed voice pack"
