#!/usr/bin/env bash
# Packs the Windows download: the two programs stripped, the README for Windows users and each
# voice pack in a folder of its own named for its voice, and the speech model the spoken commands
# are recognised with (folder "speech": the US English acoustic model, its dictionary and its
# phone model, with the recogniser's licences), all in one folder "crewcall" in one zip.
# crewcall.exe finds the packs and the model beside itself and plays the pack chosen in its window.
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
# The model from the recogniser's sources the build compiled (its open-speech language model is
# not used: the crew listens for commands only).
sources=$(sed -n 's/^CREWCALL_SPHINX_SOURCES:PATH=//p' "$build/CMakeCache.txt")
model=$sources/pocketsphinx/model/en-us
[ -f "$model/cmudict-en-us.dict" ] || { echo "package.sh: no speech model in '$model'" >&2; exit 1; }
mkdir "$stage/speech"
cp -r "$model/en-us" "$model/cmudict-en-us.dict" "$model/en-us-phone.lm.bin" "$stage/speech/"
for library in sphinxbase pocketsphinx; do
  sed 's/$/\r/' "$sources/$library/LICENSE" >"$stage/speech/LICENSE-$library.txt"
done
# Windows line ends, so that Notepad of any age shows it as written.
sed 's/$/\r/' data/windows/README.txt >"$stage/README.txt"
(cd "$build/package" && zip -q -r -X -9 ../crewcall-windows.zip crewcall)
echo "$build/crewcall-windows.zip: $(du -h "$build/crewcall-windows.zip" | cut -f1)"
