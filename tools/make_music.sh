#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the app's background music with sox: a few gentle loops of soft bell-like notes over a
# slow bass, in pentatonic tunes that never clash. Each loop is a whole number of bars and
# every note dies away inside its beat, so the end runs into the start without a seam.
# Written as 16 kHz mono Ogg Vorbis into assets/music/.
#   tools/make_music.sh
# Safe to run again: the same notes give the same files.
set -euo pipefail
command -v oggenc >/dev/null || { echo "make_music.sh: oggenc is missing (apt install vorbis-tools)" >&2; exit 1; }
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/assets/music"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fmt=(-r 22050 -c 1 -b 16)
sox() { command sox -R "$@"; }

# line NAME BEAT VOICE NOTE... : one voice, a note (or "-" for a rest) a beat, into $tmp/NAME.wav.
# VOICE bell: a sine with a soft overtone that fades away; bass: a low triangle, slower fade.
line() {
  local name="$1" beat="$2" voice="$3"; shift 3
  local parts=() i=0
  for note in "$@"; do
    local part="$tmp/$name-$i.wav"
    if [ "$note" = - ]; then
      sox -n "${fmt[@]}" "$part" trim 0 "$beat"
    elif [ "$voice" = bell ]; then
      sox -n "${fmt[@]}" "$tmp/a.wav" synth "$beat" sine "$note" fade q 0.01 "$beat" "$(awk "BEGIN{print $beat*0.9}")"
      sox -n "${fmt[@]}" "$tmp/b.wav" synth "$beat" sine "$note" gain -14 pitch 1200 fade q 0.01 "$beat" "$(awk "BEGIN{print $beat*0.9}")"
      sox -m "$tmp/a.wav" "$tmp/b.wav" "$part"
    else
      sox -n "${fmt[@]}" "$part" synth "$beat" triangle "$note" lowpass 600 fade q 0.03 "$beat" "$(awk "BEGIN{print $beat*0.8}")"
    fi
    parts+=("$part")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$tmp/$name.wav"
}

# loop NAME : mixes $tmp/NAME-tune.wav and $tmp/NAME-bass.wav and writes the quiet loop.
loop() {
  sox -m "$tmp/$1-tune.wav" "$tmp/$1-bass.wav" "$tmp/$1-mix.wav"
  sox "$tmp/$1-mix.wav" "${fmt[@]}" "$tmp/$1.wav" norm -6
  # Soft tones under 5 kHz: 16 kHz at quality 0 keeps them clear at half the size.
  oggenc --quiet --quality 0 --resample 16000 --discard-comments --serial 1 -o "$out/$1.ogg" "$tmp/$1.wav"
}

# meadow: a slow tune in C major pentatonic, 4 bars of 4 beats at 80 a minute.
b=0.75
line meadow-tune $b bell E5 G5 A5 - G5 E5 D5 - C5 D5 E5 G5 E5 D5 C5 -
line meadow-bass $b bass C3 - - - A2 - - - F2 - - - G2 - - -
loop meadow

# clouds: a lilting tune in G, 4 bars of 3 beats at 90 a minute.
b=0.6667
line clouds-tune $b bell D5 B4 G4 A4 B4 D5 E5 D5 B4 A4 G4 -
line clouds-bass $b bass G2 - - E2 - - C3 - - D3 - -
loop clouds

# stars: a music-box tune in F, quicker notes, 4 bars of 4 beats at 100 a minute.
b=0.6
line stars-tune $b bell F5 A5 C6 A5 G5 F5 D5 - C5 D5 F5 G5 A5 G5 F5 -
line stars-bass $b bass F2 - C3 - D3 - A2 - A#2 - F2 - C3 - F2 -
loop stars

echo "make_music: $(ls "$out" | tr '\n' ' ')"
