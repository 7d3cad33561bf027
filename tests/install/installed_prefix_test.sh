#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and checks what lands there: the binary, the assets
# (without their sources), the desktop entry, icons and metainfo, which must validate. Then
# runs the installed binary from another working directory, through a link, and with
# --assets, which wins over the installed assets.
# Usage: installed_prefix_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$(cd "$1" && pwd) id=$2
source "$(dirname "$0")/session_lib.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
p=$tmp/prefix
for f in bin/colouring-book share/colouring-book/assets/catalogue.json share/colouring-book/assets/fonts/Quicksand-Regular.ttf \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg; do
  [ -e "$p/$f" ] || fail "the install has no $f"
done
for size in 16 22 24 32 48 64 128 256 512; do
  [ -e "$p/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
done
# The font is the system's (fonts-quicksand), linked, never a copy of its own.
font=$p/share/colouring-book/assets/fonts/Quicksand-Regular.ttf
[ -L "$font" ] && [[ "$(readlink "$font")" == /usr/share/fonts/truetype/quicksand/* ]] ||
  fail "the font is not a link to fonts-quicksand's: $(ls -l "$font")"
[ ! -e "$p/share/colouring-book/assets/src" ] || fail "the assets' sources were installed"
desktop-file-validate "$p/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
  { cat "$tmp/appstream.log"; fail "the metainfo does not validate"; }

# The built binary draws the reference pictures.
play_session "$build/src/colouring-book" "$tmp/reference"

# Installed, from another working directory.
play_session "$p/bin/colouring-book" "$tmp/installed"
check_session "$tmp/reference" "$tmp/installed"

# Through a link in another folder: the assets are found from the binary's real place.
mkdir -p "$tmp/links"
ln -s "$p/bin/colouring-book" "$tmp/links/cb"
play_session "$tmp/links/cb" "$tmp/linked"
check_session "$tmp/reference" "$tmp/linked"

# --assets wins: a copy whose demo session is different is the one played ...
cp -r "$p/share/colouring-book/assets" "$tmp/other-assets"
printf 'frames 3\nscreenshot from-other-assets.png\nquit\n' >"$tmp/other-assets/scripts/demo.txt"
(cd "$tmp" && env -u CB_ASSETS "$p/bin/colouring-book" --headless --data-dir "$tmp/other-data" \
  --assets other-assets >"$tmp/other.log" 2>&1) || { cat "$tmp/other.log"; fail "the run with --assets failed"; }
[ -f "$tmp/other-data/demo/from-other-assets.png" ] || { cat "$tmp/other.log"; fail "--assets was not used"; }

# ... and a wrong one is an error naming it, not a quiet fall back to the installed assets.
set +e
out=$(cd "$tmp" && env -u CB_ASSETS "$p/bin/colouring-book" --headless --data-dir "$tmp/data3" --assets nowhere 2>&1)
code=$?
set -e
[ "$code" -eq 2 ] || fail "--assets nowhere exited with $code, expected 2: $out"
[[ "$out" == *"no assets folder at 'nowhere' (from --assets)"* ]] || fail "unexpected message: $out"

# "Open with Colouring Book" on a picture: the desktop entry's command, with the file for %F,
# makes it a page of "My pages".
entry=$p/share/applications/$id.desktop
grep -q '^MimeType=image/png;image/jpeg;$' "$entry" || fail "the desktop entry does not open PNG and JPEG files"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "colouring-book %F" ] || fail "unexpected Exec line: $exec_line"
cp "$p/share/icons/hicolor/256x256/apps/$id.png" "$tmp/a picture.png"
printf 'frames 30\nquit\n' >"$tmp/quit.txt"
(cd "$tmp" && env -u CB_ASSETS PATH="$p/bin:$PATH" ${exec_line/\%F/} --headless --data-dir "$tmp/opened" \
  --script "$tmp/quit.txt" "$tmp/a picture.png" >"$tmp/opened.log" 2>&1) ||
  { cat "$tmp/opened.log"; fail "opening a picture with the app failed"; }
ls "$tmp"/opened/pages/page-*.png >/dev/null 2>&1 || { cat "$tmp/opened.log"; fail "the picture opened with the app is no page"; }
grep -q "My pages: making a page of $tmp/a picture.png" "$tmp/opened.log" || fail "the import is not logged"
echo "install: files, validation, four runs from the installed prefix and a picture opened with the app are as expected"
