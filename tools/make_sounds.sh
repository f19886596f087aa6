#!/usr/bin/env bash
# Makes the program's sounds into the folder given: the spoken French numbers
# 0 to 100 and words ("Plus", "Fois", "Egal", "Bravo", "faux") with espeak-ng,
# and the verdict jingles Snd10-Snd112 (right answer) and Snd20-Snd214 (wrong
# answer) with sox. Everything is made here; nothing is taken from elsewhere.
# Each sound is written twice: as MP3, the name the program asks for, and as
# a 16-bit PCM WAV beside it, which the player reads once and keeps decoded.
# The sounds do not depend on each other: they are made side by side, one
# job per processor, since each job mostly waits on starting its tools.
set -euo pipefail
out=${1:?usage: make_sounds.sh FOLDER}
mkdir -p "$out"
export out

# espeak-ng already writes 16-bit mono PCM at 22050 Hz, the WAV twin's form.
speak() { # name text
  espeak-ng -v fr -s 140 -w "$out/$1.wav" "$2"
  sox "$out/$1.wav" "$out/$1.mp3" 2>/dev/null
}

# A right answer: a quick rising arpeggio, a little higher each time.
right() { # i f a b c (the notes, in Hz)
  local i=$1 f=$2 a=$3 b=$4 c=$5
  sox -n -r 22050 -c 1 -b 16 "$out/Snd1$i.wav" \
    synth 0.11 triangle "$f" fade 0 0.11 0.03 vol 0.6 : \
    synth 0.11 triangle "$a" fade 0 0.11 0.03 vol 0.6 : \
    synth 0.11 triangle "$b" fade 0 0.11 0.03 vol 0.6 : \
    synth 0.30 triangle "$c" fade 0 0.30 0.15 vol 0.6 2>/dev/null
  sox "$out/Snd1$i.wav" "$out/Snd1$i.mp3" 2>/dev/null
}

# A wrong answer: two soft falling notes, never harsh.
wrong() { # i f g (the notes, in Hz)
  local i=$1 f=$2 g=$3
  sox -n -r 22050 -c 1 -b 16 "$out/Snd2$i.wav" \
    synth 0.22 sine "$f" fade 0.02 0.22 0.08 vol 0.5 : \
    synth 0.40 sine "$g" fade 0.02 0.40 0.25 vol 0.5 2>/dev/null
  sox "$out/Snd2$i.wav" "$out/Snd2$i.mp3" 2>/dev/null
}
export -f speak right wrong

{
  for n in $(seq 0 100); do printf 'speak\t%s\t%s\n' "$n" "$n"; done
  printf 'speak\tPlus\tplus\nspeak\tFois\tfois\nspeak\tEgal\tégal\n'
  printf 'speak\tBravo\tbravo !\nspeak\tfaux\tfaux\n'
  # The notes of every jingle, worked out at once rather than one tool
  # started for each.
  awk 'BEGIN {
    for (i = 0; i <= 12; i++) {
      f = sprintf("%.1f", 392 * 2 ^ (i / 12))
      printf "right\t%d\t%s\t%.1f\t%.1f\t%.1f\n", i, f, f * 1.2599, f * 1.4983, f * 2
    }
    for (i = 0; i <= 14; i++) {
      f = sprintf("%.1f", 330 * 2 ^ (i / 24))
      printf "wrong\t%d\t%s\t%.1f\n", i, f, f * 0.8409
    }
  }'
} | xargs -d '\n' -P "$(nproc)" -n 1 bash -c 'IFS=$'"'"'\t'"'"' read -r -a job <<<"$0"; "${job[@]}"'

touch "$out/.made"
