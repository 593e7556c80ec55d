#!/bin/sh
# Speaks the pilot's part of a headless run: each line of SCRIPT is
# "<virtual ms><TAB><voice><TAB><words>" (empty lines and lines starting with # are skipped; the
# voices are say.sh's). Every line becomes a WAV file in OUTDIR, and OUTDIR/utterances.tsv lists
# them for crewcall-replay --utterances.
#   speak-list.sh SCRIPT OUTDIR
set -eu
[ $# -eq 2 ] || { echo "usage: speak-list.sh SCRIPT OUTDIR" >&2; exit 2; }
script=$1 outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$outdir"
list="$outdir/utterances.tsv.new"
: >"$list"
n=0
tab=$(printf '\t')
while IFS="$tab" read -r ms voice words; do
  case $ms in ''|'#'*) continue ;; esac
  [ -n "$voice" ] && [ -n "$words" ] || { echo "speak-list.sh: $script: expected <ms><TAB><voice><TAB><words>: $ms" >&2; exit 1; }
  n=$((n + 1))
  file=$(printf 'pilot_%02d.wav' "$n")
  "$here/say.sh" "$voice" "$words" "$outdir/$file"
  printf '%s\t%s\n' "$ms" "$file" >>"$list"
done <"$script"
mv "$list" "$outdir/utterances.tsv"
