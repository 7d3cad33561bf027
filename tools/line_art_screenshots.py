#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes docs/line-art-*.png: a page of thin anti-aliased lines with a few small gaps, filled
on the colouring screen with the same taps twice, once closing gaps (the default) and once
with the parent setting "Parent/CloseGaps" at 0, and a close-up of filled lines' edges.

The page is drawn by tools/make_line_art_tests.py --page and shown in place of the album's
first page through a temporary copy of the assets (links to the real files, a catalogue of
its own); each run has a data folder of its own.

Usage: tools/line_art_screenshots.py [path/to/colouring-book]
"""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the tools folder free of caches
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import pnglib  # noqa: E402

BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "src", "colouring-book")
PAGE_TILE = 10  # the album's first page

# (bucket pen, page pixel x, y from the top): the house, its roof, round window, door and a
# window pane, the sky, the sun, the cloud, the tree and the ground.
TAPS = [(6, 610, 700), (0, 560, 480), (11, 470, 455), (8, 540, 690), (2, 372, 602), (7, 900, 300),
        (1, 170, 160), (9, 680, 190), (5, 820, 500), (4, 500, 880)]
# The close-up: the roof's edge against the sky and the round window, six times as large
# (x0, y0, x1, y1, scale).
EDGE = (410, 400, 470, 460, 6)


def assets_with_page(tmp):
    """An assets folder that shows the thin-line page as the first page of the album."""
    assets = os.path.join(tmp, "assets")
    os.makedirs(os.path.join(assets, "pages"))
    src = os.path.join(ROOT, "assets")
    for entry in os.listdir(src):
        if entry not in ("catalogue.json", "pages"):
            os.symlink(os.path.join(src, entry), os.path.join(assets, entry))
    for page in os.listdir(os.path.join(src, "pages")):
        os.symlink(os.path.join(src, "pages", page), os.path.join(assets, "pages", page))
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make_line_art_tests.py"), "--page",
                    os.path.join(assets, "pages", "thin_lines.png")], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(src, "catalogue.json")) as f:
        catalogue = json.load(f)
    catalogue["albums"][0]["tiles"][PAGE_TILE]["picture"] = "pages/thin_lines.png"
    with open(os.path.join(assets, "catalogue.json"), "w") as f:
        json.dump(catalogue, f)
    return assets


def run(assets, data, script_lines, close_gaps):
    os.makedirs(data)
    if not close_gaps:
        # The parent setting, as the app stores it.
        with sqlite3.connect(os.path.join(data, "prefs.sqlite")) as db:
            db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
            db.execute("INSERT INTO preferences VALUES ('Parent/CloseGaps', 0, 0)")
    script = os.path.join(data, "session.txt")
    with open(script, "w") as f:
        f.write("\n".join(script_lines) + "\nquit\n")
    subprocess.run([BINARY, "--headless", "--size", "1280x800", "--assets", assets, "--data-dir", data, "--scene",
                    "Play", "--page", str(PAGE_TILE), "--script", script], check=True, stdout=subprocess.DEVNULL)


def close_up(src, dst):
    x0, y0, x1, y1, k = EDGE
    im = pnglib.read(src)
    c = im.channels
    out = bytearray()
    for y in range(y0, y1):
        row = bytearray()
        for x in range(x0, x1):
            row += bytes(im.data[(y * im.width + x) * c:(y * im.width + x) * c + 3]) * k
        out += bytes(row) * k
    pnglib.write(dst, pnglib.Image((x1 - x0) * k, (y1 - y0) * k, 3, bytes(out)))


def main():
    docs = os.path.join(ROOT, "docs")
    with tempfile.TemporaryDirectory() as tmp:
        assets = assets_with_page(tmp)
        lines = ["frames 10"]
        for pen, x, y in TAPS:
            lines += [f"click {pen}", "frames 2", f"tap-page {x} {y}"]
        lines.append("frames 5")
        for close_gaps, name in ((True, "gaps-closed"), (False, "gaps-open")):
            shot = os.path.join(docs, f"line-art-{name}.png")
            page = os.path.join(tmp, f"{name}.png")
            run(assets, os.path.join(tmp, name), lines + [f"screenshot {shot}", f"save-page {page}"], close_gaps)
            print("wrote " + shot)
            if close_gaps:
                close_up(page, os.path.join(docs, "line-art-edge.png"))
                print("wrote " + os.path.join(docs, "line-art-edge.png"))


if __name__ == "__main__":
    main()
