#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every sound of the app with sox (effects) and espeak-ng (spoken colour names).
# All files are 22050 Hz mono, normalised to -3 dB, kept short and shipped as Ogg Vorbis
# (tools/encode_ogg.sh).
#   tools/make_sounds.sh            # effects and every colour name in assets/palettes.json
# Safe to run again: each file is rebuilt from scratch.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/assets/sounds"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fmt=(-r 22050 -c 1 -b 16)
# -R makes sox's noise and plucks the same on every run, so a rebuild changes nothing
sox() { command sox -R "$@"; }

# synth NAME SOX-SYNTH-ARGS... : one synthesised layer into $tmp/NAME.wav
synth() { local name="$1"; shift; sox -n "${fmt[@]}" "$tmp/$name.wav" "$@"; }
# finish NAME LAYER... : mixes the layers (or copies one), normalises and writes the effect
finish() {
  local name="$1"; shift
  if [ "$#" -gt 1 ]; then sox -m "${@/#/$tmp/}" "$tmp/mix.wav"; else cp "$tmp/$1" "$tmp/mix.wav"; fi
  sox "$tmp/mix.wav" "${fmt[@]}" "$out/$name.wav" norm -3
  "$root/tools/encode_ogg.sh" "$out/$name.wav"
}
# note NAME FREQ LENGTH : a soft plucked note with a quick decay
note() { synth "$1" synth "$3" pluck "$2" fade q 0.005 "$3" "$(awk "BEGIN{print $3*0.8}")"; }

# paint_1: a wet splat, a falling tone over a short burst of soft noise
synth p1a synth 0.32 sine 700:170 fade t 0.004 0.32 0.28
synth p1b synth 0.16 pinknoise lowpass 1800 fade q 0.002 0.16 0.14 gain -6
finish paint_1 p1a.wav p1b.wav
# paint_2: a rising bubbly bloop
synth p2a synth 0.22 sine 260:820 fade t 0.01 0.22 0.12 tremolo 28 40
finish paint_2 p2a.wav
# paint_3: two quick pops, the second lower
synth p3a synth 0.09 sine 1300:420 fade q 0.002 0.09 0.07
synth p3b synth 0.12 sine 950:300 fade q 0.002 0.12 0.1
sox "$tmp/p3a.wav" "$tmp/p3b.wav" "$tmp/p3c.wav" pad 0 0.02
sox "$tmp/p3a.wav" "$tmp/p3s.wav" pad 0 0.02
sox "$tmp/p3s.wav" "$tmp/p3b.wav" "$tmp/p3.wav"
finish paint_3 p3.wav
# pencil: a short scribble, bright noise in strokes
synth pen synth 0.55 whitenoise bandpass 3200 1600h tremolo 11 95 fade q 0.02 0.55 0.12
finish pencil pen.wav
# share_your_art: a cheerful rising chime, C E G C
note c1 523.25 0.5; note c2 659.25 0.5; note c3 783.99 0.5; note c4 1046.5 0.7
sox "$tmp/c2.wav" "$tmp/c2p.wav" pad 0.11 0
sox "$tmp/c3.wav" "$tmp/c3p.wav" pad 0.22 0
sox "$tmp/c4.wav" "$tmp/c4p.wav" pad 0.33 0
finish share_your_art c1.wav c2p.wav c3p.wav c4p.wav
# trash_bin: a whoosh with a paper crumple in it
synth tw synth 0.5 pinknoise lowpass 1400 fade q 0.15 0.5 0.3
synth tc synth 0.35 whitenoise gain -6 highpass 2500 tremolo 37 100 fade q 0.01 0.35 0.2
sox "$tmp/tc.wav" "$tmp/tcp.wav" pad 0.12 0
finish trash_bin tw.wav tcp.wav
# select_color: a soft blip
synth sc synth 0.09 sine 880:1320 fade q 0.005 0.09 0.06
finish select_color sc.wav
# paint_bucket: a round bloop
synth pb synth 0.28 sine 200:560 fade t 0.01 0.28 0.2 tremolo 16 25
finish paint_bucket pb.wav
# magnifying_glass: a rising sparkle, a sweep with bright pings on top
synth mg synth 0.5 sine 700:2100 fade q 0.02 0.5 0.25 gain -4
note m1 1568 0.18; note m2 2093 0.18; note m3 2637 0.2; note m4 3136 0.25
sox "$tmp/m2.wav" "$tmp/m2p.wav" pad 0.09 0
sox "$tmp/m3.wav" "$tmp/m3p.wav" pad 0.18 0
sox "$tmp/m4.wav" "$tmp/m4p.wav" pad 0.27 0
finish magnifying_glass mg.wav m1.wav m2p.wav m3p.wav m4p.wav
# eraser: a soft rub, low noise rubbed back and forth
synth er synth 0.45 brownnoise bandpass 900 700h tremolo 7 90 fade q 0.03 0.45 0.12
finish eraser er.wav
# click: a short tick for buttons
synth ck synth 0.03 sine 2200:1200 fade q 0.001 0.03 0.025
finish click ck.wav
# win: a short fanfare, G C E G and a held chord
note w1 392 0.2; note w2 523.25 0.2; note w3 659.25 0.2
synth wa synth 0.7 pluck 783.99 fade q 0.005 0.7 0.5
synth wb synth 0.7 pluck 659.25 fade q 0.005 0.7 0.5
synth wc synth 0.7 pluck 523.25 fade q 0.005 0.7 0.5
sox -m "$tmp/wa.wav" "$tmp/wb.wav" "$tmp/wc.wav" "$tmp/wch.wav"
sox "$tmp/w1.wav" "$tmp/w2.wav" "$tmp/w3.wav" "$tmp/wch.wav" "$tmp/win.wav"
finish win win.wav
# pop: a bubble pop
synth pa synth 0.07 sine 1100:240 fade q 0.001 0.07 0.05
synth pn synth 0.02 whitenoise fade q 0.001 0.02 0.015 gain -10
finish pop pa.wav pn.wav

# Spoken colour names: one file per sound path in the palettes, said by a friendly voice,
# trimmed of silence at both ends, normalised and faded so it never clicks.
python3 - "$root/assets/palettes.json" <<'PY' > "$tmp/names.txt"
import json, sys
seen = {}
for entries in json.load(open(sys.argv[1])).values():
    for e in entries:
        seen.setdefault(e["sound"], e["name"])
for path, name in seen.items():
    print(f"{path}\t{name}")
PY
while IFS=$'\t' read -r path name; do
  espeak-ng -v en+f3 -s 150 -p 60 -w "$tmp/say.wav" "$name"
  sox "$tmp/say.wav" "${fmt[@]}" "$root/assets/${path%.ogg}.wav" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% fade q 0.04 reverse fade q 0.01 norm -3
  "$root/tools/encode_ogg.sh" --speech "$root/assets/${path%.ogg}.wav"
done < "$tmp/names.txt"
