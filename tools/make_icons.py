#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the app's desktop icon from its own art and renders it at the hicolor sizes.

    tools/make_icons.py          # writes data/icons/APP_ID.svg and data/icons/hicolor/NxN/apps/APP_ID.png

The icon is a page of line art on the menus' cream paper, its flower half coloured in the
title's colours, with the title's crayon lying across it. The crayon is taken from
assets/src/art/title.svg and the flower from tools/svg_shapes.py, so the icon follows the
art when it changes. PNGs are rendered with rsvg-convert (Debian librsvg2-bin). Safe to
run again: the same sources give the same files.
"""

import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
import svg_shapes  # noqa: E402

APP_ID = "org.colouringbook.ColouringBook"
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
INK = "#23325a"      # the title's outline colour
PAPER = "#fdf6e9"    # the menus' background
PETALS = ["#ff5d5d", "#ffa53d", "#ffd93d", None, None, None]  # a page half coloured


def crayon_definition():
    """The title art's crayon: a group drawn along +x, 260 long and 52 thick."""
    title = (ROOT / "assets/src/art/title.svg").read_text()
    match = re.search(r'<g id="crayon".*?</g>', title, re.S)
    if not match:
        sys.exit("make_icons: no <g id=\"crayon\"> in assets/src/art/title.svg")
    return match.group(0)


def petal_paths(cx, cy, r, tip):
    """One closed path a petal, split from the flower outline so each can take a colour."""
    whole = svg_shapes.flower(cx, cy, len(PETALS), r, tip, rotate=30)
    start = re.match(r"M ([\d.]+) ([\d.]+)", whole).groups()
    curves = re.findall(r"C [^CZ]+", whole)
    paths, at = [], start
    for curve in curves:
        numbers = curve.split()[1:]
        paths.append(f"M {at[0]} {at[1]} {curve.strip()} L {cx} {cy} Z")
        at = (numbers[4], numbers[5])
    return paths


def icon_svg():
    cx, cy = 232, 236
    petals = []
    for d, colour in zip(petal_paths(cx, cy, 34, 128), PETALS):
        petals.append(f'    <path d="{d}" fill="{colour or "#ffffff"}"/>')
    return f"""<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 512 512" width="512" height="512">
  <!-- Colouring Book's icon, made by tools/make_icons.py: a line-art page half coloured,
       with the title's crayon across it. -->
  <defs>
    {crayon_definition()}
  </defs>
  <rect x="16" y="16" width="480" height="480" rx="104" fill="{PAPER}" stroke="{INK}" stroke-width="16"/>
  <g transform="rotate(-6 232 236)" stroke="{INK}" stroke-linejoin="round" stroke-linecap="round">
    <rect x="84" y="70" width="296" height="336" rx="18" fill="#ffffff" stroke-width="14"/>
    <g stroke-width="10">
{chr(10).join(petals)}
      <circle cx="{cx}" cy="{cy}" r="42" fill="#5bb8ff"/>
    </g>
  </g>
  <use xlink:href="#crayon" color="#6fd66f" transform="translate(176 446) rotate(-40) scale(1.12)"/>
</svg>
"""


def main():
    out = ROOT / "data/icons"
    out.mkdir(parents=True, exist_ok=True)
    svg = out / f"{APP_ID}.svg"
    svg.write_text(icon_svg())
    for size in SIZES:
        folder = out / "hicolor" / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(svg),
                        "-o", str(folder / f"{APP_ID}.png")], check=True)
    # The window's own icon, which the app sets on its window.
    subprocess.run(["rsvg-convert", "-w", "64", "-h", "64", str(svg),
                    "-o", str(ROOT / "assets/art/window_icon.png")], check=True)
    print(f"make_icons: {svg.relative_to(ROOT)}, {len(SIZES)} PNG sizes and assets/art/window_icon.png")


if __name__ == "__main__":
    main()
