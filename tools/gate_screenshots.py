#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the pictures in docs/ of the grown-ups' corner and of the screens for children who
cannot read yet, each from a short session played offscreen at 1280 x 800: the parent gate
asking, after a wrong answer and shut after three; the privacy card and its privacy text; the
colouring screen's dialogs with their pictures; and the hint, with the blank regions glowing.
Usage: tools/gate_screenshots.py [path/to/colouring-book]
"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "src", "colouring-book")
DOCS = os.path.join(ROOT, "docs")
AWAY = "move 2 2\nframes 2\n"  # the pointer off every control, so nothing shows a hover
WRONG = "click GateKey1\nclick GateOK\nframes 5\n"  # every answer is 33 or more


def run(script, scene, page=None):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "session.txt")
        with open(path, "w") as f:
            f.write(script + "quit\n")
        args = [BINARY, "--headless", "--size", "1280x800", "--assets", os.path.join(ROOT, "assets"),
                "--data-dir", tmp, "--scene", scene, "--script", path]
        if page is not None:
            args += ["--page", str(page)]
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def shot(name):
    return AWAY + f"screenshot {DOCS}/{name}.png\n"


def main():
    run("frames 30\nclick PrivacyButton\nframes 20\n" + shot("parent-gate") + WRONG + shot("parent-gate-wrong") +
        WRONG + WRONG + "frames 60\n" + shot("parent-gate-shut"), "Main")
    run("frames 30\nclick PrivacyButton\nframes 20\nanswer-gate\nframes 20\n" + shot("privacy-tablet") +
        "click ReadMore\nframes 10\n" + shot("privacy-text"), "Main")
    run("frames 40\nclick 3\nframes 2\ntap-page 46 63\nframes 5\nclick HomeButton\nframes 20\n" + shot("dialog-keep") +
        "click StayHere\nframes 5\nclick TrashButton\nframes 20\n" + shot("dialog-start-again") +
        "click KeepColouring\nframes 5\nclick HintButton\nframes 13\n" + shot("hint"), "Play", page=10)
    print("docs/parent-gate.png docs/parent-gate-wrong.png docs/parent-gate-shut.png docs/privacy-tablet.png "
          "docs/privacy-text.png docs/dialog-keep.png docs/dialog-start-again.png docs/hint.png")


if __name__ == "__main__":
    main()
