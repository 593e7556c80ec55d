#!/bin/sh
# Speaks a text into a WAV file with one of the synthetic voices the project uses for its own
# spoken-command utterances.
#   say.sh VOICE TEXT OUT.wav
# VOICE: flite:NAME (kal, awb, rms, slt), festival:NAME (kal_diphone, ked_diphone ...) or an
# espeak-ng voice (en-us, en+f3, en-gb-x-rp ...).
set -eu
[ $# -eq 3 ] || { echo "usage: say.sh VOICE TEXT OUT.wav" >&2; exit 2; }
voice=$1 text=$2 out=$3
scheme_string() { printf '%s' "$1" | sed 's/[\\"]/\\&/g'; }
case $voice in
  flite:*) exec flite -voice "${voice#flite:}" -t "$text" -o "$out" ;;
  festival:*)
    name=${voice#festival:}
    # The name goes into Festival's own command language: letters, digits and _ only.
    case $name in *[!a-z0-9_]*|'') echo "say.sh: bad Festival voice '$name'" >&2; exit 2 ;; esac
    # Festival itself with a heap of a million cells: text2wave's ten million take a second to set
    # up, several times what a phrase takes to speak, and the speech is the same to the byte. The
    # text and the file name become Festival strings, their quotes and backslashes escaped.
    rm -f "$out"
    festival --heap 1000000 -b "(voice_$name)" \
      "(utt.save.wave (utt.synth (Utterance Text \"$(scheme_string "$text")\")) \"$(scheme_string "$out")\" (quote riff))"
    [ -s "$out" ] || { echo "say.sh: Festival made no speech with the voice '$name'" >&2; exit 1; } ;;
  *) exec espeak-ng -v "$voice" -s 150 -w "$out" -- "$text" ;;
esac
