#!/usr/bin/env bash
# Packs the Windows download: the two programs stripped, the README for Windows users and each
# voice pack in a folder of its own named for its voice, all in one folder "crewcall" in one zip.
# crewcall.exe finds the packs beside itself and plays the one chosen in its window.
#   tools/windows/package.sh WIN_BUILD NAME=PACK_FOLDER...   -> WIN_BUILD/crewcall-windows.zip
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1
shift
(( $# > 0 )) || { echo "usage: package.sh WIN_BUILD NAME=PACK_FOLDER..." >&2; exit 2; }

stage=$build/package/crewcall
rm -rf "$build/package" "$build/crewcall-windows.zip"
mkdir -p "$stage"
for pack in "$@"; do
  name=${pack%%=*}
  folder=${pack#*=}
  [[ $name != "$pack" && -f $folder/Connected.wav ]] || { echo "package.sh: '$pack' names no voice pack" >&2; exit 1; }
  mkdir "$stage/$name"
  cp -r "$folder"/. "$stage/$name"/
  rm -f "$stage/$name/.stamp" "$stage/$name/.voicepack"
done
for program in crewcall crewcall-sim; do
  x86_64-w64-mingw32-strip -o "$stage/$program.exe" "$build/apps/$program.exe"
done
# Windows line ends, so that Notepad of any age shows it as written.
sed 's/$/\r/' data/windows/README.txt >"$stage/README.txt"
(cd "$build/package" && zip -q -r -X -9 ../crewcall-windows.zip crewcall)
echo "$build/crewcall-windows.zip: $(du -h "$build/crewcall-windows.zip" | cut -f1)"
