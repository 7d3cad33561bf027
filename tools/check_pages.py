#!/usr/bin/env python3
"""Checks that colouring pages are made of closed regions a tap can fill.

A pixel is outline when its red, green and blue are all below half brightness, the rule
the app's bucket fill stops at. Regions are the 4-connected areas of the other pixels.
For each page this prints the number of regions, the size of the background (the region
at the top-left corner), which corners it reaches, and the regions too small to tap.
It also counts the regions again with a thinner outline (only the darkest pixels): if
that count is lower, two regions meet through a join that barely holds.

    tools/check_pages.py assets/pages/*.png            # report
    tools/check_pages.py --map out/ assets/pages/*.png  # also write false-colour maps

Exits 1 when a page is not opaque line art on white, has no background region, or has
regions that only a thin join keeps apart.
"""

import argparse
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


def check(path, map_dir, verbose=False):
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
    small = sorted((n, r) for r, n in sizes.items() if TINY <= n < SMALL)
    main_regions = len(sizes) - len(tiny)
    for a, b in weak_joins(bright, w, h, rows, find, sizes):
        problems.append(f"regions at {boxes[a]} and {boxes[b]} are kept apart by a join that barely holds")
    ink = sum(1 for v in bright if v < APP_LIMIT)
    print(f"{os.path.basename(path)}: {main_regions} regions (+{len(tiny)} slivers <{TINY}px; "
          f"{len(small)} of them small <{SMALL}px), "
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
    args = ap.parse_args()
    ok = True
    for p in args.pages:
        good, _ = check(p, args.map, args.verbose)
        ok = ok and good
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
