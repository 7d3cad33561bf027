#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Patterns for detailed colouring pages: SVG elements that are tedious to write by hand.

    tools/page_patterns.py NAME ARG...     # prints the element(s) to paste into a page
    tools/page_patterns.py                 # lists the patterns and their arguments

Line patterns (scales, bricks, grid, zigzag, waves, rays) overrun the box they are
given, so clip them to the shape they divide and draw its outline again on top: every
line then reaches the outline and every cell is closed. Shape patterns (petals, leaf,
snowflake, ring_of_circles, ...) are closed shapes that stand on their own.
The page sources name the command that made each pattern in a comment above it.
"""

import inspect
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg_shapes  # noqa: E402


def _n(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def _pt(x, y):
    return f"{_n(x)} {_n(y)}"


def _at(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def _path(d, width=None, fill=True):
    extra = ("" if fill else ' fill="none"') + ("" if width is None else f' stroke-width="{_n(width)}"')
    return f'<path d="{d}"{extra}/>'


# Line patterns: clip them to a shape.

def _courses(x0, y0, x1, y1, w, h):
    """(y, xs) for each row of a staggered pattern over the box and a cell beyond it: rows
    h apart, cells w apart, every other row shifted by half a cell."""
    y, k = y0, 0
    while y <= y1 + h:
        x = x0 - w - (w / 2 if k % 2 else 0)
        xs = []
        while x < x1 + w:
            xs.append(x)
            x += w
        yield y, xs
        y += h
        k += 1


def scales(x0, y0, x1, y1, w, h, width=6):
    """Rows of scallops w wide and h deep, each row shifted half a scale: fish and dragon
    scales, feathers, roof tiles. Each row's cusps sit on the bottoms of the row above."""
    d = []
    for y, xs in _courses(x0, y0, x1, y1, w, h):
        d.append(f"M {_pt(xs[0], y)}")
        d.extend(f"Q {_pt(x + w / 2, y + 2 * h)} {_pt(x + w, y)}" for x in xs)
    return _path(" ".join(d), width, fill=False)


def bricks(x0, y0, x1, y1, w, h, width=6):
    """A brick or stone-block wall: courses h high, bricks w long, every other course shifted."""
    d = []
    for y, xs in _courses(x0, y0, x1, y1, w, h):
        d.append(f"M {_pt(x0 - 10, y)} L {_pt(x1 + 10, y)}")
        d.extend(f"M {_pt(x, y)} L {_pt(x, y + h)}" for x in xs)
    return _path(" ".join(d), width, fill=False)


def grid(x0, y0, x1, y1, w, h, width=6):
    """Panes, tiles and checks: lines every w across and every h down."""
    d = []
    x = x0
    while x <= x1:
        d.append(f"M {_pt(x, y0 - 10)} L {_pt(x, y1 + 10)}")
        x += w
    y = y0
    while y <= y1:
        d.append(f"M {_pt(x0 - 10, y)} L {_pt(x1 + 10, y)}")
        y += h
    return _path(" ".join(d), width, fill=False)


def zigzag(x0, x1, y, amp, step, width=6):
    """A zigzag line about y; between two straight lines it makes a band of triangles."""
    d = [f"M {_pt(x0, y + amp)}"]
    x, up = x0, True
    while x < x1:
        x += step / 2
        d.append(f"L {_pt(x, y - amp if up else y + amp)}")
        up = not up
    return _path(" ".join(d), width, fill=False)


def waves(x0, x1, y, amp, step, width=6):
    """A wavy line about y: water, hair, frosting."""
    d = [f"M {_pt(x0, y)}"]
    x, up = x0, True
    while x < x1:
        d.append(f"Q {_pt(x + step / 4, y - 2 * amp if up else y + 2 * amp)} {_pt(x + step / 2, y)}")
        x += step / 2
        up = not up
    return _path(" ".join(d), width, fill=False)


def rays(cx, cy, r0, r1, n, rotate=0, width=6):
    """n lines from radius r0 out to r1: divides a ring into segments, or draws sun rays."""
    d = []
    for k in range(int(n)):
        a = rotate + 360.0 * k / n
        d.append(f"M {_pt(*_at(cx, cy, r0, a))} L {_pt(*_at(cx, cy, r1, a))}")
    return _path(" ".join(d), width, fill=False)


# Closed shapes.

def petals(cx, cy, n, r0, r1, fat=0.5, rotate=0):
    """A ring of n pointed petals from radius r0 to r1; fat is the width as a share of the
    room a petal has. Draw a disc of radius above r0 on top to close their bases."""
    out = []
    half = 180.0 / n * fat
    for k in range(int(n)):
        a = rotate + 360.0 * k / n
        b0, b1 = _at(cx, cy, r0, a - half), _at(cx, cy, r0, a + half)
        tip = _at(cx, cy, r1, a)
        mid = r0 + (r1 - r0) * 0.55
        c0, c1 = _at(cx, cy, mid, a - half * 1.6), _at(cx, cy, mid, a + half * 1.6)
        out.append(f"M {_pt(*b0)} Q {_pt(*c0)} {_pt(*tip)} Q {_pt(*c1)} {_pt(*b1)} Z")
    return _path(" ".join(out))


def round_petals(cx, cy, n, r, tip, rotate=0):
    """A flower whose n rounded petals meet at radius r (a disc of radius r + 8 closes them)."""
    return _path(svg_shapes.flower(cx, cy, int(n), r, tip, rotate))


def star(cx, cy, r, points=5, inner=0.48, rotate=0):
    """A star of the given points; inner is the depth of its notches."""
    d = []
    for k in range(2 * int(points)):
        rr = r if k % 2 == 0 else r * inner
        d.append(f"{'M' if k == 0 else 'L'} {_pt(*_at(cx, cy, rr, rotate + k * 180.0 / points))}")
    return _path(" ".join(d) + " Z")


def polygon(cx, cy, r, n, rotate=0, width=None):
    """A regular polygon: hexagon tiles, gems, snowflake hearts."""
    d = [f"{'M' if k == 0 else 'L'} {_pt(*_at(cx, cy, r, rotate + 360.0 * k / n))}" for k in range(int(n))]
    return _path(" ".join(d) + " Z", width)


def ring_of_circles(cx, cy, radius, n, r, rotate=0, width=6):
    """n small circles of radius r spaced round a circle: beads, dots, portholes."""
    out = []
    for k in range(int(n)):
        x, y = _at(cx, cy, radius, rotate + 360.0 * k / n)
        out.append(f'<circle cx="{_n(x)}" cy="{_n(y)}" r="{_n(r)}" stroke-width="{_n(width)}"/>')
    return "\n".join(out)


def leaf(cx, cy, length, breadth, angle=0, veins=0, width=6):
    """A leaf from its stalk end at (cx, cy), pointing at angle (degrees, 0 = up). With veins
    = 1 a midrib crosses it from end to end, and each further vein adds a pair branching
    from it to the edge, so that each part is its own region. The veins are cut to the leaf
    by a clip path named after the leaf's place, which this prints too."""
    tip = _at(cx, cy, length, angle)
    side = breadth / 2

    def edge(turn):
        c0 = _at(*_at(cx, cy, length * 0.2, angle), side * 1.35, angle + turn)
        c1 = _at(*_at(cx, cy, length * 0.7, angle), side * 1.2, angle + turn)
        return c0, c1

    (l0, l1), (r0, r1) = edge(-90), edge(90)
    outline = f"M {_pt(cx, cy)} C {_pt(*l0)} {_pt(*l1)} {_pt(*tip)} C {_pt(*r1)} {_pt(*r0)} {_pt(cx, cy)} Z"
    if not veins:
        return _path(outline)
    cid = f"leaf{int(cx)}x{int(cy)}"
    d = [f"M {_pt(*_at(cx, cy, -10, angle))} L {_pt(*_at(cx, cy, length + 10, angle))}"]
    for k in range(1, int(veins)):
        at = length * k / veins
        base = _at(cx, cy, at, angle)
        for turn in (-50, 50):
            d.append(f"M {_pt(*base)} L {_pt(*_at(*base, breadth, angle + turn))}")
    return "\n".join([
        f'<clipPath id="{cid}"><path d="{outline}"/></clipPath>',
        _path(outline),
        f'<g clip-path="url(#{cid})">{_path(" ".join(d), width, fill=False)}</g>',
        _path(outline, fill=False),
    ])


def thick_line(d, inside):
    """A line shape with an 8 px outline and a white inside `inside` px wide (branches, arms,
    ribbons): a wide black stroke under a white one. Shapes drawn this way join into one
    region where they meet, with no outline between them."""
    return "\n".join([
        f'<path d="{d}" fill="none" stroke-width="{_n(inside + 16)}"/>',
        f'<path d="{d}" fill="none" stroke="#fff" stroke-width="{_n(inside)}"/>',
    ])


def snowflake_arms(cx, cy, r, inside=20, rotate=0):
    """The arms of a six-armed snowflake with two pairs of side branches each, as a thick
    line (see thick_line). Draw a hexagon over the middle to make each arm its own region."""
    d = []
    for k in range(6):
        a = rotate + 60 * k
        d.append(f"M {_pt(cx, cy)} L {_pt(*_at(cx, cy, r, a))}")
        for at, length in ((0.5, 0.3), (0.75, 0.2)):
            base = _at(cx, cy, r * at, a)
            for turn in (-55, 55):
                d.append(f"M {_pt(*base)} L {_pt(*_at(*base, r * length, a + turn))}")
    return thick_line(" ".join(d), inside)


PATTERNS = {f.__name__: f for f in (scales, bricks, grid, zigzag, waves, rays, petals, round_petals,
                                    star, polygon, ring_of_circles, leaf, thick_line, snowflake_arms)}


def main(argv):
    if not argv or argv[0] not in PATTERNS:
        print(__doc__)
        for name, f in PATTERNS.items():
            print(f"  {name} {' '.join(str(p) for p in inspect.signature(f).parameters.values())}")
        return 2
    f = PATTERNS[argv[0]]
    args = [a if f is thick_line and i == 0 else float(a) for i, a in enumerate(argv[1:])]
    print(f(*args))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
