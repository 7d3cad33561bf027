#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws every colouring page as a small tile on one sheet, to see at a glance that each
page reads clearly at the size the album shows it.

    tools/contact_sheet.py /tmp/pages.png               # all pages, grouped by theme
    tools/contact_sheet.py --tile 128 /tmp/small.png    # smaller tiles

Pages are grouped by theme in the order of assets/src/pages/themes.json, one row of
tiles or more a theme; each tile carries its page number, and detailed pages have a
thick frame. Pages missing from the themes file come last.
"""

import argparse
import glob
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnglib  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAP = 12

# 3 x 5 digits for the page numbers, one string of rows per digit.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]


def shrink(img, factor):
    """Box-filters a grey page down by an integer factor."""
    w, h = img.width // factor, img.height // factor
    src = img.grey()
    out = bytearray(w * h)
    area = factor * factor
    for y in range(h):
        sums = [0] * w
        for dy in range(factor):
            row = src[(y * factor + dy) * img.width:(y * factor + dy + 1) * img.width]
            for dx in range(factor):
                sums = [a + b for a, b in zip(sums, row[dx::factor])]
        out[y * w:(y + 1) * w] = bytes(s // area for s in sums)
    return w, h, out


def stamp(sheet, width, x, y, number, scale=3):
    """Writes a page number in black on a white box at (x, y)."""
    text = str(number)
    bw, bh = (4 * len(text) + 1) * scale, 7 * scale
    for yy in range(y, y + bh):
        sheet[yy * width + x:yy * width + x + bw] = b"\xff" * bw
    for i, ch in enumerate(text):
        glyph = DIGITS[int(ch)]
        for gy in range(5):
            for gx in range(3):
                if glyph[gy * 3 + gx] == "1":
                    px, py = x + (1 + 4 * i + gx) * scale, y + (1 + gy) * scale
                    for yy in range(py, py + scale):
                        sheet[yy * width + px:yy * width + px + scale] = b"\x00" * scale


def frame(sheet, width, x, y, w, h, thick, value):
    for yy in range(y - thick, y + h + thick):
        if y <= yy < y + h:
            sheet[yy * width + x - thick:yy * width + x] = bytes([value]) * thick
            sheet[yy * width + x + w:yy * width + x + w + thick] = bytes([value]) * thick
        else:
            sheet[yy * width + x - thick:yy * width + x + w + thick] = bytes([value]) * (w + 2 * thick)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out", help="the PNG file to write")
    ap.add_argument("--tile", type=int, default=256, help="tile side in pixels; 1024 must be a multiple (default 256)")
    ap.add_argument("--columns", type=int, default=7)
    args = ap.parse_args()
    if args.tile <= 0 or 1024 % args.tile:
        ap.error("--tile must divide 1024")
    with open(os.path.join(ROOT, "assets", "src", "pages", "themes.json"), encoding="utf-8") as f:
        themes = json.load(f)
    files = sorted(glob.glob(os.path.join(ROOT, "assets", "pages", "page_*.png")))
    listed = {os.path.basename(p["picture"]): p for p in themes["pages"]}
    groups = [[f for f in files if listed.get(os.path.basename(f), {}).get("theme") == t["id"]] for t in themes["themes"]]
    groups.append([f for f in files if os.path.basename(f) not in listed])
    groups = [g for g in groups if g]
    rows = sum((len(g) + args.columns - 1) // args.columns for g in groups)
    cell = args.tile + GAP
    width = args.columns * cell + GAP
    height = rows * cell + (len(groups) - 1) * GAP + GAP
    sheet = bytearray(b"\xc8" * (width * height))  # light grey between tiles
    y = GAP
    for group in groups:
        for i, path in enumerate(group):
            x = GAP + (i % args.columns) * cell
            ty = y + (i // args.columns) * cell
            img = pnglib.read(path)
            w, h, tile = shrink(img, img.width // args.tile)
            for r in range(h):
                sheet[(ty + r) * width + x:(ty + r) * width + x + w] = tile[r * w:(r + 1) * w]
            if listed.get(os.path.basename(path), {}).get("level") == "detailed":
                frame(sheet, width, x, ty, w, h, 5, 60)
            number = re.search(r"(\d+)", os.path.basename(path))
            if number:
                stamp(sheet, width, x + 4, ty + 4, int(number.group(1)))
        y += ((len(group) + args.columns - 1) // args.columns) * cell + GAP
    pnglib.write(args.out, pnglib.Image(width, height, 1, sheet))
    print(f"{args.out}: {len(files)} pages in {len(groups)} groups, {width} x {height}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
