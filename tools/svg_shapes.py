#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Path data for shapes that are tedious to write by hand in the page sources.

    tools/svg_shapes.py flower CX CY PETALS R TIP   # petals meeting at radius R, tips near TIP
    tools/svg_shapes.py star CX CY R [POINTS]       # a star with rounded-looking proportions

Prints an SVG element to paste into a page. A flower's petals meet at points on radius R,
so a centre circle of radius R + 6 or more closes every petal into its own region.
"""

import math
import sys


def _at(cx, cy, r, a):
    return cx + r * math.sin(a), cy - r * math.cos(a)


def flower(cx, cy, petals, r, tip, rotate=0.0):
    step = 2 * math.pi / petals
    angles = [math.radians(rotate) + k * step for k in range(petals + 1)]
    x, y = _at(cx, cy, r, angles[0])
    d = [f"M {x:.1f} {y:.1f}"]
    for a0, a1 in zip(angles, angles[1:]):
        c1, c2, e = _at(cx, cy, tip, a0), _at(cx, cy, tip, a1), _at(cx, cy, r, a1)
        d.append(f"C {c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {e[0]:.1f} {e[1]:.1f}")
    return " ".join(d) + " Z"


def star(cx, cy, r, points=5, inner=0.48):
    d = []
    for k in range(2 * points):
        rr = r if k % 2 == 0 else r * inner
        x, y = _at(cx, cy, rr, k * math.pi / points)
        d.append(f"{'M' if k == 0 else 'L'} {x:.1f} {y:.1f}")
    return " ".join(d) + " Z"


def main(argv):
    if len(argv) >= 6 and argv[0] == "flower":
        cx, cy, n, r, tip = map(float, argv[1:6])
        print(f'<path d="{flower(cx, cy, int(n), r, tip)}"/>')
        print(f'<circle cx="{cx:g}" cy="{cy:g}" r="{r + 8:g}"/>')
    elif len(argv) >= 4 and argv[0] == "star":
        cx, cy, r = map(float, argv[1:4])
        print(f'<path d="{star(cx, cy, r, int(argv[4]) if len(argv) > 4 else 5)}"/>')
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
