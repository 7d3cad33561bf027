#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws every palette pen picture named in assets/palettes.json.

Each palette ("bucket", "brush") has one SVG template in assets/src/pens/<palette>.svg,
drawn in placeholder colours; for each entry the template is recoloured to the entry's
colour (with a darker outline and a lighter shade derived from it) and rendered with
rsvg-convert to the entry's "picture" path. Safe to run again.
"""

import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FILL, DARK, LIGHT = "#ff00ff", "#7f007f", "#ff80ff"


def parse(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def fmt(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c))):02x}" for c in rgb)


def shades(hex_colour):
    rgb = parse(hex_colour)
    luma = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]
    if luma < 40:  # black and near-black: a grey outline and shade keep the shape readable
        dark, light = (90, 90, 90), (70, 70, 70)
    else:
        dark = tuple(c * 0.55 for c in rgb)
        light = tuple(c + (255 - c) * 0.45 for c in rgb)
    if luma > 235:  # white would vanish on a light panel: give it a grey outline
        dark = (140, 146, 156)
        light = (236, 238, 242)
    return fmt(rgb), fmt(dark), fmt(light)


def main():
    with open(os.path.join(ROOT, "assets", "palettes.json")) as f:
        palettes = json.load(f)
    for kind, entries in palettes.items():
        with open(os.path.join(ROOT, "assets", "src", "pens", f"{kind}.svg")) as f:
            template = f.read()
        for entry in entries:
            fill, dark, light = shades(entry["color"])
            svg = template.replace(FILL, fill).replace(DARK, dark).replace(LIGHT, light)
            out = os.path.join(ROOT, "assets", entry["picture"])
            os.makedirs(os.path.dirname(out), exist_ok=True)
            subprocess.run(["rsvg-convert", "-o", out], input=svg.encode(), check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
