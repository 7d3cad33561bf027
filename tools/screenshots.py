#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the app's pictures in docs/ at three screen sizes, and a strip of the celebration.

Each picture comes from a short session played offscreen: the home screen, the album, a page
coloured with three pens and a brush stroke (the line widths open beside the tool bar), the
parent gate and the privacy choices behind it, the feedback card, the colour picker and the
share panel. Taps on the page name its pixels (tap-page), so they land alike at every size;
the pointer is moved off the tiles and keys before each picture. The celebration strip fills
every region of a simple page and takes frames of what follows.
Usage: tools/screenshots.py [path/to/colouring-book]
"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import pnglib  # noqa: E402

BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "src", "colouring-book")
DOCS = os.path.join(ROOT, "docs")
SIZES = [(1080, 1920, "portrait"), (1920, 1080, "landscape"), (1280, 800, "tablet")]
AWAY = "move 2 2\nframes 2\n"  # the pointer off every control, so nothing shows a hover


def run(width, height, script, scene="Splash", page=None):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "session.txt")
        with open(path, "w") as f:
            f.write(script + "quit\n")
        args = [BINARY, "--headless", "--size", f"{width}x{height}", "--assets", os.path.join(ROOT, "assets"),
                "--data-dir", tmp, "--scene", scene, "--script", path]
        if page is not None:
            args += ["--page", str(page)]
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def shot(name):
    return AWAY + f"screenshot {DOCS}/{name}.png\n"


def menu_and_page(name):
    """The home screen, the album, a page coloured and a stroke with the widths open."""
    return ("frames 130\n" + shot(f"home-{name}") +
            "click PlayButton\nframes 80\n" + shot(f"grid-{name}") +
            "click 10\nframes 30\n"
            "tap-page 46 63\nclick 5\nframes 2\ntap-page 512 740\nclick 2\nframes 2\ntap-page 406 254\nframes 5\n"
            "click Brush\nframes 40\nclick 1\nframes 2\ndrag-page 68 952 956 952 30\nframes 5\n"
            "click Brush\nframes 45\n" + shot(f"play-{name}"))


def tablet_extras():
    """The gate and the choices behind it, feedback, the picker and the share panel, a kept tile."""
    return ("frames 130\nclick PrivacyButton\nframes 20\n" + shot("parent-gate") +
            "answer-gate\nframes 20\n" + shot("privacy-tablet") +
            "click PersonalizeYes\nframes 5\nclick PlayButton\nframes 80\nclick 11\nframes 30\n"
            "click 3\nframes 2\ntap-page 40 40\nframes 2\nclick KeepButton\nframes 12\n" + shot("feedback") +
            "frames 120\nclick ColorPickerButton\nframes 30\n" + shot("picker") +
            "click ClosePicker\nframes 10\nclick ShareButton\nframes 40\n" + shot("share") +
            "click CloseShare\nframes 10\nclick HomeButton\nframes 10\nclick KeepAndGoHome\nframes 200\n" +
            shot("grid-kept-tablet"))


def regions(png, smallest):
    """A pixel of each region of a page (x from the left, y from the top) of at least smallest
    pixels: the 4-connected areas its dark line art closes."""
    image = pnglib.read(png)
    w, h = image.width, image.height
    grey = image.grey()  # the pages are grey line art on white
    paint = bytearray(0 if v < 128 else 1 for v in grey)
    seeds = []
    for start in range(w * h):
        if not paint[start]:
            continue
        paint[start] = 0
        stack, size = [start], 0
        while stack:
            i = stack.pop()
            size += 1
            x = i % w
            for j in (i - 1 if x > 0 else -1, i + 1 if x < w - 1 else -1, i - w, i + w):
                if 0 <= j < w * h and paint[j]:
                    paint[j] = 0
                    stack.append(j)
        if size >= smallest:
            seeds.append((start % w, start // w))
    return seeds


def celebration():
    """Every region of the whale page filled, then frames of the cheer, in one strip."""
    page = os.path.join(ROOT, "assets", "pages", "page_14.png")  # album tile 23, 16 regions
    # A pen a region, round the pens in view, so the page is as bright as a child would make it.
    taps = "".join(f"click {k % 6}\nframes 1\ntap-page {x} {y}\nframes 1\n" for k, (x, y) in enumerate(regions(page, 64)))
    times = [3, 18, 40, 90]
    with tempfile.TemporaryDirectory() as tmp:
        script = "frames 20\n" + taps + AWAY
        last = 0
        for k, t in enumerate(times):
            script += f"frames {t - last}\nscreenshot {tmp}/cheer{k}.png\n"
            if k == 1:
                script += f"screenshot {DOCS}/celebration.png\n"
            last = t
        run(1280, 800, script, scene="Play", page=23)
        frames = [pnglib.read(os.path.join(tmp, f"cheer{k}.png")) for k in range(len(times))]
    # Side by side at a third of their size, a white gap between.
    scale, gap = 3, 12
    fw, fh = frames[0].width // scale, frames[0].height // scale
    width = len(frames) * fw + (len(frames) - 1) * gap
    out = bytearray([255] * (width * fh * 3))
    for k, f in enumerate(frames):
        x0 = k * (fw + gap)
        for y in range(fh):
            for x in range(fw):
                p = ((y * scale) * f.width + x * scale) * f.channels
                q = (y * width + x0 + x) * 3
                out[q:q + 3] = f.data[p:p + 3]
    pnglib.write(os.path.join(DOCS, "celebration-strip.png"), pnglib.Image(width, fh, 3, out))
    print("docs/celebration.png docs/celebration-strip.png")


def main():
    for width, height, name in SIZES:
        run(width, height, menu_and_page(name))
        print(f"docs/home-{name}.png docs/grid-{name}.png docs/play-{name}.png")
    run(1280, 800, tablet_extras())
    print("docs/parent-gate.png docs/privacy-tablet.png docs/feedback.png docs/picker.png docs/share.png "
          "docs/grid-kept-tablet.png")
    celebration()


if __name__ == "__main__":
    main()
