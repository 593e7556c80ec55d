#!/usr/bin/env bash
# Cross-builds the Windows tests and runs them under Wine, in a private Wine prefix and, when there
# is no display, on a virtual X server (the tests create real windows).
#   tools/windows/test.sh [BUILD_FOLDER]   (default: build-win)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-win}

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DCREWCALL_WINDOWS_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target test_windows

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
export WINEPREFIX=${WINEPREFIX:-$PWD/$build/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
runner=()
[ -n "${DISPLAY:-}" ] || runner=(xvfb-run -a)
cd "$build/tools/windows"
"${runner[@]}" "$wine" test_windows.exe "${@:2}"
