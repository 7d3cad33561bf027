#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the template of the app's texts: every text given to tr(), trc(), trn() and N_() in
# src/, and the texts that assets/catalogue.json shows (the album's themes and page titles).
#   tools/make_pot.sh OUT.pot     # the template alone
#   tools/make_pot.sh --update    # po/colouring-book.pot again, merged into every po/*.po
# Run from anywhere; needs gettext and python3.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

make_pot() {
  local out=$1
  find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$tmp/files"
  xgettext --language=C++ --from-code=UTF-8 --files-from="$tmp/files" --output="$tmp/code.pot" \
    --keyword= --keyword=tr:1 --keyword=trc:1c,2 --keyword=trn:1,2 --keyword=N_:1 \
    --add-comments=TRANSLATORS: --add-location=file --package-name="Colouring Book" \
    --msgid-bugs-address="developers@colouringbook.org" --no-wrap
  python3 "$root/tools/catalogue_texts.py" "$root/assets/catalogue.json" >"$tmp/content.pot"
  # The desktop entry and the software-centre metadata, translated at build time by msgfmt.
  xgettext --from-code=UTF-8 --add-location=file --no-wrap --output="$tmp/data.pot" \
    data/org.colouringbook.ColouringBook.desktop data/org.colouringbook.ColouringBook.metainfo.xml.in
  msgcat --use-first --no-wrap --add-location=file "$tmp/code.pot" "$tmp/content.pot" "$tmp/data.pot" -o "$out"
}

if [ "${1:-}" = "--update" ]; then
  make_pot po/colouring-book.pot
  for po in po/*.po; do
    msgmerge --quiet --update --backup=none --no-wrap --add-location=file "$po" po/colouring-book.pot
  done
  # English is the source: its catalogue says each text as it is written.
  msgen --no-wrap --add-location=file po/en.po -o "$tmp/en.po"
  cp "$tmp/en.po" po/en.po
  echo "po/colouring-book.pot and po/*.po updated"
else
  make_pot "${1:?usage: make_pot.sh OUT.pot | --update}"
fi
