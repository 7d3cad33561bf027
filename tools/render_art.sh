#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the app's pictures other than the colouring pages from their SVG sources:
#   assets/src/icons/*.svg -> assets/icons/*.png   (UI icons 128 x 128, panel, pill)
#   assets/src/art/*.svg   -> assets/art/*.png     (title art, background)
# Each picture is rendered at the size its SVG declares, then shrunk (tools/shrink_pngs.sh).
# Safe to run again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
for kind in icons art; do
  mkdir -p "$root/assets/$kind"
  for svg in "$root/assets/src/$kind"/*.svg; do
    rsvg-convert "$svg" -o "$root/assets/$kind/$(basename "$svg" .svg).png"
  done
done
"$root/tools/shrink_pngs.sh" "$root"/assets/icons/*.png "$root"/assets/art/*.png
