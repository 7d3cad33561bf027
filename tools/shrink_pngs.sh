#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the shipped pictures small enough for a package under 4 MB. Every PNG is recompressed
# losslessly (optipng, then zopflipng's stronger deflate: the same pixels, text chunks kept); the colour art (puzzle pictures, album tiles, title and
# background art) is first reduced to a palette of at most 256 colours by pngquant, which the
# eye does not see in such pictures. The line-art pages are never quantised: fills and the
# line finder read their exact greys. Run it after any of the render_*.sh or make_*.py tools.
# Usage: tools/shrink_pngs.sh [FILE.png...]   (default: every PNG under assets/, sources aside)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
for tool in optipng pngquant zopflipng; do
  command -v "$tool" >/dev/null || { echo "shrink_pngs.sh: $tool is missing (apt install optipng pngquant zopfli)" >&2; exit 1; }
done
if [ $# -eq 0 ]; then
  mapfile -d '' files < <(find "$root/assets" -path "$root/assets/src" -prune -o -name '*.png' -print0)
  set -- "${files[@]}"
fi
for png in "$@"; do
  case "$png" in
    */assets/puzzle/picture_*.png | */assets/tiles/*.png | */assets/art/*.png)
      pngquant --quality 85-100 --speed 1 --strip --force --skip-if-larger --output "$png" "$png" || true ;;
  esac
  optipng -quiet -o2 -strip all "$png"
  zopflipng -m -y --keepchunks=tEXt,iTXt,zTXt "$png" "$png.zopfli" >/dev/null && mv "$png.zopfli" "$png"
done
