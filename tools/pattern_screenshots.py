#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes docs/patterns-*.png: pages drawn from a seed, as the album's "Patterns" theme shows
them and each on the colouring screen, partly coloured.

The pages are the album's own: their seeds are put in the store (Patterns/page/N) as the app
keeps them, so the same three pages come every time, with the day's page before them (on the
album's second page). Each run has a data folder of its own.

Usage: tools/pattern_screenshots.py [path/to/colouring-book]
"""
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "src", "colouring-book")
DOCS = os.path.join(ROOT, "docs")

# (name, seed, level, taps: (pen, page pixel x, y from the top))
PAGES = [
    ("mandala", 5, "detailed", [(4, 512, 512), (3, 512, 430), (5, 512, 300), (1, 512, 200), (7, 512, 110),
                                (2, 600, 600), (8, 90, 90)]),
    ("tiles", 4, "simple", [(4, 150, 150), (3, 400, 150), (5, 150, 400), (7, 650, 650), (8, 900, 900),
                            (1, 880, 140), (2, 140, 880)]),
    ("animal", 9, "simple", [(4, 512, 512), (3, 450, 420), (5, 580, 420), (7, 512, 700), (8, 400, 800),
                             (1, 620, 800), (2, 700, 300)]),
]


def day_page():
    """The day's seed and level as the app makes them (the level takes turns day by day)."""
    now = time.localtime()
    y = now.tm_year - 1 if now.tm_mon <= 2 else now.tm_year
    era = (y if y >= 0 else y - 399) // 400
    yoe = y - era * 400
    doy = (153 * (now.tm_mon + (-3 if now.tm_mon > 2 else 9)) + 2) // 5 + now.tm_mday - 1
    days = era * 146097 + yoe * 365 + yoe // 4 - yoe // 100 + doy
    return f"{now.tm_year * 10000 + now.tm_mon * 100 + now.tm_mday} {'simple' if days % 2 == 0 else 'detailed'}"


def main():
    data = tempfile.mkdtemp(prefix="cb-patterns-")
    try:
        store = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
        store.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
        store.execute("INSERT INTO preferences VALUES ('Patterns/page/0', 2, ?)", (day_page(),))
        for tile, (_, seed, level, _) in enumerate(PAGES, 1):
            store.execute("INSERT INTO preferences VALUES (?, 2, ?)", (f"Patterns/page/{tile}", f"{seed} {level}"))
        store.commit()
        store.close()
        lines = ["frames 130", "click PlayButton", "frames 60", "click Theme-patterns", "frames 60",
                 f"screenshot {DOCS}/patterns-album.png"]
        for tile, (name, _, _, taps) in enumerate(PAGES, 1):
            lines += [f"click Pattern{tile}", "frames 60"]
            for pen, x, y in taps:
                lines += [f"click {pen}", "frames 2", f"tap-page {x} {y}", "frames 4"]
            lines += ["frames 20", f"screenshot {DOCS}/patterns-{name}.png", "click HomeButton", "frames 20",
                      "click KeepAndGoHome", "frames 90"]
        lines += ["quit"]
        script = os.path.join(data, "session.txt")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run([BINARY, "--headless", "--size", "1280x800", "--data-dir", data, "--scene", "Main",
                        "--script", script], check=True, stdout=subprocess.DEVNULL)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    print("pattern_screenshots: docs/patterns-album.png and " +
          ", ".join(f"docs/patterns-{name}.png" for name, _, _, _ in PAGES))


if __name__ == "__main__":
    main()
