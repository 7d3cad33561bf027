#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that colouring pages are made of closed regions a tap can fill.

A pixel is outline when its red, green and blue are all below half brightness, the rule
the app's bucket fill stops at. Regions are the 4-connected areas of the other pixels.
For each page this prints the number of regions, the size of the background (the region
at the top-left corner), which corners it reaches, and the regions too small to tap.
It also counts the regions again with a thinner outline (only the darkest pixels): if
that count is lower, two regions meet through a join that barely holds.

Each page's theme and level come from the themes file (assets/src/pages/themes.json).
A simple page lists its regions under about 30 x 30 px; a detailed page, whose regions
are small by design, lists those that hold no 12 x 12 px square (too thin or too small
to hit even when zoomed) and must have at least 60 regions.

    tools/check_pages.py assets/pages/*.png            # report
    tools/check_pages.py --map out/ assets/pages/*.png  # also write false-colour maps

Exits 1 when a page is not opaque line art on white, has no background region, has
regions that only a thin join keeps apart, is missing from the themes file or is too
plain for its level, or when the themes file itself is faulty.
"""

import argparse
import json
import os
import random
import re
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnglib  # noqa: E402

APP_LIMIT = 128     # channel values below this are outline (the app's 0.5 tolerance)
STRICT_LIMIT = 40   # only near-black pixels: what is left if anti-aliasing were lost
TINY = 64           # regions below this many pixels are slivers, not tappable areas
SMALL = 900         # about 30 x 30 pixels: the smallest area a child can comfortably hit
TAP_SIDE = 12       # a detailed page's region should hold a square this wide
DETAILED_MIN = 60   # a detailed page has at least this many regions
LEVELS = ("simple", "detailed")
THEMES_FILE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                           "assets", "src", "pages", "themes.json")
_RUN = re.compile(rb"\x01+")


def label(bright, width, height, limit):
    """Labels the open regions; returns (labels per run, runs, sizes, boxes)."""
    table = bytes(0 if v < limit else 1 for v in range(256))
    parent = []

    def find(a):
        while parent[a] != a:
            parent[a] = parent[parent[a]]
            a = parent[a]
        return a

    rows = []
    prev = []
    for y in range(height):
        mask = bright[y * width:(y + 1) * width].translate(table)
        cur = []
        j = 0
        for m in _RUN.finditer(mask):
            s, e = m.start(), m.end()
            rid = len(parent)
            parent.append(rid)
            while j < len(prev) and prev[j][1] <= s:
                j += 1
            k = j
            while k < len(prev) and prev[k][0] < e:
                ra, rb = find(rid), find(prev[k][2])
                if ra != rb:
                    parent[max(ra, rb)] = min(ra, rb)
                k += 1
            cur.append((s, e, rid))
        rows.append(cur)
        prev = cur
    sizes = {}
    boxes = {}
    for y, cur in enumerate(rows):
        for s, e, rid in cur:
            r = find(rid)
            sizes[r] = sizes.get(r, 0) + (e - s)
            x0, y0, x1, y1 = boxes.get(r, (s, y, e - 1, y))
            boxes[r] = (min(x0, s), min(y0, y), max(x1, e - 1), max(y1, y))
    return rows, find, sizes, boxes


def weak_joins(bright, width, height, rows, find, sizes):
    """Pairs of tappable regions that merge when only the darkest outline pixels count."""
    srows, sfind, _, _ = label(bright, width, height, STRICT_LIMIT)
    owner = {}
    pairs = set()
    for y in range(height):
        strict = srows[y]
        j = 0
        for s, e, rid in rows[y]:
            r = find(rid)
            if sizes[r] < TINY:
                continue
            while j < len(strict) and strict[j][1] <= s:
                j += 1
            # every open run at the app's limit lies inside one run at the strict limit
            big = sfind(strict[j][2])
            first = owner.setdefault(big, r)
            if first != r:
                pairs.add((min(first, r), max(first, r)))
    return sorted(pairs)


def holding_square(bright, width, height, rows, find, side):
    """The regions that hold a side x side square of open pixels.

    Each row of open pixels is a big integer (bit x = pixel x); eroding it side - 1 times
    with a 2 x 2 square leaves a bit wherever such a square has its top-left corner.
    """
    table = bytes(ord("0") if v < APP_LIMIT else ord("1") for v in range(256))
    bits = [int(bright[y * width:(y + 1) * width].translate(table)[::-1], 2) for y in range(height)]
    for _ in range(side - 1):
        bits = [b & (b >> 1) & n & (n >> 1) for b, n in zip(bits, bits[1:] + [0])]
    held = set()
    for y, cur in enumerate(rows):
        row = bits[y]
        if row:
            for s, e, rid in cur:
                if (row >> s) & ((1 << (e - s)) - 1):
                    held.add(find(rid))
    return held


def region_at(rows, find, x, y):
    for s, e, rid in rows[y]:
        if s <= x < e:
            return find(rid)
    return None


def write_map(path, rows, find, sizes, width, height, background):
    rng = random.Random(7)
    colours = {}
    for r in sorted(sizes):
        colours[r] = (235, 235, 235) if r == background else (rng.randrange(40, 250), rng.randrange(40, 250), rng.randrange(40, 250))
    data = bytearray(width * height * 3)  # outline stays black
    for y, cur in enumerate(rows):
        base = y * width * 3
        for s, e, rid in cur:
            c = bytes(colours[find(rid)])
            data[base + 3 * s:base + 3 * e] = c * (e - s)
    pnglib.write(path, pnglib.Image(width, height, 3, data))


def load_themes(path):
    """Reads the themes file; returns ({page file name: (theme, level)}, theme names, faults)."""
    faults = []
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        return {}, {}, [f"{path}: cannot be read as JSON ({e})"]
    if not isinstance(data, dict):
        return {}, {}, [f"{path}: must hold an object with \"themes\" and \"pages\""]
    names = {}
    for i, t in enumerate(data.get("themes") or []):
        where = f"{path}: themes[{i}]"
        tid = t.get("id") if isinstance(t, dict) else None
        if not isinstance(tid, str) or not tid:
            faults.append(f"{where}.id: must be a name")
        elif tid in names:
            faults.append(f"{where}.id: {tid!r} is listed twice")
        elif not isinstance(t.get("name"), str) or not t["name"].strip():
            faults.append(f"{where}.name: must be a display name")
        else:
            names[tid] = t["name"]
    if not names:
        faults.append(f"{path}: themes: must list at least one theme")
    pages = {}
    for i, p in enumerate(data.get("pages") or []):
        where = f"{path}: pages[{i}]"
        if not isinstance(p, dict):
            faults.append(f"{where}: must be an object")
            continue
        pic = p.get("picture")
        if not isinstance(pic, str) or not pic.startswith("pages/") or not pic.endswith(".png"):
            faults.append(f"{where}.picture: must be a pages/NAME.png file")
            continue
        name = os.path.basename(pic)
        assets = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(path))))
        if not os.path.isfile(os.path.join(assets, pic)):
            faults.append(f"{where}.picture: {pic} does not exist")
        if name in pages:
            faults.append(f"{where}.picture: {pic} is listed twice")
        if p.get("theme") not in names:
            faults.append(f"{where}.theme: {p.get('theme')!r} is not one of the themes ({', '.join(names)})")
        if p.get("level") not in LEVELS:
            faults.append(f"{where}.level: {p.get('level')!r} must be one of {', '.join(LEVELS)}")
        if not isinstance(p.get("title"), str) or not p["title"].strip():
            faults.append(f"{where}.title: must be a name for the page")
        pages[name] = (p.get("theme"), p.get("level"))
    if not pages:
        faults.append(f"{path}: pages: must list the pages")
    return pages, names, faults


def check(path, map_dir, verbose=False, level="simple"):
    img = pnglib.read(path)
    w, h = img.width, img.height
    problems = []
    if img.channels in (2, 4):
        alpha = img.data[img.channels - 1::img.channels]
        if min(alpha) < 255:
            problems.append("has transparent pixels (a tap there is refused)")
    bright = bytes(img.max_channel())
    rows, find, sizes, boxes = label(bright, w, h, APP_LIMIT)
    bg = region_at(rows, find, 0, 0)
    if bg is None:
        problems.append("top-left corner is outline, no background region")
    corners = [(0, 0, "TL"), (w - 1, 0, "TR"), (0, h - 1, "BL"), (w - 1, h - 1, "BR")]
    reached = [n for x, y, n in corners if bg is not None and region_at(rows, find, x, y) == bg]
    tiny = sorted(r for r, n in sizes.items() if n < TINY)
    if level == "detailed":
        held = holding_square(bright, w, h, rows, find, TAP_SIDE)
        small = sorted((n, r) for r, n in sizes.items() if n >= TINY and r not in held)
        small_rule = f"without a {TAP_SIDE}x{TAP_SIDE}px square"
    else:
        small = sorted((n, r) for r, n in sizes.items() if TINY <= n < SMALL)
        small_rule = f"small <{SMALL}px"
    main_regions = len(sizes) - len(tiny)
    if level == "detailed" and main_regions < DETAILED_MIN:
        problems.append(f"a detailed page needs at least {DETAILED_MIN} regions")
    for a, b in weak_joins(bright, w, h, rows, find, sizes):
        problems.append(f"regions at {boxes[a]} and {boxes[b]} are kept apart by a join that barely holds")
    ink = sum(1 for v in bright if v < APP_LIMIT)
    print(f"{os.path.basename(path)} ({level}): {main_regions} regions (+{len(tiny)} slivers <{TINY}px; "
          f"{len(small)} of them {small_rule}), "
          f"background {sizes.get(bg, 0)}px = {100.0 * sizes.get(bg, 0) / (w * h):.1f}% reaching {'/'.join(reached) or '-'}, "
          f"outline {100.0 * ink / (w * h):.1f}%")
    for n, r in small:
        print(f"    small region {n}px at box {boxes[r]}")
    if verbose:
        for r in tiny:
            print(f"    sliver {sizes[r]}px at box {boxes[r]}")
    for p in problems:
        print(f"    PROBLEM: {p}")
    if map_dir:
        os.makedirs(map_dir, exist_ok=True)
        write_map(os.path.join(map_dir, os.path.basename(path)), rows, find, sizes, w, h, bg)
    return not problems, len(sizes) - len(tiny)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("pages", nargs="+")
    ap.add_argument("-v", "--verbose", action="store_true", help="also list the slivers")
    ap.add_argument("--map", metavar="DIR", help="write a false-colour region map of each page here")
    ap.add_argument("--themes", metavar="FILE", default=THEMES_FILE, help="the themes file (default: %(default)s)")
    ap.add_argument("--no-themes", action="store_true", help="check the pages alone, all as simple pages")
    args = ap.parse_args()
    ok = True
    levels = {}
    if not args.no_themes:
        levels, names, faults = load_themes(args.themes)
        for fault in faults:
            print(f"PROBLEM: {fault}")
        ok = not faults
        if levels:
            counts = {}
            for theme, level in levels.values():
                counts.setdefault(theme, {}).setdefault(level, 0)
                counts[theme][level] += 1
            for tid, name in names.items():
                c = counts.get(tid, {})
                print(f"theme {tid} ({name}): " + ", ".join(f"{c.get(lv, 0)} {lv}" for lv in LEVELS))
    for p in args.pages:
        name = os.path.basename(p)
        if not args.no_themes and name not in levels:
            print(f"{name}: PROBLEM: not listed in {args.themes}")
            ok = False
        good, _ = check(p, args.map, args.verbose, levels.get(name, (None, "simple"))[1])
        ok = ok and good
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
