#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every colouring page in assets/src/pages/*.svg to assets/pages/<name>.png at
# 1024 x 1024 (grey over white), then checks that each page is made of closed regions.
# Safe to run again: it rebuilds every page from its source.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
src="$root/assets/src/pages"
out="$root/assets/pages"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for svg in "$src"/*.svg; do
  name="$(basename "$svg" .svg)"
  rsvg-convert -w 1024 -h 1024 -b white "$svg" -o "$tmp/$name.png"
  python3 "$here/flatten_page.py" "$tmp/$name.png" "$out/$name.png"
done
python3 "$here/check_pages.py" "$out"/*.png
