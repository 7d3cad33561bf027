#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the line-art test set in tests/data/line_art (standard library only).

Each case is a 512 x 512 corner of a 1024 page drawn here from shapes: thin anti-aliased
strokes (1 to 2 px wide, at sub-pixel positions), outlines broken by gaps, touching shapes,
thin corridors, sharp corners, necks between lines, landscapes whose lines run close to the
page's edges (mountains, waves, a fence, a horizon), scenes cut off by the edge, hatching and
stippling, and simulated scans and photographs (paper texture, uneven light, a little blur,
JPEG noise through libturbojpeg), one of a print-out with its printed frame.

For every seed of a case the generator also draws the region a person would fill: the same
shapes with the small gaps closed by hand (a gap is marked "closed" or "open" in the
source, as a person would read it), flooded from the seed. The reference therefore comes from
the drawing itself, not from the app's algorithm.

Writes <case>.png (the picture), <case>-<n>.png (the reference region of seed n: white inside)
and cases.json (sizes, seeds in picture coordinates, top row first, and file names).
With --page it draws instead a whole 1024 page in the same thin strokes, with a few small gaps
(the page the screenshots in docs/ are made on, tools/line_art_screenshots.py).

    python3 tools/make_line_art_tests.py [OUTPUT_DIR]
    python3 tools/make_line_art_tests.py --page OUT.png
"""

import ctypes
import ctypes.util
import json
import math
import os
import random
import sys
from collections import deque

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnglib  # noqa: E402

SIZE = 512
PAGE_SIDE = 1024  # the page these pictures are corners of: gaps are closed as on it


# ---- shapes ---------------------------------------------------------------------------

class Stroke:
    """A polyline drawn with a round-capped pen. Gaps cut the pen off along the line: each is
    (position along the line 0..1, visible gap in pixels, 'closed' or 'open')."""

    def __init__(self, points, width, closed=True, gaps=(), ink=1.0, by_hand=False):
        self.points = points
        self.width = width
        self.closed = closed
        self.gaps = list(gaps)
        self.ink = ink
        self.by_hand = by_hand  # drawn only in the reference: a closing a person adds

    def segments(self):
        pts = self.points + ([self.points[0]] if self.closed else [])
        return list(zip(pts, pts[1:]))

    def pieces(self, kinds):
        """The segments left once the gaps of the given kinds are cut out (round caps reach
        half a width past each cut, so a cut is the visible gap plus one width)."""
        segs = self.segments()
        lengths = [math.dist(a, b) for a, b in segs]
        total = sum(lengths)
        cuts = []
        for at, gap, kind in self.gaps:
            if kind in kinds:
                half = (gap + self.width) / 2
                cuts.append((at * total - half, at * total + half))
        out = []
        s0 = 0.0
        for (a, b), length in zip(segs, lengths):
            keep = [(0.0, length)]
            for c0, c1 in cuts:
                for shift in (-total, 0.0, total):
                    lo, hi = c0 + shift - s0, c1 + shift - s0
                    nxt = []
                    for k0, k1 in keep:
                        if hi <= k0 or lo >= k1:
                            nxt.append((k0, k1))
                            continue
                        if lo > k0:
                            nxt.append((k0, lo))
                        if hi < k1:
                            nxt.append((hi, k1))
                    keep = nxt
            for k0, k1 in keep:
                if length == 0:
                    out.append((a, b))
                    continue
                t0, t1 = k0 / length, k1 / length
                out.append(((a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0),
                            (a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1)))
            s0 += length
        return out


def arc(cx, cy, r, a0, a1, n=None):
    """Points from angle a0 to a1 (degrees, image coordinates: 90 points down)."""
    n = n or max(8, int(abs(a1 - a0) / 360 * 2 * math.pi * r / 2))
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def circle(cx, cy, r, n=None):
    n = n or max(24, int(2 * math.pi * r / 2))
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def ellipse(cx, cy, rx, ry, n=None):
    n = n or max(24, int(math.pi * (rx + ry) / 2))
    return [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def rounded_rect(x0, y0, x1, y1, rad):
    pts = []
    for cx, cy, a0 in ((x1 - rad, y0 + rad, -90), (x1 - rad, y1 - rad, 0), (x0 + rad, y1 - rad, 90),
                       (x0 + rad, y0 + rad, 180)):
        for i in range(9):
            a = math.radians(a0 + 90 * i / 8)
            pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return pts


def star(cx, cy, r_out, r_in, points, turn=0.0):
    pts = []
    for i in range(2 * points):
        r = r_out if i % 2 == 0 else r_in
        a = turn + math.pi * i / points - math.pi / 2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def corridor(centre, width):
    """The closed outline of a corridor of the given inner width along a centre polyline."""
    left, right = [], []
    for i, p in enumerate(centre):
        a = centre[max(0, i - 1)]
        b = centre[min(len(centre) - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / d, dx / d
        left.append((p[0] + nx * width / 2, p[1] + ny * width / 2))
        right.append((p[0] - nx * width / 2, p[1] - ny * width / 2))
    return left + right[::-1]


# ---- rendering ------------------------------------------------------------------------

def seg_dist(px, py, a, b):
    ax, ay = a
    dx, dy = b[0] - ax, b[1] - ay
    dd = dx * dx + dy * dy
    t = 0.0 if dd == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / dd))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def ink_cover(strokes):
    """Coverage 0..1 of each pixel by the strokes (gaps of both kinds cut out): the area of a
    pen of width w at distance d from the pixel centre, as a box filter sees it."""
    cover = [0.0] * (SIZE * SIZE)
    for s in strokes:
        if s.by_hand:
            continue
        half = s.width / 2
        for a, b in s.pieces({"closed", "open"}):
            x0 = max(0, int(min(a[0], b[0]) - half - 2))
            x1 = min(SIZE - 1, int(max(a[0], b[0]) + half + 2))
            y0 = max(0, int(min(a[1], b[1]) - half - 2))
            y1 = min(SIZE - 1, int(max(a[1], b[1]) + half + 2))
            for y in range(y0, y1 + 1):
                row = y * SIZE
                for x in range(x0, x1 + 1):
                    c = (half + 0.5 - seg_dist(x + 0.5, y + 0.5, a, b)) * s.ink
                    if c > cover[row + x]:
                        cover[row + x] = min(c, s.ink)
    return cover


def barrier(strokes):
    """The lines as a person reads them: the pen's body (at least 0.75 px either side, so even a
    one-pixel diagonal holds a 4-way flood) with the closed gaps drawn in."""
    wall = bytearray(SIZE * SIZE)
    for s in strokes:
        reach = max(s.width / 2, 0.75)
        for a, b in s.pieces({"open"}):
            x0 = max(0, int(min(a[0], b[0]) - reach - 1))
            x1 = min(SIZE - 1, int(max(a[0], b[0]) + reach + 1))
            y0 = max(0, int(min(a[1], b[1]) - reach - 1))
            y1 = min(SIZE - 1, int(max(a[1], b[1]) + reach + 1))
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    if seg_dist(x + 0.5, y + 0.5, a, b) <= reach:
                        wall[y * SIZE + x] = 1
    return wall


def flood(wall, seed):
    x, y = seed
    inside = bytearray(SIZE * SIZE)
    if wall[y * SIZE + x]:
        raise ValueError(f"seed {seed} lies on a line")
    inside[y * SIZE + x] = 1
    queue = deque([(x, y)])
    while queue:
        x, y = queue.popleft()
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= nx < SIZE and 0 <= ny < SIZE:
                k = ny * SIZE + nx
                if not wall[k] and not inside[k]:
                    inside[k] = 1
                    queue.append((nx, ny))
    return inside


def clean_page(cover):
    return bytes(max(0, min(255, round(255 * (1 - c)))) for c in cover)


def smooth_noise(rng, cell):
    """Value noise: random values on a coarse grid, bilinearly interpolated."""
    n = SIZE // cell + 2
    grid = [[rng.random() for _ in range(n)] for _ in range(n)]
    out = [0.0] * (SIZE * SIZE)
    for y in range(SIZE):
        gy, fy = divmod(y / cell, 1)
        gy = int(gy)
        for x in range(SIZE):
            gx, fx = divmod(x / cell, 1)
            gx = int(gx)
            top = grid[gy][gx] * (1 - fx) + grid[gy][gx + 1] * fx
            bottom = grid[gy + 1][gx] * (1 - fx) + grid[gy + 1][gx + 1] * fx
            out[y * SIZE + x] = top * (1 - fy) + bottom * fy
    return out


def jpeg_round_trip(rgb, quality):
    """Encodes and decodes RGB bytes with libturbojpeg, as a camera or scanner would store them."""
    name = ctypes.util.find_library("turbojpeg") or "libturbojpeg.so.0"
    tj = ctypes.CDLL(name)
    tj.tjInitCompress.restype = ctypes.c_void_p
    tj.tjInitDecompress.restype = ctypes.c_void_p
    comp = tj.tjInitCompress()
    buf = ctypes.POINTER(ctypes.c_ubyte)()
    size = ctypes.c_ulong(0)
    src = (ctypes.c_ubyte * len(rgb)).from_buffer_copy(rgb)
    # pixel format 0 = RGB, subsampling 2 = 4:2:0
    if tj.tjCompress2(ctypes.c_void_p(comp), src, SIZE, SIZE * 3, SIZE, 0, ctypes.byref(buf), ctypes.byref(size), 2,
                      quality, 0) != 0:
        raise RuntimeError("JPEG encoding failed")
    dec = tj.tjInitDecompress()
    out = (ctypes.c_ubyte * len(rgb))()
    if tj.tjDecompress2(ctypes.c_void_p(dec), buf, size, out, SIZE, SIZE * 3, SIZE, 0, 0) != 0:
        raise RuntimeError("JPEG decoding failed")
    tj.tjFree(buf)
    tj.tjDestroy(ctypes.c_void_p(comp))
    tj.tjDestroy(ctypes.c_void_p(dec))
    return bytes(out)


def scanned(cover, seed, light_low, shadow, quality):
    """The page as a scan or photo: paper texture and fibres, light falling off towards one
    corner (and a soft shadow band), ink a little grey and soft, warm paper, JPEG noise."""
    rng = random.Random(seed)
    grain = smooth_noise(rng, 3)
    blotch = smooth_noise(rng, 48)
    # A slight blur of the ink, as a scanner's optics give it.
    soft = [0.0] * (SIZE * SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            acc = 0.0
            wsum = 0.0
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < SIZE and 0 <= yy < SIZE:
                        wgt = 4 if dx == dy == 0 else (2 if dx == 0 or dy == 0 else 1)
                        acc += cover[yy * SIZE + xx] * wgt
                        wsum += wgt
            soft[y * SIZE + x] = acc / wsum
    rgb = bytearray(SIZE * SIZE * 3)
    tint = (1.0, 0.96, 0.88)
    for y in range(SIZE):
        for x in range(SIZE):
            k = y * SIZE + x
            u, v = x / SIZE, y / SIZE
            light = light_low + (1 - light_low) * (1 - 0.6 * u * u - 0.4 * v * v)
            if shadow:
                light *= 1 - 0.18 * math.exp(-((u - 0.8) ** 2) / 0.01)
            paper = light * (0.94 + 0.04 * grain[k] + 0.03 * blotch[k])
            value = paper * (1 - 0.88 * soft[k])
            for c in range(3):
                n = rng.gauss(0, 0.012)
                rgb[3 * k + c] = max(0, min(255, round(255 * (value * tint[c] + n))))
    return jpeg_round_trip(bytes(rgb), quality)


# ---- the cases ------------------------------------------------------------------------

def lollipop(cx, top, bottom, r, stem):
    """Two round bulbs joined by a stem `stem` pixels wide (between the lines' centres)."""
    d = math.degrees(math.asin(stem / 2 / r))
    return (arc(cx, top, r, 90 + d, 450 - d) + arc(cx, bottom, r, 270 + d, 630 - d))


def cases():
    out = []

    out.append(("thin-circles", "circles with 1, 1.4 and 2 px strokes at sub-pixel centres, one in grey", [
        Stroke(circle(130.3, 140.7, 90.25), 1.0, ink=0.85),
        Stroke(circle(370.6, 150.2, 95.5), 1.4),
        Stroke(circle(250.45, 375.35, 105.1), 2.0),
    ], [(130, 140), (370, 150), (250, 375), (20, 490)], None))

    out.append(("thin-diagonals", "one-pixel strokes at 45, 30, 60 and 10 degrees", [
        Stroke([(128.3, 20.6), (236.7, 128.2), (128.4, 236.1), (20.2, 128.5)], 1.0),
        Stroke([(300.5, 40.2), (490.3, 150.1), (380.1, 240.7)], 1.0),
        Stroke([(60.4, 280.3), (150.2, 440.6), (240.8, 300.1)], 1.0),
        Stroke([(280.1, 300.3), (500.6, 338.9), (480.2, 480.4), (300.7, 470.2)], 1.2),
    ], [(128, 128), (390, 140), (150, 350), (400, 400), (250, 20)], None))

    out.append(("gaps-1-4", "a rounded box and a ring broken by gaps of 1 to 4 px", [
        Stroke(rounded_rect(40.5, 40.5, 470.5, 470.5, 40), 1.5,
               gaps=[(0.05, 1, "closed"), (0.3, 2, "closed"), (0.55, 3, "closed"), (0.8, 4, "closed")]),
        Stroke(circle(255.7, 256.2, 120.4), 1.2, gaps=[(0.1, 2, "closed"), (0.6, 4, "closed")]),
    ], [(256, 256), (80, 256), (10, 10)], None))

    out.append(("gaps-5-8", "an egg and a house broken by gaps of 5 to 8 px", [
        Stroke(ellipse(150.2, 260.6, 120.3, 200.4), 2.0,
               gaps=[(0.0, 5, "closed"), (0.25, 6, "closed"), (0.5, 7, "closed"), (0.75, 8, "closed")]),
        Stroke([(300.5, 480.5), (300.5, 260.5), (400.5, 160.5), (500.5, 260.5), (500.5, 480.5)], 1.6,
               gaps=[(0.3, 6, "closed"), (0.7, 8, "closed")]),
        Stroke([(300.5, 260.5), (500.5, 260.5)], 1.6, closed=False),
    ], [(150, 260), (400, 380), (400, 230), (265, 20)], None))

    out.append(("opening-10", "a 3 px gap to close and a 10 px doorway that stays open", [
        Stroke(rounded_rect(60.5, 60.5, 300.5, 300.5, 20), 1.5,
               gaps=[(0.2, 3, "closed"), (0.65, 10, "open")]),
        Stroke(rounded_rect(320.5, 320.5, 480.5, 480.5, 10), 1.5, gaps=[(0.4, 7, "closed")]),
    ], [(180, 180), (400, 400)], None))

    out.append(("touching", "circles that touch, and a square touching a circle with its corner", [
        Stroke(circle(150.5, 150.5, 100.0), 1.4),
        Stroke(circle(350.5, 150.5, 100.0), 1.4),
        Stroke(circle(140.3, 400.2, 70.0), 1.2),
        Stroke([(189.8, 250.7), (289.8, 250.7), (289.8, 350.7), (189.8, 350.7)], 1.2),
    ], [(150, 150), (350, 150), (140, 400), (240, 300), (250, 60)], None))

    wave = [(30 + 2 * i, 75 + 25 * math.sin(i * 0.05)) for i in range(226)]
    spiral = [(330 + (15 + 5 * t) * math.cos(t), 330 + (15 + 5 * t) * math.sin(t)) for t in
              [i * 0.1 for i in range(0, 158)]]
    out.append(("corridors", "corridors with 3 and 4 px of paper, one leading out of a room", [
        Stroke(corridor(wave, 4.2), 1.2),
        Stroke(corridor(spiral, 5.2), 1.2),
        Stroke([(40.5, 150.5), (180.5, 150.5), (180.5, 280.5), (112.6, 280.5), (112.6, 480.5), (107.4, 480.5),
                (107.4, 280.5), (40.5, 280.5)], 1.2),
    ], [(130, 90), (344, 340), (90, 210), (500, 500)], None))

    out.append(("corners", "sharp stars and a thin wedge, two points with small gaps", [
        Stroke(star(140.3, 150.6, 120.0, 35.0, 5), 1.2, gaps=[(0.0, 3, "closed"), (0.4, 4, "closed")]),
        Stroke(star(380.2, 140.1, 110.0, 60.0, 8, 0.1), 1.0),
        Stroke([(40.5, 470.5), (480.5, 430.5), (40.5, 390.5)], 1.3),
    ], [(140, 160), (380, 140), (200, 430), (500, 20)], None))

    out.append(("page-edge", "a horizon ending 3 and 6 px short of the page's edges", [
        Stroke([(3.8, 300.4), (150.0, 280.0), (300.0, 320.0), (505.4, 290.6)], 1.4, closed=False),
        Stroke([(-2.0, 300.4), (3.8, 300.4)], 1.4, closed=False, by_hand=True),
        Stroke([(505.4, 290.6), (514.0, 290.6)], 1.4, closed=False, by_hand=True),
        Stroke(circle(256.0, 140.0, 60.0), 1.4),
    ], [(256, 450), (60, 100), (256, 140)], None))

    out.append(("necks", "an hourglass and two bulbs on a stem: narrow places between lines, no gaps", [
        Stroke([(60.5, 40.5), (230.5, 40.5), (152.0, 200.5), (230.5, 360.5), (60.5, 360.5), (144.0, 200.5)], 1.5),
        Stroke(lollipop(380.4, 120.3, 390.3, 70.0, 9.0), 1.5),
    ], [(145, 100), (145, 300), (380, 120), (380, 400)], None))

    house = [
        Stroke([(80.5, 470.5), (80.5, 250.5), (250.5, 110.5), (420.5, 250.5), (420.5, 470.5)], 2.0, closed=False,
               gaps=[(0.35, 5, "closed")]),
        Stroke([(-5.0, 470.5), (517.0, 470.5)], 2.0, closed=False),
        Stroke(rounded_rect(130.5, 300.5, 220.5, 390.5, 6), 1.6, gaps=[(0.5, 2, "closed")]),
        Stroke([(290.5, 470.5), (290.5, 330.5), (370.5, 330.5), (370.5, 470.5)], 1.6, closed=False,
               gaps=[(0.5, 7, "closed")]),
        Stroke(circle(250.3, 210.6, 24.0), 1.5),
    ]
    out.append(("scan-house", "a house scanned: paper texture, light falling off, JPEG at 60", house,
                [(250, 300), (175, 345), (330, 400), (250, 210), (250, 40), (250, 500)],
                dict(seed=7, light_low=0.72, shadow=False, quality=60)))

    cat = [
        Stroke(ellipse(256.2, 300.5, 150.0, 120.0), 1.8, gaps=[(0.15, 6, "closed"), (0.45, 3, "closed")]),
        Stroke([(140.0, 225.0), (150.0, 90.0), (215.0, 190.0)], 1.8),
        Stroke([(372.0, 225.0), (362.0, 90.0), (297.0, 190.0)], 1.8),
        Stroke(circle(205.0, 280.0, 20.0), 1.6),
        Stroke(circle(307.0, 280.0, 20.0), 1.6, gaps=[(0.3, 4, "closed")]),
        Stroke([(160.0, 350.0), (236.0, 340.0)], 1.2, closed=False),
        Stroke([(276.0, 340.0), (352.0, 350.0)], 1.2, closed=False),
    ]
    out.append(("scan-cat", "a cat photographed: strong light fall-off, a shadow, JPEG at 50", cat,
                [(256, 380), (160, 180), (352, 180), (205, 280), (307, 280), (30, 30)],
                dict(seed=11, light_low=0.6, shadow=True, quality=50)))
    # Landscapes whose lines run close to the page's edges, scenes cut off by the edge,
    # hatching and stippling, and a photographed print-out with its printed frame.
    out.append(("mountains", "mountains from edge to edge, three peaks 2 to 4 px below the top edge", [
        Stroke([(-5.0, 200.0), (120.0, 4.2), (200.0, 150.0), (300.0, 4.8), (380.0, 120.0), (450.0, 5.6),
                (517.0, 180.0)], 2.0, closed=False),
        Stroke(ellipse(256.0, 380.0, 120.0, 40.0), 1.6),
    ], [(200, 30), (20, 20), (490, 20), (256, 300), (256, 380)], None))

    waves = []
    for base, amp, phase in ((120.0, 10.0, 0.0), (128.0, 10.0, 0.3), (300.0, 14.0, 0.4)):
        waves.append(Stroke([(-5 + 4 * i, base + amp * math.sin((-5 + 4 * i) / 40.0 + phase)) for i in range(132)],
                            1.6, closed=False))
    waves.append(Stroke([(-5 + 4 * i, 505.5 + 2.0 * math.sin(i / 9.0)) for i in range(132)], 1.6, closed=False))
    out.append(("waves", "waves across the page, two of them 3 to 9 px apart, one 3 to 7 px above the bottom edge",
                waves, [(256, 40), (256, 128), (256, 220), (256, 400), (256, 509)], None))

    fence = [Stroke([(-5.0, 300.5), (517.0, 300.5)], 1.8, closed=False),
             Stroke([(-5.0, 400.5), (517.0, 400.5)], 1.8, closed=False)]
    for x in range(40, 500, 60):
        fence.append(Stroke([(x + 0.5, 508.5), (x + 0.5, 220.5), (x + 15.5, 200.5), (x + 30.5, 220.5),
                             (x + 30.5, 508.5)], 1.8, closed=False))
        fence.append(Stroke([(x + 0.5, 508.5), (x + 0.5, 516.0)], 1.8, closed=False, by_hand=True))
        fence.append(Stroke([(x + 30.5, 508.5), (x + 30.5, 516.0)], 1.8, closed=False, by_hand=True))
    out.append(("fence", "a fence whose boards stop 3 px short of the bottom edge, the rails running off the sides",
                fence, [(256, 60), (115, 350), (55, 350), (115, 460), (55, 460)], None))

    out.append(("cut-off", "a horizon ending 2 px short of the left edge, a sun and a house cut off by the edges", [
        Stroke([(2.6, 260.5), (200.0, 250.0), (517.0, 262.0)], 1.8, closed=False),
        Stroke([(-4.0, 260.5), (2.6, 260.5)], 1.8, closed=False, by_hand=True),
        Stroke(circle(400.3, -20.6, 90.0), 1.8),
        Stroke([(-30.0, 330.5), (120.5, 330.5), (120.5, 470.5), (-30.0, 470.5)], 1.8, closed=False),
        Stroke([(-30.0, 330.5), (45.0, 280.5), (130.0, 330.5)], 1.8, closed=False),
        Stroke(rounded_rect(40.5, 360.5, 90.5, 410.5, 4), 1.4),
    ], [(200, 100), (400, 30), (300, 400), (30, 440), (65, 385)], None))

    shade = [Stroke(circle(170.4, 170.2, 140.0), 1.6)]
    for i in range(16):
        x = 60.5 + 7 * i
        top = 170.2 + math.sqrt(max(0.0, 140.0 ** 2 - (x - 170.4) ** 2))
        shade.append(Stroke([(x, top + 1.0), (x + 40.0, top - 60.0 - 3 * (i % 4))], 1.2, closed=False))
    rng = random.Random(3)
    shade.append(Stroke(rounded_rect(300.5, 300.5, 490.5, 490.5, 12), 1.6))
    for gy in range(318, 480, 9):
        for gx in range(318, 480, 9):
            cx, cy = gx + rng.uniform(-1.5, 1.5), gy + rng.uniform(-1.5, 1.5)
            shade.append(Stroke([(cx, cy), (cx + 0.3, cy)], 2.2, closed=False))
    out.append(("hatching", "a disc shaded with strokes from its rim, 7 px apart, and a box stippled with dots 9 px "
                "apart", shade, [(170, 120), (395, 395), (20, 490), (490, 20)], None))

    framed = [
        Stroke(rounded_rect(14.5, 14.5, 497.5, 497.5, 3), 2.0),
        Stroke(circle(256.3, 200.6, 60.0), 1.8, gaps=[(0.2, 5, "closed")]),
        Stroke([(256.5, 260.5), (256.5, 470.5)], 1.8, closed=False),
        Stroke(ellipse(200.2, 380.4, 50.0, 18.0), 1.6),
        Stroke(ellipse(312.2, 340.4, 50.0, 18.0), 1.6),
    ]
    out.append(("print-frame", "a print-out photographed: a printed frame 14 px inside the page, a flower, "
                "light falling off, JPEG at 55", framed, [(60, 60), (256, 6), (6, 256), (256, 200), (200, 380)],
                dict(seed=23, light_low=0.65, shadow=True, quality=55)))
    return out


def page_strokes():
    """A house on a hill with the sun, a cloud, a tree and flowers, on a 1024 page: strokes of
    1.2 to 2 px at sub-pixel positions, a few of them broken by gaps of 3 to 8 px."""
    sun = [Stroke(circle(170.3, 160.6, 70.2), 1.8, gaps=[(0.3, 4, "closed")])]
    for i in range(10):
        a = 2 * math.pi * i / 10 + 0.2
        sun.append(Stroke([(170.3 + 90 * math.cos(a), 160.6 + 90 * math.sin(a)),
                           (170.3 + 125 * math.cos(a), 160.6 + 125 * math.sin(a))], 1.6, closed=False))
    # A cloud: an ellipse with six soft bumps round it.
    puff = [(680.4 + 150 * (1 + 0.1 * math.sin(6 * t)) * math.cos(t), 190.3 + 55 * (1 + 0.1 * math.sin(6 * t)) * math.sin(t))
            for t in [2 * math.pi * i / 240 for i in range(240)]]
    cloud = Stroke(puff, 1.5, gaps=[(0.45, 7, "closed")])
    house = [
        Stroke([(300.5, 760.5), (300.5, 520.5), (640.5, 520.5), (640.5, 760.5)], 1.8, closed=False,
               gaps=[(0.15, 6, "closed")]),
        Stroke([(270.5, 520.5), (470.5, 360.5), (670.5, 520.5)], 1.8, gaps=[(0.3, 5, "closed")]),
        Stroke([(500.5, 760.5), (500.5, 610.5), (580.5, 610.5), (580.5, 760.5)], 1.5, closed=False,
               gaps=[(0.5, 3, "closed")]),
        Stroke(rounded_rect(350.5, 580.5, 440.5, 670.5, 4), 1.5),
        Stroke([(395.5, 580.5), (395.5, 670.5)], 1.2, closed=False),
        Stroke([(350.5, 625.5), (440.5, 625.5)], 1.2, closed=False),
        Stroke(circle(470.4, 455.2, 26.0), 1.4),
    ]
    hill = [Stroke([(4.3, 790.2), (200.0, 740.0), (420.0, 770.0), (700.0, 735.0), (1019.6, 780.4)], 2.0,
                   closed=False)]
    tree = [
        Stroke([(805.5, 757.5), (805.5, 612.5)], 1.6, closed=False),
        Stroke([(835.5, 752.5), (835.5, 612.5)], 1.6, closed=False),
        Stroke(arc(820.3, 520.6, 95.0, 100, 440), 1.6, closed=False, gaps=[(0.6, 8, "closed")]),
    ]
    flowers = []
    for cx, cy in [(120.2, 900.4), (260.6, 940.3), (700.4, 910.7), (900.5, 950.2)]:
        flowers.append(Stroke(circle(cx, cy, 14.0), 1.4))
        for i in range(6):
            a = 2 * math.pi * i / 6
            flowers.append(Stroke(circle(cx + 30 * math.cos(a), cy + 30 * math.sin(a), 15.0), 1.3))
    return sun + [cloud] + house + hill + tree + flowers


def main():
    global SIZE
    if len(sys.argv) > 2 and sys.argv[1] == "--page":
        SIZE = 1024
        pnglib.write(sys.argv[2], pnglib.Image(SIZE, SIZE, 1, clean_page(ink_cover(page_strokes()))))
        print("wrote " + sys.argv[2])
        return
    here = os.path.dirname(os.path.abspath(__file__))
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "tests", "data", "line_art")
    os.makedirs(outdir, exist_ok=True)
    manifest = {"pageSide": PAGE_SIDE, "cases": []}
    for name, what, strokes, seeds, scan in cases():
        cover = ink_cover(strokes)
        if scan:
            pnglib.write(os.path.join(outdir, name + ".png"), pnglib.Image(SIZE, SIZE, 3, scanned(cover, **scan)))
        else:
            pnglib.write(os.path.join(outdir, name + ".png"), pnglib.Image(SIZE, SIZE, 1, clean_page(cover)))
        wall = barrier(strokes)
        entry = {"name": name, "what": what, "picture": name + ".png", "seeds": []}
        for i, seed in enumerate(seeds):
            inside = flood(wall, seed)
            ref = name + "-" + str(i) + ".png"
            pnglib.write(os.path.join(outdir, ref), pnglib.Image(SIZE, SIZE, 1, bytes(255 * v for v in inside)))
            entry["seeds"].append({"x": seed[0], "y": seed[1], "region": ref})
        manifest["cases"].append(entry)
        print(f"{name}: {len(seeds)} seeds")
    with open(os.path.join(outdir, "cases.json"), "w") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
