#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the picture puzzle's pictures: the app's own line-art pages, coloured.

Each picture is a page source from assets/src/pages with its white shapes filled in the
colours that assets/src/puzzle/pictures.json gives, section by section (a section is the
run of shapes after one of the page's comments), over a sky of two colours, rendered
square by rsvg-convert into assets/puzzle/picture_NN.png in the order of the file (the
puzzle grid's order, easiest first).

    tools/make_puzzle_pictures.py            # make every picture
    tools/make_puzzle_pictures.py --list     # show each page's sections and shape counts

In pictures.json a section's colours are used in turn by its shapes; "#rrggbb*3" stands
for three shapes of one colour, and the last colour goes on for any shapes left over.
Shapes without a fill (lines, pupils, clipped details) stay as they are; the outlines
stay black. The script fails, naming the page and the section, on a section the page
does not have or one the file leaves without colours.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PAGES = os.path.join(ROOT, "assets", "src", "pages")
COLOURS = os.path.join(ROOT, "assets", "src", "puzzle", "pictures.json")
OUT = os.path.join(ROOT, "assets", "puzzle")
SVG = "http://www.w3.org/2000/svg"
COLOUR = re.compile(r"^#[0-9a-fA-F]{6}(\*[1-9][0-9]*)?$")
SHAPES = {"path", "circle", "ellipse", "rect", "polygon"}


def tag(e):
    return e.tag.split("}")[-1] if isinstance(e.tag, str) else ""


def load(page):
    parser = ET.XMLParser(target=ET.TreeBuilder(insert_comments=True))
    return ET.parse(os.path.join(PAGES, page + ".svg"), parser)


def sections(root):
    """The page's drawing group: (section name, [filled shapes]) in drawing order."""
    group = next(e for e in root if tag(e) == "g")
    found = []

    def walk(node, fill):
        for child in node:
            if child.tag is ET.Comment:
                found.append((child.text.strip(), []))
                continue
            f = child.get("fill", fill)
            if tag(child) == "g":
                walk(child, f)
            elif tag(child) in SHAPES and f not in ("none", None) and found:
                found[-1][1].append(child)

    walk(group, group.get("fill", "none"))
    return group, found


def expand(colours, where):
    out = []
    for c in colours:
        if not COLOUR.match(c):
            sys.exit(f"{where}: '{c}' is not a colour like #a1b2c3 or #a1b2c3*2")
        value, _, times = c.partition("*")
        out += [value] * int(times or 1)
    return out


def colour_page(entry, where):
    tree = load(entry["page"])
    root = tree.getroot()
    background = next(e for e in root if tag(e) == "rect")
    top, bottom = expand(entry["sky"], where + ": sky")[:2]
    defs = ET.SubElement(root, f"{{{SVG}}}defs")
    root.remove(defs)
    root.insert(0, defs)
    grad = ET.SubElement(defs, f"{{{SVG}}}linearGradient", id="puzzleSky", x1="0", y1="0", x2="0", y2="1")
    ET.SubElement(grad, f"{{{SVG}}}stop", offset="0", attrib={"stop-color": top})
    ET.SubElement(grad, f"{{{SVG}}}stop", offset="1", attrib={"stop-color": bottom})
    background.set("fill", "url(#puzzleSky)")

    _, found = sections(root)
    names = [name for name, _ in found]
    colours = entry["sections"]
    for name in colours:
        if name not in names:
            sys.exit(f"{where}: the page has no section '{name}' (it has: {', '.join(names)})")
    for name, shapes in found:
        if not shapes:
            continue
        if name not in colours:
            sys.exit(f"{where}: section '{name}' has {len(shapes)} shapes and no colours")
        fills = expand(colours[name], f"{where}: section '{name}'")
        for i, shape in enumerate(shapes):
            shape.set("fill", fills[min(i, len(fills) - 1)])
    ET.register_namespace("", SVG)
    return ET.tostring(root, encoding="unicode")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--list", action="store_true", help="show the sections of every page")
    ap.add_argument("--size", type=int, default=1024, help="side of the pictures in pixels")
    args = ap.parse_args()

    if args.list:
        for page in sorted(f[:-4] for f in os.listdir(PAGES) if f.endswith(".svg")):
            _, found = sections(load(page).getroot())
            print(page + ": " + ", ".join(f"{name} ({len(shapes)})" for name, shapes in found))
        return

    with open(COLOURS) as f:
        plan = json.load(f)
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for i, entry in enumerate(plan["pictures"]):
            where = f"{COLOURS}: picture {i} ({entry.get('page', '?')})"
            svg = os.path.join(tmp, "picture.svg")
            with open(svg, "w") as f:
                f.write(colour_page(entry, where))
            out = os.path.join(OUT, f"picture_{i + 1:02d}.png")
            subprocess.run(["rsvg-convert", "-w", str(args.size), "-h", str(args.size), "-b", "white", svg, "-o", out],
                           check=True)
            print("wrote", os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main()
