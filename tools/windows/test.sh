#!/usr/bin/env bash
# Cross-builds the Windows tests and runs them under Wine, in a private Wine prefix and, when there
# is no display, on a virtual X server (the tests create real windows). Sound goes to ALSA's null
# device, so the tests that play through MCI run on a machine without a sound card. The window's
# layout and the usage box are tested again with the screen at 150 % (144 DPI, Wine's LogPixels).
# The window test writes its picture to the file WINDOW_PICTURE names, by default
# window-windows.png in the build folder, and at 150 % to WINDOW_PICTURE_150
# (window-windows-150.png), and the list of what was said to SAID_PICTURE
# (said-list-windows.png): a test run writes nothing outside it (`make windows-picture` renews
# the ones in docs/).
#   tools/windows/test.sh [BUILD_FOLDER [TEST_OPTIONS...]]   (default: build-win)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=${1:-build-win}
case $build in /*) ;; *) build=$root/$build ;; esac

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DCREWCALL_WINDOWS_TESTS=ON -DCMAKE_UNITY_BUILD="${CREWCALL_UNITY_BUILD:-OFF}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target test_windows crewcall crewcall-sim

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
export WINEPREFIX=${WINEPREFIX:-$build/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
# Wine reads ALSA's configuration from the home folder: a private one names the null device.
home=$build/wine-home
mkdir -p "$home"
echo 'pcm.!default { type null }' >"$home/.asoundrc"
export HOME=$home
# A fresh prefix is set up completely before anything else runs in it: a window made while the
# prefix is still being set up can fail, and a set-up cut short leaves a prefix without its system
# files ("could not load kernel32.dll"), which is made again.
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
prefix_ready() { [ -e "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]; }
for attempt in 1 2 3; do
  "$wine" wineboot --init >/dev/null 2>&1 || true
  "$wineserver" -w
  prefix_ready && break
  echo "test.sh: the Wine prefix $WINEPREFIX was not set up (attempt $attempt); making it again" >&2
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
done
prefix_ready || { echo "test.sh: no usable Wine prefix in $WINEPREFIX" >&2; exit 1; }
picture=${WINDOW_PICTURE:-$build/window-windows.png}
picture150=${WINDOW_PICTURE_150:-$build/window-windows-150.png}
said_picture=${SAID_PICTURE:-$build/said-list-windows.png}
windows_path() { "$wine" winepath -w "$1" 2>/dev/null; }
# The screen's scale, which Wine takes from the registry when a program starts.
set_dpi() {
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  "$wineserver" -w
}
set_dpi 96
trap 'set_dpi 96' EXIT
picture=$(windows_path "$picture")
picture150=$(windows_path "$picture150")
said_picture=$(windows_path "$said_picture")
# The tests must start a Wine server of their own, on the virtual display; not share one started
# without it.
"$wineserver" -w
runner=()
# A screen that holds the window whole at 150 % too.
[ -n "${DISPLAY:-}" ] || runner=(xvfb-run -a -s "-screen 0 1600x1200x24")
cd "$build/tests/win32"
status=0
CREWCALL_WINDOW_IMAGE=$picture CREWCALL_SAID_IMAGE=$said_picture "${runner[@]}" "$wine" test_windows.exe "${@:2}" || status=$?
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
echo "test.sh: the window and the usage box at 150 % (144 DPI)"
set_dpi 144
"$wineserver" -w
CREWCALL_WINDOW_IMAGE=$picture150 "${runner[@]}" "$wine" test_windows.exe \
  --gtest_filter='*WindowLayoutTest.*:FixedTextBoxTest.*' || status=$?
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
exit $status
