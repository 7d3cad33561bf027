#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package (or takes the one given), checks its control fields, its size, what
# lintian --pedantic says of it (no error, no warning), its copyright, changelog and manual page,
# the validation of its desktop entry and metainfo, and that no placeholder address is in it.
# Then unpacks it into a temporary root and plays sessions there from another working directory, checked
# against the same sessions played by the built binary: one in English, one in German that
# prints (the catalogues and cairo of the package at work).
# Usage: unpacked_package_test.sh BUILD_DIR [PACKAGE.deb]
set -euo pipefail
build=$(cd "$1" && pwd) deb=${2:-} here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$0")/../install/session_lib.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

if [ -z "$deb" ]; then
  (cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
    { cat "$tmp/cpack.log"; fail "cpack failed"; }
  deb=$(ls "$tmp"/out/colouring-book_*.deb)
fi
[ -f "$deb" ] || fail "no package at '$deb'"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libcairo2 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libspng0 libturbojpeg0; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[[ "$depends" == *fonts-quicksand* ]] || fail "Depends lacks fonts-quicksand: $depends"
[ "$(dpkg-deb -f "$deb" Package)" = colouring-book ] || fail "the package is not named colouring-book"
[ "$(dpkg-deb -f "$deb" Section)" = graphics ] || fail "the section is $(dpkg-deb -f "$deb" Section), not graphics"
size=$(stat -c %s "$deb")
[ "$size" -lt 4000000 ] || fail "the package is $size bytes, not under 4 MB"

# lintian, as strict as it gets: informational tags are allowed, errors and warnings are not.
if command -v lintian >/dev/null; then
  lintian --pedantic -I --tag-display-limit 0 "$deb" 2>/dev/null >"$tmp/lintian.log" || true
  if grep -E '^[EW]: ' "$tmp/lintian.log"; then fail "lintian has errors or warnings (above)"; fi
else
  echo "lintian is missing: the package's lint is not checked (scripts/deps.sh installs it)"
fi

dpkg-deb -x "$deb" "$tmp/root"
# The font is fonts-quicksand's, linked relatively; in the unpacked root, the package it
# depends on is there as it is on this system.
font=$tmp/root/usr/share/colouring-book/assets/fonts/Quicksand-Regular.ttf
[ "$(readlink "$font")" = ../../../fonts/truetype/quicksand/Quicksand-Regular.ttf ] ||
  fail "the font is not a relative link to fonts-quicksand's: $(ls -l "$font")"
mkdir -p "$tmp/root/usr/share/fonts/truetype"
for family in quicksand dejavu wqy ancient-scripts; do
  ln -s /usr/share/fonts/truetype/$family "$tmp/root/usr/share/fonts/truetype/$family"
done
doc=$tmp/root/usr/share/doc/colouring-book
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" ||
  fail "the copyright file is not in the machine-readable format"
grep -q '^License: CC-BY-SA-4.0$' "$doc/copyright" && grep -q 'Attribution-ShareAlike 4.0' "$doc/copyright" ||
  fail "the copyright file lacks the text of CC-BY-SA-4.0"
zcat "$doc/changelog.gz" | head -1 | grep -q "^colouring-book ($(dpkg-deb -f "$deb" Version))" ||
  fail "the changelog's first entry is not this version"
man=$tmp/root/usr/share/man/man1/colouring-book.1.gz
zcat "$man" | grep -q 'B\\-\\-language' || fail "the manual page does not list the options"
zcat "$man" | grep -q 'Licence GPL' || fail "the manual page does not say the licence"
desktop-file-validate "$tmp/root/usr/share/applications/org.colouringbook.ColouringBook.desktop" ||
  fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$tmp/root/usr/share/metainfo/org.colouringbook.ColouringBook.metainfo.xml" \
  >"$tmp/appstream.log" 2>&1 || { cat "$tmp/appstream.log"; fail "the metainfo does not validate (pedantic)"; }
# No made-up address anywhere in what is installed, the binary included.
if grep -r -l -a 'example\.com' "$tmp/root"; then fail "placeholder addresses in the files above"; fi
binary=$tmp/root/usr/bin/colouring-book
[ -x "$binary" ] || fail "the package has no usr/bin/colouring-book"
share=$tmp/root/usr/share/colouring-book
[ -f "$share/assets/catalogue.json" ] || fail "the package has no assets"
for lang in en fr de es it pt nl pl sv ru ar zh_CN; do
  [ -s "$share/locale/$lang/LC_MESSAGES/colouring-book.mo" ] || fail "the package has no $lang catalogue"
  [ "$lang" = en ] || [ -f "$share/assets/sounds/$lang/colour_red.ogg" ] || fail "the package has no $lang colour names"
done

play_session "$build/src/colouring-book" "$tmp/reference"
play_session "$binary" "$tmp/unpacked"
check_session "$tmp/reference" "$tmp/unpacked"

# In German, with prints: the same screens as the built app's, the home screen unlike the
# English one, and each print one page of PDF.
SESSION=$here/print_session.txt play_session "$build/src/colouring-book" "$tmp/reference-de" --language de
SESSION=$here/print_session.txt play_session "$binary" "$tmp/unpacked-de" --language de
check_session "$tmp/reference-de" "$tmp/unpacked-de" home_de.png printed_de.png
cmp -s "$tmp/unpacked/cwd/home.png" "$tmp/unpacked-de/cwd/home_de.png" &&
  fail "the home screen in German is the English one: the catalogues were not found"
pdfs=0
while IFS= read -r -d '' pdf; do
  pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
  [ "$pages" = 1 ] || fail "$pdf has ${pages:-no} pages, not one"
  pdfs=$((pdfs + 1))
done < <(find "$tmp/unpacked-de/data" -name '*.pdf' -print0)
[ "$pdfs" = 2 ] || { cat "$tmp/unpacked-de/log"; fail "$pdfs PDFs saved, not the two printed"; }
echo "package: $(basename "$deb") unpacked and played the sessions like the built app, in English and in German with two prints"
