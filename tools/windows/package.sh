#!/usr/bin/env bash
# Packs the Windows download: the two programs stripped, the voice pack laid out beside them as
# crewcall looks for its sounds, and the README for Windows users, in one zip.
#   tools/windows/package.sh WIN_BUILD VOICEPACK_FOLDER   -> WIN_BUILD/crewcall-windows.zip
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1
voicepack=$2

stage=$build/package/crewcall
rm -rf "$build/package" "$build/crewcall-windows.zip"
mkdir -p "$stage"
cp -r "$voicepack"/. "$stage"/
rm -f "$stage/.stamp"
for program in crewcall crewcall-sim; do
  x86_64-w64-mingw32-strip -o "$stage/$program.exe" "$build/apps/$program.exe"
done
# Windows line ends, so that Notepad of any age shows it as written.
sed 's/$/\r/' data/windows/README.txt >"$stage/README.txt"
(cd "$build/package" && zip -q -r -X -9 ../crewcall-windows.zip crewcall)
echo "$build/crewcall-windows.zip: $(du -h "$build/crewcall-windows.zip" | cut -f1)"
