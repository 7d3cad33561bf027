#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the pictures of the studio, the splash room and the gallery in docs/ at three sizes.

Each screen is played offscreen from a session written here for the screen's size: points on
the studio's drawing and its colour wheel follow the studio's layout (the drawing beside the
panel on a wide screen, above it on a tall one), points on a colouring page follow the
colouring screen's layout, and keys are pressed by name.
Usage: tools/studio_screenshots.py [path/to/colouring-book]
"""
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "src", "colouring-book")
SIZES = [(1080, 1920, "portrait"), (1920, 1080, "landscape"), (1280, 800, "tablet")]
WHEEL_SPAN = 0.56  # the wheel's place holds 0.56 of its local units


def studio_layout(width, height):
    """The drawing (left, bottom, side) and the wheel (centre x, centre y, pixels per local
    unit) on screen, as the studio lays them out (UI units scaled to keep 1280 x 800 wide or
    800 x 1280 tall)."""
    tall = height > width
    ref_w, ref_h = (800, 1280) if tall else (1280, 800)
    scale = min(width / ref_w, height / ref_h)
    ui_w, ui_h = width / scale, height / scale
    body_h = ui_h - 104
    if tall:
        side = min(ui_w - 48, body_h - 32 - 24 - (2 * 92 + 12) - 40)
        card_left, card_top = (ui_w - side) / 2, body_h - 16
        panel_h = body_h - (16 + side + 16) - 24
        columns = panel_h - 40 >= 4 * 92 + 3 * 12
        keys_w = 2 * 92 + 12 if columns else 4 * 92 + 3 * 12
        room = min(panel_h - 32, side - keys_w - 72)
        wheel = (24 + 24 + room / 2, 24 + panel_h / 2)
    else:
        side, width_panel = min(body_h - 48, ui_w - 520 - 72), 520
        cx, cy = ui_w / 2, body_h / 2
        card_left, card_top = cx - (width_panel + 24) / 2 - side / 2, cy + side / 2
        panel_top = cy + side / 2
        room = min(width_panel - 48, side - (2 * 100 + 16) - 28 - 44)
        wheel = (cx + (side + 24) / 2, panel_top - 22 - room / 2)
    drawing = ((card_left + 10) * scale, (card_top - side + 10) * scale, (side - 20) * scale)
    return drawing, (wheel[0] * scale, wheel[1] * scale, room / WHEEL_SPAN * scale)


def studio_session(width, height, shot):
    (left, bottom, side), (wx, wy, unit) = studio_layout(width, height)

    def at(fx, fy):  # a point of the drawing, as fractions of its side
        return f"{left + fx * side:.0f} {bottom + fy * side:.0f}"

    def wheel(x, y):  # a point of the wheel in its local units
        return f"{wx + x * unit:.0f} {wy + y * unit:.0f}"

    def hue(h, shade=(0.0, 0.05)):  # the ring at a hue, then a shade in the triangle
        a = 2 * math.pi * h
        return [f"tap {wheel(math.sin(a) * 0.225, math.cos(a) * 0.225)}", f"tap {wheel(*shade)}", "frames 1"]

    lines = ["frames 3", "click Bucket"]
    lines += hue(0.55) + [f"tap {at(0.06, 0.06)}"]  # the background, sky blue
    lines += hue(0.08, (0.0, 0.07)) + [f"tap {at(0.42, 0.62)}"]  # the head, orange
    lines += hue(0.95, (0.0, 0.02)) + [f"tap {at(0.42, 0.27)}"]  # the belly, pink
    lines += hue(0.30, (-0.02, -0.02)) + [f"tap {at(0.87, 0.13)}"]  # the rug's rim, green
    lines += hue(0.14, (0.0, 0.03)) + [f"tap {at(0.72, 0.13)}"]  # the rug, yellow
    lines += ["click Brush", "click Bigger", "click Bigger", "click Bigger"]
    lines += hue(0.16) + [f"drag {at(0.06, 0.90)} {at(0.30, 0.82)} 12"]
    lines += ["click Softness"]  # nearly hard
    lines += hue(0.75) + [f"drag {at(0.70, 0.88)} {at(0.94, 0.76)} 12"]
    lines += ["click Softness"]  # soft
    lines += hue(0.02) + [f"drag {at(0.08, 0.55)} {at(0.16, 0.30)} 12"]
    lines += ["click Softness", "frames 2", f"screenshot {shot}", "quit"]
    return lines


def splash_session(width, height, shot):
    taps = [(0.42, 0.62), (0.62, 0.66), (0.22, 0.30), (0.70, 0.42), (0.52, 0.42)]
    lines = ["frames 3"]
    for i, (fx, fy) in enumerate(taps):
        lines += [f"click Paint{(2 * i) % 7}", f"tap {fx * width:.0f} {fy * height:.0f}", "frames 2"]
    lines += ["click RaysButton", "frames 2", f"screenshot {shot}", "quit"]
    return lines


def gallery_session(width, height, shot):
    def at(fx, fy):  # a pixel of the colouring page, as fractions of its side from the lower left
        return f"{fx * 1023:.0f} {(1 - fy) * 1023:.0f}"

    lines = ["frames 5", "click 2", f"tap-page {at(0.1, 0.1)}", "click 1", f"tap-page {at(0.5, 0.72)}",
             "click HomeButton", "frames 10", "click KeepAndGoHome", "frames 90",
             "click 12", "frames 30", "click 0", f"tap-page {at(0.1, 0.93)}",
             "click ShareButton", "frames 40", "click SaveToGallery", "frames 5", "click CloseShare", "frames 40",
             "click HomeButton", "frames 10", "click KeepAndGoHome", "frames 90",
             "click HomeButton", "frames 30", "click GalleryButton", "frames 3",
             "click NextButton", "frames 40", "click PrevButton", "frames 40", "move 5 5", "frames 1",
             f"screenshot {shot}", "quit"]
    return lines


def play(lines, width, height, scene, data, extra=()):
    script = os.path.join(data, "session.txt")
    open(script, "w").write("\n".join(lines) + "\n")
    subprocess.run([BINARY, "--headless", "--size", f"{width}x{height}", "--assets", os.path.join(ROOT, "assets"),
                    "--data-dir", data, "--scene", scene, *extra, "--script", script], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    docs = os.path.join(ROOT, "docs")
    for width, height, name in SIZES:
        with tempfile.TemporaryDirectory() as tmp:
            play(studio_session(width, height, f"{docs}/studio-{name}.png"), width, height, "Studio", tmp)
        with tempfile.TemporaryDirectory() as tmp:
            play(splash_session(width, height, f"{docs}/splash-room-{name}.png"), width, height, "SplashRoom", tmp)
        with tempfile.TemporaryDirectory() as tmp:
            play(gallery_session(width, height, f"{docs}/my-pictures-{name}.png"), width, height, "Play", tmp,
                 ("--page", "11"))
        print(f"docs/studio-{name}.png docs/splash-room-{name}.png docs/my-pictures-{name}.png")
    with tempfile.TemporaryDirectory() as tmp:
        play(["frames 3", f"screenshot {docs}/my-pictures-empty.png", "quit"], 1280, 800, "MyPictures", tmp)
    print("docs/my-pictures-empty.png")


if __name__ == "__main__":
    main()
