#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the spoken colour names of the pens in every language but English (whose files
# tools/make_sounds.sh makes in assets/sounds/): each pen's sound file of assets/palettes.json
# again in assets/sounds/<language>/, saying the colour's name as po/<language>.po translates
# it (context "colour name"), in espeak-ng's voice of that language. Files are 22050 Hz mono
# Ogg Vorbis, trimmed, faded and normalised to -3 dB like the English ones.
#   tools/make_colour_names.sh           # every language but English
#   tools/make_colour_names.sh de        # one language
# Needs espeak-ng, sox, oggenc and python3. Safe to run again: each file is rebuilt from scratch.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
source "$root/tools/speak_lib.sh"
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(fr de es it pt nl pl sv ru ar zh_CN)

for language in "${languages[@]}"; do
  # One line a sound file: its path and the words it says, taken from the catalogue.
  python3 - "$root/assets/palettes.json" "$root/po/$language.po" <<'PY' > "$tmp/names.txt"
import json, re, sys
palettes, po = sys.argv[1], sys.argv[2]
names = {}
for block in open(po, encoding="utf-8").read().split("\n\n"):
    if 'msgctxt "colour name"' not in block:
        continue
    english = re.search(r'^msgid "(.*)"$', block, re.M).group(1)
    spoken = re.search(r'^msgstr "(.*)"$', block, re.M).group(1)
    names[english] = spoken
seen = {}
for pens in json.load(open(palettes, encoding="utf-8")).values():
    for pen in pens:
        if pen["name"] not in names or not names[pen["name"]]:
            sys.exit(f"{po}: no spoken name for the colour '{pen['name']}'")
        seen.setdefault(pen["sound"], names[pen["name"]])
for path, words in seen.items():
    print(f"{path}\t{words}")
PY
  while IFS=$'\t' read -r path words; do
    out="$root/assets/$(dirname "$path")/$language/$(basename "$path")"
    mkdir -p "$(dirname "$out")"
    speak "$language" "$words" "$out" "$tmp"
  done < "$tmp/names.txt"
  echo "$language: $(wc -l < "$tmp/names.txt") colour names in assets/sounds/$language"
done
