#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Renders the desktop pictures of docs/ into a folder of their own, and compares two such folders.

  tools/compare_screenshots.py render OUT [BUILD]   the pictures the docs tools make, into OUT
  tools/compare_screenshots.py compare BEFORE AFTER  per picture: the pixels that differ

render runs the screenshot tools of tools/ from a shadow of the tree whose docs/ is OUT (tools
copied, assets and the build linked), so docs/ itself is left alone. The browser's pictures
(web-*.png) need the web build and are not made here; the pictures in Arabic, Russian and
Chinese are made by sessions of this tool. compare lists every picture whose pixels
differ (how many, and the largest difference of a channel), those only in one folder, and ends
with a count; it exits 1 when any picture differs.
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import pnglib  # noqa: E402

# The tools that write docs/ pictures from a desktop build, each run from the shadow tree.
# The puzzle's pictures come first: its tool builds the session tests from the sources.
TOOLS = [
    ["bash", "tools/puzzle_screenshots.sh"],
    ["python3", "tools/screenshots.py"],
    ["bash", "tools/desktop_screenshots.sh"],
    ["python3", "tools/studio_screenshots.py"],
    ["python3", "tools/my_pages_screenshots.py"],
    ["python3", "tools/line_art_screenshots.py"],
]


AWAY = "move 2 2\nframes 2\n"  # the pointer off every control, so nothing shows a hover


def play(binary, width, height, language, script, scene="Splash"):
    with tempfile.TemporaryDirectory() as data:
        path = os.path.join(data, "session.txt")
        with open(path, "w") as f:
            f.write(script + "quit\n")
        subprocess.run([binary, "--headless", "--size", f"{width}x{height}", "--assets", os.path.join(ROOT, "assets"),
                        "--data-dir", data, "--language", language, "--scene", scene, "--script", path],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def languages(out, build):
    """The pictures in other scripts that no docs tool makes: the home screen, the gate, the
    privacy choice and a coloured page, in the sessions the other pictures use."""
    binary = os.path.join(build, "src", "colouring-book")
    for language in ("ar", "ru", "zh_CN"):
        play(binary, 1280, 800, language, "frames 130\n" + AWAY + f"screenshot {out}/home-{language}.png\n"
             "click PrivacyButton\nframes 20\n" + AWAY + f"screenshot {out}/gate-{language}.png\n"
             "answer-gate\nframes 20\n" + AWAY + f"screenshot {out}/privacy-{language}.png\n")
    os.remove(os.path.join(out, "privacy-ar.png"))
    os.remove(os.path.join(out, "privacy-ru.png"))
    play(binary, 800, 1280, "ar", "frames 130\nclick PlayButton\nframes 80\nclick 10\nframes 30\n"
         "tap-page 46 63\nclick 5\nframes 2\ntap-page 512 740\nframes 5\n" + AWAY + f"screenshot {out}/play-ar.png\n")


def render(out, build):
    out = os.path.abspath(out)
    build = os.path.abspath(build)
    os.makedirs(out, exist_ok=True)
    failed = []
    with tempfile.TemporaryDirectory() as shadow:
        shutil.copytree(os.path.join(ROOT, "tools"), os.path.join(shadow, "tools"))
        for name in ("assets", "tests", "src", "po"):
            os.symlink(os.path.join(ROOT, name), os.path.join(shadow, name))
        os.symlink(build, os.path.join(shadow, "build"))
        os.symlink(out, os.path.join(shadow, "docs"))
        for tool in TOOLS:
            print("running", " ".join(tool), flush=True)
            env = dict(os.environ, CB_BUILD_DIR=build)
            if subprocess.run(tool, cwd=shadow, env=env).returncode != 0:
                failed.append(tool[1])
    try:
        languages(out, build)
    except subprocess.CalledProcessError:
        failed.append("the pictures in other scripts")
    for tool in failed:
        print(f"{tool} failed: its pictures are missing from {out}", file=sys.stderr)
    return 1 if failed else 0


def difference(a, b):
    """(pixels that differ, largest channel difference), or None when the sizes differ."""
    if (a.width, a.height) != (b.width, b.height):
        return None
    ca, cb = a.channels, b.channels
    n = a.width * a.height
    channels = min(ca, cb, 3)
    da, db = a.data, b.data
    differing, largest = 0, 0
    for i in range(n):
        pa, pb = i * ca, i * cb
        d = max(abs(da[pa + k] - db[pb + k]) for k in range(channels))
        if d:
            differing += 1
            largest = max(largest, d)
    return differing, largest


def compare(before, after):
    names = sorted(set(f for f in os.listdir(before) if f.endswith(".png")) |
                   set(f for f in os.listdir(after) if f.endswith(".png")))
    changed = 0
    for name in names:
        pa, pb = os.path.join(before, name), os.path.join(after, name)
        if not os.path.exists(pa) or not os.path.exists(pb):
            print(f"{name}: only in {before if os.path.exists(pa) else after}")
            changed += 1
            continue
        a, b = pnglib.read(pa), pnglib.read(pb)
        d = difference(a, b)
        if d is None:
            print(f"{name}: size {a.width}x{a.height} -> {b.width}x{b.height}")
            changed += 1
        elif d[0]:
            share = 100.0 * d[0] / (a.width * a.height)
            print(f"{name}: {d[0]} pixels differ ({share:.2f}%), largest channel difference {d[1]}")
            changed += 1
    print(f"{changed} of {len(names)} pictures differ")
    return 1 if changed else 0


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "render":
        return render(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "build"))
    if len(sys.argv) == 4 and sys.argv[1] == "compare":
        return compare(sys.argv[2], sys.argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
