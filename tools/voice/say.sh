#!/bin/sh
# Speaks a text into a WAV file with one of the synthetic voices the project uses for its own
# spoken-command utterances.
#   say.sh VOICE TEXT OUT.wav
# VOICE: flite:NAME (kal, awb, rms, slt), festival:NAME (kal_diphone, ked_diphone ...) or an
# espeak-ng voice (en-us, en+f3, en-gb-x-rp ...).
set -eu
[ $# -eq 3 ] || { echo "usage: say.sh VOICE TEXT OUT.wav" >&2; exit 2; }
voice=$1 text=$2 out=$3
case $voice in
  flite:*) exec flite -voice "${voice#flite:}" -t "$text" -o "$out" ;;
  festival:*)
    name=${voice#festival:}
    # The name goes into Festival's own command language: letters, digits and _ only.
    case $name in *[!a-z0-9_]*|'') echo "say.sh: bad Festival voice '$name'" >&2; exit 2 ;; esac
    printf '%s\n' "$text" | exec text2wave -eval "(voice_$name)" -o "$out" ;;
  *) exec espeak-ng -v "$voice" -s 150 -w "$out" -- "$text" ;;
esac
