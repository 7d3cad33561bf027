#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the pictures of the studio, the splash room and the gallery from their SVG sources:
#   assets/src/studio/*.svg -> assets/studio/*.png   (icons 128 x 128, the empty-gallery art 512 x 512)
# Each picture is rendered at the size its SVG declares. Safe to run again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$root/assets/studio"
for svg in "$root/assets/src/studio"/*.svg; do
  rsvg-convert "$svg" -o "$root/assets/studio/$(basename "$svg" .svg).png"
done
