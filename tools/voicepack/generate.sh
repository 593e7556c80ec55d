#!/usr/bin/env bash
# Builds the sound set from the phrase table: speech with espeak-ng or Festival, the cabin chime
# and the background music with sox. Every file ends up as 22050 Hz mono 16-bit PCM WAV, and
# every piece of speech, whatever its voice, is trimmed of silence and brought to the same
# loudness, so the voices of a pack mix evenly.
#
#   generate.sh PHRASES OUTDIR
#
# A name's backslashes become folders under OUTDIR. The pack's language goes into OUTDIR/language
# ("ru" or "en"): a table line "# language: en" names it; a table without one is Russian. The
# program composes spoken numbers in that language. The pack is built in a fresh folder beside
# OUTDIR and moved into place only when every file has been made, so a failed run leaves the
# previous pack untouched. Nothing is done when OUTDIR/.stamp is newer than the phrase table
# and this script.
#
# With CREWCALL_VOICEPACK_CACHE naming a folder, a pack is made once for each phrase table and
# script and kept there under their checksum; every other build folder takes a copy of it.
set -euo pipefail

readonly RATE=22050
readonly JOBS=2
readonly BATCH=8             # entries a worker shell makes, one after the other
readonly MARKER=.voicepack   # marks a folder as a generated pack, safe to replace
readonly SPEECH_RMS_DB=-21   # loudness of every piece of speech, RMS in dB below full scale
readonly FESTIVAL=festival:  # voice prefix naming a Festival voice, e.g. festival:msu_ru_nsh_clunits
readonly FLITE=flite:        # voice prefix naming a flite voice, e.g. flite:rms

die() { echo "voicepack: $*" >&2; exit 1; }

# --- validation ---------------------------------------------------------------------------

# Prints "LINENO<TAB>line" for every line that names a file; fails on the first bad line.
read_table() {
  local table=$1 lineno=0 line name
  local -A seen=()
  while IFS= read -r line || [[ -n $line ]]; do
    lineno=$((lineno + 1))
    line=${line%$'\r'}
    [[ -z ${line//[[:space:]]/} || $line == \#* ]] && continue
    local -a f
    IFS=$'\t' read -r -a f <<<"$line"
    (( ${#f[@]} >= 3 && ${#f[@]} % 2 == 1 )) ||
      die "$table:$lineno: expected NAME, then VOICE and TEXT pairs separated by tabs: $line"
    name=${f[0]}
    check_name "$name" || die "$table:$lineno: bad file name '$name'"
    [[ -z ${seen[$name]:-} ]] || die "$table:$lineno: '$name' already given on line ${seen[$name]}"
    seen[$name]=$lineno
    # A piece of music may be a medley of several sections; it holds nothing else.
    local i
    for ((i = 1; i < ${#f[@]}; i += 2)); do
      [[ ${f[1]} != @music || ${f[i]} == @music ]] ||
        die "$table:$lineno: a line of music holds only @music sections, not '${f[i]}'"
      [[ ${f[i]} =~ ^(@chime|@music|(festival:[a-z0-9_]+|flite:[a-z0-9_]+|cmd:[0-9]+|[a-z]{2,3}(-[a-zA-Z0-9]+)*(\+[a-z0-9]+)?)(~pitch=-?[0-9]+)?)$ ]] ||
        die "$table:$lineno: bad voice '${f[i]}'"
      [[ -n ${f[i+1]//[[:space:]]/} ]] || die "$table:$lineno: empty text for voice '${f[i]}'"
    done
    printf '%d\t%s\n' "$lineno" "$line"
  done <"$table"
}

# The language a table names in a "# language: CODE" line: "ru" or "en"; "ru" without one.
table_language() {
  local code
  code=$(sed -n 's/^# language: *\([A-Za-z]*\)[[:space:]]*$/\1/p' "$1" | head -n 1 | tr '[:upper:]' '[:lower:]')
  case ${code:-ru} in
    ru | en) echo "${code:-ru}" ;;
    *) die "$1: language '$code' is not one the program reads numbers in (ru, en)" ;;
  esac
}

# A relative name ending in .wav whose parts stay inside the pack folder.
check_name() {
  local name=$1 part
  [[ $name == *.wav && $name != *[/:]* && $name != \\* ]] || return 1
  local -a parts
  # shellcheck disable=SC2141,SC1003  # the backslash is the separator wanted here
  IFS='\' read -r -a parts <<<"$name"
  for part in "${parts[@]}"; do
    [[ -n $part && $part != . && $part != .. ]] || return 1
  done
}

# --- sound making (run in parallel workers) ------------------------------------------------

# Note name (C4, Eb5, F#3) to semitones from A4, the form sox's synth takes as %N.
note_semitones() {
  local note=$1 base
  [[ $note =~ ^([A-G])([b#]?)(-?[0-9])$ ]] || return 1
  case ${BASH_REMATCH[1]} in
    C) base=-9 ;; D) base=-7 ;; E) base=-5 ;; F) base=-4 ;; G) base=-2 ;; A) base=0 ;; B) base=2 ;;
  esac
  case ${BASH_REMATCH[2]} in b) base=$((base - 1)) ;; '#') base=$((base + 1)) ;; esac
  echo $((base + 12 * (BASH_REMATCH[3] - 4)))
}

# Speech: each voice/text pair in turn, silence trimmed, joined by a short pause, brought to the
# pack's loudness. Festival's speech (make_festival_speech) and the pause were made beforehand;
# espeak-ng's and flite's are made here.
make_speech() {
  local out=$1 work=$2; shift 2
  local -a parts=()
  local n=0
  while (( $# >= 2 )); do
    local raw=$work/raw$n.wav part=$work/part$n.wav
    local voice=${1%%~*} shift_effect=()
    [[ $1 == *~pitch=* ]] && shift_effect=(pitch "${1##*~pitch=}")
    if [[ $voice == "$FESTIVAL"* ]]; then
      raw=${FESTIVAL_SPEECH[$voice$'\t'$2]:-}
      [[ -s $raw ]] || { echo "voicepack: Festival made no speech with $voice" >&2; return 1; }
    elif [[ $voice == "$FLITE"* ]]; then
      # The text goes in a file, never on the command line.
      printf '%s' "$2" >"$work/text$n.txt"
      flite -voice "${voice#"$FLITE"}" -f "$work/text$n.txt" -o "$raw"
    elif [[ $voice == cmd:* ]]; then
      run_command "${voice#cmd:}" "$2" "$raw" "$work/text$n.txt"
    else
      printf '%s' "$2" | espeak-ng -v "$voice" -s 165 -w "$raw" --stdin
    fi
    # Silence is what stays under 0.1 % of full scale (-60 dB): some voices begin with a breath of
    # noise just above the quieter -66 dB, which left a short word mostly silence.
    sox -R -D "$raw" -r $RATE -c 1 -b 16 "$part" "${shift_effect[@]}" \
      silence 1 0.005 0.1% reverse silence 1 0.005 0.1% reverse
    (( n > 0 )) && parts+=("$PAUSE")
    parts+=("$part")
    n=$((n + 1)); shift 2
  done
  join_and_normalise "$out" "$work" "${parts[@]}"
}

# Brings the sounds PARTS, played one after the other, to the pack's loudness in OUT. The pieces
# are 16-bit files already, so the statistics sox takes while joining them are those of the
# joined file: one sox does both.
join_and_normalise() {
  local out=$1 work=$2 stats; shift 2
  if (( $# == 1 )); then
    sox_stats stats "$1" -n
    normalise_speech "$1" "$out" "$stats"
  else
    sox_stats stats -R -D "$@" -b 16 "$work/joined.wav"
    normalise_speech "$work/joined.wav" "$out" "$stats"
  fi
}

# A voice of the user's own: command line N of crewcall-voicepack, its words stored NUL-separated
# in VOICEPACK_COMMANDS/commandN. The placeholders are replaced inside their words ({out} by the
# file to write, {text} by the text, {textfile} by a file holding it; without either the text goes
# to standard input) and the words run as they are: no shell ever reads the text.
run_command() {
  local number=$1 text=$2 out=$3 textfile=$4 word with_text=""
  local -a words=() command=()
  [[ -n ${VOICEPACK_COMMANDS:-} && -f $VOICEPACK_COMMANDS/command$number ]] ||
    { echo "voicepack: no command line $number" >&2; return 1; }
  mapfile -d '' words <"$VOICEPACK_COMMANDS/command$number"
  printf '%s' "$text" >"$textfile"
  for word in "${words[@]}"; do
    [[ $word == *"{text}"* || $word == *"{textfile}"* ]] && with_text=1
    if [[ $word == *"{text}"* && $text == -* ]]; then
      echo "voicepack: '$text' would read as an option of ${words[0]}: use {textfile} or standard input" >&2
      return 1
    fi
    # The text goes in last, so that nothing it holds is read as a placeholder.
    word=${word//"{out}"/"$out"}
    word=${word//"{textfile}"/"$textfile"}
    command+=("${word//"{text}"/"$text"}")
  done
  if [[ -n $with_text ]]; then
    "${command[@]}" </dev/null
  else
    "${command[@]}" <"$textfile"
  fi
  [[ -s $out ]] || { echo "voicepack: ${words[0]} wrote no sound for '$text'" >&2; return 1; }
}

# Brings speech to SPEECH_RMS_DB, given sox's statistics of it; the limiter keeps the loudest
# syllables from clipping. A short lead-in and tail of silence follow, the same for every voice.
normalise_speech() {
  local in=$1 out=$2 rms gain stats
  sox_level rms "RMS lev dB" "$3" || { echo "voicepack: no speech in $in" >&2; return 1; }
  hundredths_text gain $((SPEECH_RMS_DB * 100 - rms))
  # sox reads a negative value after -l as further options, and a cut needs no limiter.
  local -a level=(gain -l "$gain")
  [[ $gain == -* ]] && level=(gain "$gain")
  sox_stats stats -R -D "$in" -b 16 "$out" "${level[@]}" pad 0.02 0.08
  # The limiter lets a rare peak reach full scale, which reads as clipped: a file whose peak reads
  # above -0.1 dB is brought just below it.
  local peak mark=-10
  leveled_peak peak "$out" "$stats" $mark
  if (( peak > mark )); then
    mv "$out" "$in.level.wav"
    sox -R -D "$in.level.wav" -b 16 "$out" gain -0.3
  fi
}

# The peak of FILE, just written by a sox that took the statistics STATS, into the variable NAME
# in hundredths of a dB. Those statistics are of the samples before sox rounded them to 16 bits,
# which moves a peak near full scale by about a ten-thousandth of a dB: only a peak within
# 0.05 dB of MARK, where that could tip the comparison, is measured again in the file itself.
leveled_peak() {
  local -n peak_read=$1
  local file=$2 stats=$3 mark=$4
  sox_level peak_read "Pk lev dB" "$stats" || { peak_read=-100000; return 0; }   # silence: -inf
  if (( peak_read > mark - 5 && peak_read < mark + 5 )); then
    sox_stats stats "$file" -n
    sox_level peak_read "Pk lev dB" "$stats"
  fi
}

# Runs sox with its statistics effect last and keeps what that prints in the variable NAME;
# sox's own warnings and errors still reach the user.
sox_stats() {
  local -n said=$1; shift
  local line
  said=$(sox "$@" stats 2>&1) || { printf '%s\n' "$said" >&2; return 1; }
  while IFS= read -r line; do
    [[ $line != "sox "* ]] || printf '%s\n' "$line" >&2
  done <<<"$said"
}

# One level sox prints in its statistics ("RMS lev dB     -23.45") into the variable NAME, in
# hundredths of a dB (-2345): sox prints two decimals, so sums of them are exact in whole numbers.
sox_level() {
  local -n level=$1
  local pattern="(^|"$'\n'")$2 +(-?)([0-9]+)\.([0-9]{2})("$'\n'"|\$)"
  [[ $3 =~ $pattern ]] || return 1
  level=$((10#${BASH_REMATCH[3]} * 100 + 10#${BASH_REMATCH[4]}))
  [[ -z ${BASH_REMATCH[2]} ]] || level=$((-level))
}

# HUNDREDTHS as a decimal with two places (-245 as -2.45) into the variable NAME.
hundredths_text() {
  local -n text=$1
  local value=$2 sign=""
  (( value >= 0 )) || { sign=-; value=$((-value)); }
  printf -v text '%s%d.%02d' "$sign" $((value / 100)) $((value % 100))
}

# Festival loads a voice in about a second, so each voice speaks its texts in a few long runs
# (JOBS of them a voice, run side by side) rather than once a text. Reads "LINENO<TAB>line"
# entries; leaves the speech of every Festival pair in SPEECH_DIR, listed in keys.tsv (load_festival_speech).
make_festival_speech() {
  local entries=$1 lineno line i voice pair
  local -a pairs=()
  local -A first_line=()
  while IFS=$'\t' read -r lineno line; do
    [[ -n $lineno ]] || continue
    local -a f
    IFS=$'\t' read -r -a f <<<"$line"
    for ((i = 1; i < ${#f[@]}; i += 2)); do
      voice=${f[i]%%~*}   # a pitch shift is applied afterwards, to Festival's speech as to any
      [[ $voice == "$FESTIVAL"* ]] || continue
      pair=$voice$'\t'${f[i+1]}
      [[ -z ${first_line[$pair]:-} ]] || continue
      first_line[$pair]=$lineno
      pairs+=("$pair")
    done
  done <<<"$entries"
  (( ${#pairs[@]} > 0 )) || return 0
  command -v festival >/dev/null || die "'festival' is missing (install the package festival and its voices)"
  local -A key=() next=()
  speech_keys key "${pairs[@]}"
  local text
  for pair in "${pairs[@]}"; do
    voice=${pair%%$'\t'*}
    local name=${voice#"$FESTIVAL"} run=${next[$voice]:-0}
    next[$voice]=$(( (run + 1) % JOBS ))
    local script=$SPEECH_DIR/$name.$run.scm
    [[ -f $script ]] || printf '(voice_%s)\n' "$name" >"$script"
    text=${pair#*$'\t'}
    text=${text//\\/\\\\}
    text=${text//\"/\\\"}
    printf '(utt.save.wave (utt.synth (Utterance Text "%s")) "%s" (quote riff))\n' \
      "$text" "$SPEECH_DIR/${key[$pair]}.wav" >>"$script"
  done
  find "$SPEECH_DIR" -name '*.scm' -print0 | xargs -0 -n 1 -P "$JOBS" festival -b >"$SPEECH_DIR/festival.log" 2>&1 || true
  for pair in "${pairs[@]}"; do
    [[ -s $SPEECH_DIR/${key[$pair]}.wav ]] && continue
    cat "$SPEECH_DIR/festival.log" >&2
    die "$PHRASES:${first_line[$pair]}: Festival made no speech (is the voice's package installed?)"
  done
}

# Names the file of each "VOICE<TAB>TEXT" pair by the MD5 checksum of the pair, into the
# associative array NAME, and lists the names in SPEECH_DIR/keys.tsv for the workers. One md5sum
# reads every pair, each from a file of its own, rather than one md5sum a pair.
speech_keys() {
  local -n keys=$1; shift
  local -a pairs=("$@")
  local i sum file
  mkdir "$SPEECH_DIR/pairs"
  for i in "${!pairs[@]}"; do printf '%s' "${pairs[i]}" >"$SPEECH_DIR/pairs/$i"; done
  while read -r sum file; do
    keys[${pairs[file]}]=$sum
    printf '%s\t%s\n' "${pairs[file]}" "$sum"
  done < <(cd "$SPEECH_DIR/pairs" && md5sum -- "${!pairs[@]}") >"$SPEECH_DIR/keys.tsv"
  (( ${#keys[@]} == ${#pairs[@]} )) || die "md5sum named ${#keys[@]} of ${#pairs[@]} pieces of Festival's speech"
}

# The files holding Festival's speech, by "VOICE<TAB>TEXT", into the worker's FESTIVAL_SPEECH:
# read once a worker shell rather than once a piece of speech.
load_festival_speech() {
  declare -gA FESTIVAL_SPEECH=()
  [[ -f $SPEECH_DIR/keys.tsv ]] || return 0
  local voice text key
  while IFS=$'\t' read -r voice text key; do
    FESTIVAL_SPEECH[$voice$'\t'$text]=$SPEECH_DIR/$key.wav
  done <"$SPEECH_DIR/keys.tsv"
}

# Bell chime: each note rings with a struck decay, the next starting as the last fades. It is
# brought to the speech's loudness, as the announcement it opens is.
make_chime() {
  local out=$1 work=$2 notes=$3 note s n=0
  local -a parts=()
  for note in $notes; do
    s=$(note_semitones "$note") || { echo "voicepack: bad note '$note'" >&2; return 1; }
    sox -R -r $RATE -c 2 -n -b 16 "$work/bell$n.wav" \
      synth 1.4 sine "%$s" sine "%$((s + 12))" remix - fade q 0.005 1.4 1.3
    parts+=("$work/bell$n.wav"); n=$((n + 1))
  done
  join_and_normalise "$out" "$work" "${parts[@]}"
}

# Music: a medley of sections played one after the other, each an arpeggio over the chords of
# its progression above a soft sustained pad, looped to the section's length, with reverb and
# fades, kept quiet beneath the announcements. One long piece of many sections lets a piece
# played over and over ("Continuous") go on for many minutes before it starts again.
make_music() {
  local out=$1 work=$2; shift 2
  local -a sections=() folders=()
  local n
  for ((n = 0; n < $# / 2; n++)); do folders+=("$work/section$n"); done
  mkdir "${folders[@]}"
  n=0
  while (( $# >= 2 )); do
    make_music_section "$work/section$n.wav" "$work/section$n" "$2" || return 1
    sections+=("$work/section$n.wav")
    n=$((n + 1)); shift 2
  done
  if (( n == 1 )); then
    mv "${sections[0]}" "$out"
  else
    sox -R -D "${sections[@]}" -b 16 "$out"
  fi
}

# One section of music from its recipe: key, tempo, progression, timbre and length in seconds.
# The section lasts at least that long: whole bars, the last one completed.
make_music_section() {
  local out=$1 work=$2 recipe=$3
  local key bpm prog timbre seconds
  read -r key bpm prog timbre seconds <<<"$recipe"
  if ! [[ $bpm =~ ^[0-9]+$ && $seconds =~ ^[0-9]+$ && $timbre =~ ^(pluck|sine|triangle)$ ]] ||
     (( bpm < 40 || bpm > 200 || seconds < 10 )); then
    echo "voicepack: music wants KEY BPM(40-200) PROGRESSION pluck|sine|triangle SECONDS(10+): $recipe" >&2
    return 1
  fi
  local root; root=$(note_semitones "${key}4") || { echo "voicepack: bad key '$key'" >&2; return 1; }
  # The lengths of an eighth note and of a bar, how long an eighth note rings, how many bars.
  local step bar ring whole
  read -r step bar ring whole < <(awk -v b="$bpm" -v s="$seconds" 'BEGIN {
    step = sprintf("%.4f", 30 / b); bar = sprintf("%.4f", 8 * step)
    print step, bar, step * 0.6, int(s / bar + 0.999) }')
  local -a chords bars=()
  IFS=- read -r -a chords <<<"$prog"
  local chord i chord_at third
  for i in "${!chords[@]}"; do
    chord=${chords[i]}
    chord_at=$(chord_root "$chord" "$root") || { echo "voicepack: bad chord '$chord'" >&2; return 1; }
    third=4
    [[ $chord == [[:lower:]]* ]] && third=3   # lower case numerals are minor chords
    make_bar "$work/bar$i.wav" "$work" "$i" "$chord_at" "$third" "$step" "$ring" "$bar" "$timbre"
  done
  local total=0
  while (( total < whole )); do
    bars+=("$work/bar$((total % ${#chords[@]})).wav"); total=$((total + 1))
  done
  # The fades come before the reverb: after it, sox counts the length in stereo samples.
  sox -R -D "${bars[@]}" -b 16 "$out" \
    fade t 2.5 0 4 gain -8 reverb 40 50 60 channels 1 gain -n -16
}

# Semitones of a Roman-numeral chord's root from the key's root.
chord_root() {
  case ${1^^} in
    I) echo $(($2)) ;; II) echo $(($2 + 2)) ;; III) echo $(($2 + 4)) ;; IV) echo $(($2 + 5)) ;;
    V) echo $(($2 + 7)) ;; VI) echo $(($2 + 9)) ;; VII) echo $(($2 + 11)) ;; *) return 1 ;;
  esac
}

# One bar of a chord: eight arpeggio steps (root, third, fifth, octave, up and down) and a pad.
# A note is made once a section, whichever chords of it play the same tone.
make_bar() {
  local out=$1 work=$2 id=$3 r=$4 third=$5 step=$6 ring=$7 len=$8 timbre=$9
  local -a tones=("$r" "$((r + third))" "$((r + 7))" "$((r + 12))") notes=()
  local k
  for k in 0 1 2 3 2 1 0 1; do
    local note=$work/note${tones[k]}.wav
    [[ -f $note ]] || sox -R -n -r $RATE -c 1 -b 16 "$note" \
      synth "$step" "$timbre" "%${tones[k]}" fade q 0.01 "$step" "$ring"
    notes+=("$note")
  done
  sox -R -D "${notes[@]}" "$work/arp$id.wav"
  sox -R -r $RATE -c 3 -n -b 16 "$work/pad$id.wav" synth "$len" \
    sine "%$((r - 12))" sine "%$((r - 12 + third))" sine "%$((r - 5))" remix - \
    tremolo 0.3 30 fade h 0.4 "$len" 0.4
  sox -R -D -m -v 0.7 "$work/arp$id.wav" -v 0.25 "$work/pad$id.wav" -b 16 "$out"
}

# Makes the files of a share of the "LINENO<TAB>line" entries, each in a subshell of its own with
# errexit on, so any failing step ends that entry and the trap names its line; the others are
# made all the same. A worker shell takes several entries and forks for each, and the folders
# were made beforehand (make_folders): starting programs is most of the cost of a small file.
render_entries() {
  local entry failed=0
  local -a work=()
  load_festival_speech
  for entry in "$@"; do
    # errexit is ignored in a subshell whose status is tested, so the status is read afterwards.
    ( set -e; render_entry "$entry" )
    (( $? == 0 )) || failed=1
    work+=("$WORK_DIR/${entry%%$'\t'*}")
  done
  rm -rf "${work[@]}"
  return $failed
}

# Makes the file of one entry under PACK_DIR, its pieces in the entry's own folder under WORK_DIR.
render_entry() {
  local line
  IFS=$'\t' read -r entry_line line <<<"$1"
  IFS=$'\t' read -r -a entry_fields <<<"$line"
  trap 'echo "voicepack: $PHRASES:$entry_line: could not make ${entry_fields[0]}" >&2' EXIT
  local out work=$WORK_DIR/$entry_line
  entry_file out "${entry_fields[0]}"
  case ${entry_fields[1]} in
    @chime) make_chime "$out" "$work" "${entry_fields[2]}" ;;
    @music) make_music "$out" "$work" "${entry_fields[@]:1}" ;;
    *) make_speech "$out" "$work" "${entry_fields[@]:1}" ;;
  esac
  [[ -s $out ]]
  trap - EXIT
}

# Where the file NAME goes, into the variable named first: its backslashes become folders.
entry_file() {
  local -n file=$1
  file=$PACK_DIR/${2//\\//}
}

# Makes, with one mkdir, the folder of every file of the pack and every entry's work folder.
make_folders() {
  local entries=$1 lineno name out
  local -A folders=()
  while IFS=$'\t' read -r lineno name _; do
    [[ -n $lineno ]] || continue
    entry_file out "$name"
    folders[${out%/*}]=1
    folders[$WORK_DIR/$lineno]=1
  done <<<"$entries"
  mkdir -p "${!folders[@]}"
}

# --- main ------------------------------------------------------------------------------------

main() {
  (( $# == 2 )) || die "usage: generate.sh PHRASES OUTDIR"
  local script; script=$(readlink -f "${BASH_SOURCE[0]}")
  PHRASES=$1
  local outdir=${2%/}
  [[ -f $PHRASES ]] || die "phrase table '$PHRASES' not found"
  local tool cache_lock
  for tool in espeak-ng sox awk xargs md5sum flock; do
    command -v "$tool" >/dev/null || die "'$tool' is missing (install the packages espeak-ng and sox)"
  done

  if [[ -f $outdir/.stamp && $outdir/.stamp -nt $PHRASES && $outdir/.stamp -nt $script ]]; then
    echo "voicepack: $outdir is up to date"
    return 0
  fi
  if [[ -e $outdir && ! -f $outdir/$MARKER && -n $(ls -A "$outdir" 2>/dev/null) ]]; then
    die "$outdir exists and is not a generated pack; refusing to replace it"
  fi

  local cached=""
  if [[ -n ${CREWCALL_VOICEPACK_CACHE:-} ]]; then
    cached=$CREWCALL_VOICEPACK_CACHE/$(cat "$PHRASES" "$script" | md5sum | cut -d' ' -f1)
    # Build folders made side by side wait for the one making the pack, then take a copy of it,
    # rather than each making it again.
    mkdir -p "$CREWCALL_VOICEPACK_CACHE"
    exec {cache_lock}>"$cached.lock"
    flock "$cache_lock"
    if [[ -f $cached/$MARKER ]]; then
      take_cached_pack "$cached" "$outdir"
      return 0
    fi
  fi

  local entries; entries=$(read_table "$PHRASES")
  local language; language=$(table_language "$PHRASES")
  mkdir -p "$(dirname "$outdir")"
  PACK_DIR=$(mktemp -d "$outdir.new.XXXXXX")
  SPEECH_DIR=$PACK_DIR.speech
  WORK_DIR=$PACK_DIR.work
  trap 'rm -rf "$PACK_DIR" "$WORK_DIR" "$SPEECH_DIR"' EXIT
  mkdir "$SPEECH_DIR"
  PAUSE=$SPEECH_DIR/pause.wav
  export PACK_DIR SPEECH_DIR WORK_DIR PAUSE PHRASES RATE SPEECH_RMS_DB FESTIVAL FLITE
  export -f render_entries render_entry entry_file make_speech load_festival_speech run_command join_and_normalise \
    normalise_speech leveled_peak sox_stats sox_level hundredths_text make_chime make_music make_music_section \
    make_bar chord_root note_semitones

  local start=$SECONDS count
  count=$(grep -c . <<<"$entries")
  make_festival_speech "$entries"
  # The pause between the voice/text pairs of one file.
  sox -R -n -r $RATE -c 1 -b 16 "$PAUSE" trim 0 0.6
  make_folders "$entries"
  # shellcheck disable=SC2016  # "$@" are the worker's own arguments
  printf '%s\n' "$entries" | xargs -d '\n' -n "$BATCH" -P "$JOBS" \
      bash -c 'set -uo pipefail; render_entries "$@"' _ ||
    die "generation failed (see the lines named above)"

  echo "$language" >"$PACK_DIR/language"
  touch "$PACK_DIR/$MARKER"
  rm -rf "$outdir"
  mv "$PACK_DIR" "$outdir"
  rm -rf "$SPEECH_DIR" "$WORK_DIR"
  trap - EXIT
  touch "$outdir/.stamp"
  echo "voicepack: $count files in $outdir ($((SECONDS - start)) s)"
  [[ -z $cached ]] || keep_pack "$outdir" "$cached"
}

# A copy of the cached pack in place of OUTDIR, put there whole as a generated one is.
take_cached_pack() {
  local cached=$1 outdir=$2
  mkdir -p "$(dirname "$outdir")"
  local copy; copy=$(mktemp -d "$outdir.new.XXXXXX")
  cp -a "$cached"/. "$copy"/ || { rm -rf "$copy"; die "cannot copy the cached pack $cached"; }
  rm -rf "$outdir"
  mv "$copy" "$outdir"
  touch "$outdir/.stamp"
  echo "voicepack: $outdir copied from $cached"
}

# Keeps a copy of a generated pack in the cache; a copy half made is never taken for a pack.
keep_pack() {
  local outdir=$1 cached=$2
  mkdir -p "$(dirname "$cached")"
  local copy; copy=$(mktemp -d "$cached.new.XXXXXX")
  if cp -a "$outdir"/. "$copy"/ && [[ ! -e $cached ]] && mv -T "$copy" "$cached"; then
    return 0
  fi
  rm -rf "$copy"
}

main "$@"
