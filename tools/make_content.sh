#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds all of the app's content from its sources and checks it: colouring pages,
# tiles, icons and art, palette pens, sounds. Needs rsvg-convert (librsvg2-bin), sox,
# espeak-ng and python3; the app's build needs none of them, as the results are kept
# in the tree.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/render_pages.sh"
"$here/render_art.sh"
python3 "$here/make_pens.py"
"$here/make_sounds.sh"
python3 "$here/check_content.py"
