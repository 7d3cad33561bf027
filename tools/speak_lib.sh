# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tools that make the app's spoken words (colour names, dialog questions).
# speak LANGUAGE WORDS OUT.ogg SCRATCH_DIR: says WORDS in espeak-ng's voice of LANGUAGE, trimmed,
# faded and normalised to -3 dB, as 16 kHz mono Ogg Vorbis in OUT.ogg.
# Needs espeak-ng, sox and oggenc.
speak() {
  local language=$1 words=$2 out=$3 scratch=$4 voice=$1
  [ "$language" != zh_CN ] || voice=cmn  # espeak-ng's Mandarin
  espeak-ng -v "$voice+f3" -s 150 -p 60 -w "$scratch/say.wav" "$words"
  # -R makes sox's dither the same on every run, so a rebuild changes nothing
  command sox -R "$scratch/say.wav" -r 22050 -c 1 -b 16 "${out%.ogg}.wav" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% fade q 0.04 reverse fade q 0.01 norm -3
  "$(dirname "${BASH_SOURCE[0]}")/encode_ogg.sh" --speech "${out%.ogg}.wav"
}
