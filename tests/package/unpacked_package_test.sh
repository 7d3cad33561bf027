#!/usr/bin/env bash
# Builds the Debian package (or takes the one given), checks its control fields, unpacks it
# into a temporary root and plays sessions there from another working directory, checked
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
[ "$(dpkg-deb -f "$deb" Package)" = colouring-book ] || fail "the package is not named colouring-book"

dpkg-deb -x "$deb" "$tmp/root"
binary=$tmp/root/usr/bin/colouring-book
[ -x "$binary" ] || fail "the package has no usr/bin/colouring-book"
share=$tmp/root/usr/share/colouring-book
[ -f "$share/assets/catalogue.json" ] || fail "the package has no assets"
for lang in en fr de es; do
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
