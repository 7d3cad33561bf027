#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the voice that reads out each question of the colouring screen's dialogs, for children
# who cannot read yet: assets/sounds/say_*.ogg in English and assets/sounds/<language>/say_*.ogg
# in every other language, saying the question as po/<language>.po translates it, in espeak-ng's
# voice of that language (the voice of the spoken colour names). Files are 16 kHz mono Ogg
# Vorbis, trimmed, faded and normalised to -3 dB like the colour names.
#   tools/make_dialog_voices.sh           # every language
#   tools/make_dialog_voices.sh de        # one language
# Needs espeak-ng, sox, oggenc and python3. Safe to run again: each file is rebuilt from scratch.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
source "$root/tools/speak_lib.sh"
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(en fr de es it pt nl pl sv ru ar zh_CN)
# Each file and the question it says, as the screen shows it (scenes/play.cpp).
questions=$'say_keep_picture\tKeep your picture?\nsay_start_again\tStart this page again?'

for language in "${languages[@]}"; do
  python3 - "$root/po/$language.po" "$questions" <<'PY' > "$tmp/lines.txt"
import re, sys
po, questions = sys.argv[1], sys.argv[2]
said = {}
for block in open(po, encoding="utf-8").read().split("\n\n"):
    if "msgctxt" in block:
        continue
    m = re.search(r'^msgid "(.*)"\nmsgstr "(.*)"$', block, re.M)
    if m:
        said[m.group(1)] = m.group(2)
for line in questions.split("\n"):
    name, english = line.split("\t")
    if not said.get(english):
        sys.exit(f"{po}: no translation of the question '{english}'")
    print(f"{name}\t{said[english]}")
PY
  folder="$root/assets/sounds"
  [ "$language" = en ] || folder="$folder/$language"
  mkdir -p "$folder"
  while IFS=$'\t' read -r name words; do
    speak "$language" "$words" "$folder/$name.ogg" "$tmp"
  done < "$tmp/lines.txt"
  echo "$language: $(wc -l < "$tmp/lines.txt") questions in ${folder#$root/}"
done
