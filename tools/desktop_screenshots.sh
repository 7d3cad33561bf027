#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the pictures in docs/ of the app in other languages and of printing, each from a short
# session played offscreen at 1280 x 800:
#   docs/home-fr.png, docs/home-de.png   the home screen in French and in German
#   docs/language-de.png                 the settings' language card in German
#   docs/print-choice.png                a coloured page's print choice (behind the parent gate)
#   docs/print-pdf.png                   the first page of the PDF that printing it saved, as
#                                        pdftoppm renders it (offscreen there is no print service)
# The paper is A4 (LC_PAPER=de_DE) so the pictures are the same on every machine.
# Usage: tools/desktop_screenshots.sh [path/to/colouring-book]   (run after a build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/src/colouring-book}"
docs="$root/docs"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
away="move 2 2
frames 2"  # the pointer off every control, so nothing shows a hover

# play NAME LANGUAGE SCRIPT: plays SCRIPT (then quits) with a data folder of its own, $tmp/NAME.
play() {
  local name=$1 language=$2 script=$3
  mkdir -p "$tmp/$name"
  printf '%s\nquit\n' "$script" >"$tmp/$name/session.txt"
  LC_ALL= LC_PAPER=de_DE.UTF-8 "$binary" --headless --size 1280x800 --assets "$root/assets" \
    --data-dir "$tmp/$name" --language "$language" --script "$tmp/$name/session.txt" >"$tmp/$name/log" 2>&1 ||
    { cat "$tmp/$name/log"; exit 1; }
}

for language in fr de; do
  play "home-$language" "$language" "frames 130
$away
screenshot $docs/home-$language.png"
done
play language de "frames 130
click LanguageButton
frames 20
answer-gate
frames 30
$away
screenshot $docs/language-de.png"

# A page coloured with three pens, its share panel, the print key and the gate's answer; then
# the picture as coloured printed.
play print en "frames 130
click PlayButton
frames 80
click 10
frames 30
tap-page 46 63
click 5
frames 2
tap-page 512 740
click 2
frames 2
tap-page 406 254
frames 5
click ShareButton
frames 40
click PrintPicture
frames 20
answer-gate
frames 30
$away
screenshot $docs/print-choice.png
click PrintColoured
frames 5"
pdf="$(find "$tmp/print" -name '*.pdf' | head -1)"
[ -n "$pdf" ] || { cat "$tmp/print/log"; echo "no PDF was saved" >&2; exit 1; }
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$pdf" "$tmp/print-pdf"
cp "$tmp/print-pdf.png" "$docs/print-pdf.png"
echo "wrote docs/home-fr.png docs/home-de.png docs/language-de.png docs/print-choice.png docs/print-pdf.png"
