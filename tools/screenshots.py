#!/usr/bin/env python3
"""Makes the app's pictures in docs/ at three screen sizes.

It plays the demo session (assets/scripts/demo.txt, laid out for 1280x800) at each size,
moving every tap, drag and pinch with the page: the page is the square between the tool
bar and the pen strip, so a point keeps its place on the page at any size (the menu is
driven by name, so its steps need no moving).
Usage: tools/screenshots.py [path/to/colouring-book]
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "src", "colouring-book")

# The page square's centre and side on screen for each size (from the screen's layout:
# a 104-unit tool bar, a 180-unit pen strip and 16-unit margins, scaled with the screen).
def page_square(width, height):
    portrait = height > width
    scale = width / 1280 if portrait else height / 800
    ui_w, ui_h = width / scale, height / scale
    area_w, area_h = ui_w - 48, ui_h - 104 - 16 - 180 - 16
    side = min(area_w, area_h) * scale
    cx = width / 2
    cy = (196 + area_h / 2) * scale
    return cx, cy, side

BASE = page_square(1280, 800)

def move(x, y, size):
    cx, cy, side = page_square(*size)
    k = side / BASE[2]
    return cx + (x - BASE[0]) * k, cy + (y - BASE[1]) * k, k

def convert(line, size):
    words = line.split()
    if not words:
        return line
    cmd, nums = words[0], words[1:]
    if cmd == "tap" and len(nums) == 2:
        x, y, _ = move(float(nums[0]), float(nums[1]), size)
        return f"tap {x:.0f} {y:.0f}"
    if cmd == "drag" and len(nums) == 5:
        x1, y1, _ = move(float(nums[0]), float(nums[1]), size)
        x2, y2, _ = move(float(nums[2]), float(nums[3]), size)
        return f"drag {x1:.0f} {y1:.0f} {x2:.0f} {y2:.0f} {nums[4]}"
    if cmd == "pinch" and len(nums) == 5:
        x, y, k = move(float(nums[0]), float(nums[1]), size)
        return f"pinch {x:.0f} {y:.0f} {float(nums[2]) * k:.0f} {float(nums[3]) * k:.0f} {nums[4]}"
    return line

def main():
    demo = open(os.path.join(ROOT, "assets", "scripts", "demo.txt")).read().splitlines()
    for width, height, name in [(1080, 1920, "portrait"), (1920, 1080, "landscape"), (1280, 800, "tablet")]:
        with tempfile.TemporaryDirectory() as tmp:
            lines = []
            for line in demo:
                line = convert(line, (width, height))
                shots = {"01-home.png": "home", "02-privacy.png": "privacy", "03-grid.png": "grid",
                         "06-stroke.png": "play", "08-grid-kept.png": "grid-kept"}
                if line.startswith("screenshot"):
                    shot = shots.get(line.split()[1])
                    if not shot or (shot in ("privacy", "grid-kept") and name != "tablet"):
                        continue
                    line = f"screenshot {ROOT}/docs/{shot}-{name}.png"
                elif line.startswith("save-page"):
                    continue
                lines.append(line)
            script = os.path.join(tmp, "session.txt")
            open(script, "w").write("\n".join(lines) + "\n")
            subprocess.run([BINARY, "--headless", "--size", f"{width}x{height}", "--assets",
                            os.path.join(ROOT, "assets"), "--data-dir", tmp, "--page", "10",
                            "--script", script], check=True, stdout=subprocess.DEVNULL)
            print(f"docs/*-{name}.png")

if __name__ == "__main__":
    main()
