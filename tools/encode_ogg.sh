#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Encodes WAV files as Ogg Vorbis beside them (the same name, .ogg) and removes the WAVs: the
# app ships its sounds as Ogg, a tenth of the size, which SDL2_mixer plays. The sound makers
# (make_sounds.sh, make_colour_names.sh, make_feedback_sounds.py, make_puzzle_effects.py) call it
# on what they wrote. Quality 3 (about 80 kbit/s at 22 kHz mono) is clear for short effects;
# --speech (the spoken colour names, twelve languages of them) takes 16 kHz at quality 0,
# clear for a voice at a third of the size.
# Usage: tools/encode_ogg.sh [--speech] FILE.wav...
set -euo pipefail
command -v oggenc >/dev/null || { echo "encode_ogg.sh: oggenc is missing (apt install vorbis-tools)" >&2; exit 1; }
options=(--quality 3)
if [ "${1:-}" = --speech ]; then
  options=(--quality 0 --resample 16000)
  shift
fi
for wav in "$@"; do
  oggenc --quiet "${options[@]}" --discard-comments --serial 1 -o "${wav%.wav}.ogg" "$wav"
  rm -f "$wav"
done
