#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes docs/my-pages-*.png: the album's "My pages" shelf with pages of the user's own, in
a wide and a tall window, and empty; a photographed page before and after it became line art
(the photo is the import benchmark's, written by build/bench/import_bench --write-photo); and
the colouring settings a grown-up chooses (docs/colouring-settings.png).

The pages are made as a user makes them: the photo and two drawings are given to the app with
--import, and the photo's page is coloured and kept. Each run has a data folder of its own.

Usage: tools/my_pages_screenshots.py [path/to/colouring-book] [path/to/import_bench]
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "src", "colouring-book")
BENCH = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build", "bench", "import_bench")
DOCS = os.path.join(ROOT, "docs")

# (bucket pen, page pixel x, y from the top) on the photo's 2048 page: the sky, the roof, the
# wall, the door, the window, the sun, the tree's crown, the cat and the ground.
TAPS = [(7, 190, 190), (0, 700, 975), (5, 560, 1400), (8, 700, 1540), (11, 545, 1250), (1, 1481, 534),
        (9, 1387, 1200), (3, 806, 600), (4, 940, 1880)]


def run(data, size, lines, imports=(), env=None):
    script = os.path.join(data, "session.txt")
    os.makedirs(data, exist_ok=True)
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\nquit\n")
    command = [BINARY, "--headless", "--size", size, "--data-dir", data, "--scene", "Main", "--script", script]
    if imports:
        command += ["--import", *imports]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, env=env)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([BENCH, f"--write-photo={tmp}"], check=True)
        shutil.copy(os.path.join(tmp, "photo.png"), os.path.join(DOCS, "my-pages-photo-before.png"))
        shutil.copy(os.path.join(tmp, "page.png"), os.path.join(DOCS, "my-pages-photo-after.png"))
        photo = os.path.join(tmp, "Our house, a photo.jpg")
        os.rename(os.path.join(tmp, "photo.jpg"), photo)
        # Two drawings of the family's own: pages of the app under names a user gives them.
        drawings = []
        for page, name in (("page_05.png", "Rocket from school.png"), ("page_21.png", "Our fish tank.png")):
            drawings.append(os.path.join(tmp, name))
            shutil.copy(os.path.join(ROOT, "assets", "pages", page), drawings[-1])
        data = os.path.join(tmp, "data")
        colour = ["frames 10", "click PlayButton", "frames 80", "click Theme-mine", "frames 40", "click 0",
                  "frames 40"]
        for pen, x, y in TAPS:
            colour += [f"click {pen}", "frames 2", f"tap-page {x} {y}"]
        colour += ["frames 5", "click HomeButton", "frames 10", "click KeepAndGoHome", "frames 80"]
        run(data, "1280x800", colour, [photo] + drawings)
        show = ["frames 10", "click PlayButton", "frames 80", "click Theme-mine", "frames 60"]
        for size, name in (("1280x800", "landscape"), ("1080x1920", "portrait")):
            shot = os.path.join(DOCS, f"my-pages-{name}.png")
            run(data, size, show + [f"screenshot {shot}"])
            print("wrote " + shot)
        shot = os.path.join(DOCS, "my-pages-empty.png")
        # The empty shelf names its folder as a user's home has it.
        home = os.path.join(tmp, "home")
        run(os.path.join(home, ".local", "share", "colouring-book"), "1280x800", show + [f"screenshot {shot}"],
            env=dict(os.environ, HOME=home))
        print("wrote " + shot)
        shot = os.path.join(DOCS, "colouring-settings.png")
        run(os.path.join(tmp, "settings"), "1280x800",
            ["frames 10", "click ColouringSettingsButton", "frames 5", "answer-gate", "frames 10", f"screenshot {shot}"])
        print("wrote " + shot)


if __name__ == "__main__":
    main()
