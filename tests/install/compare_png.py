#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""compare_png.py EXPECTED ACTUAL: both PNGs have the same size and pixels, and show more
than a blank screen. Exits 1 with what differs."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import pnglib  # noqa: E402


def main(expected_path, actual_path):
    expected, actual = pnglib.read(expected_path), pnglib.read(actual_path)
    if (actual.width, actual.height) != (expected.width, expected.height):
        sys.exit(f"{actual_path}: {actual.width}x{actual.height}, expected {expected.width}x{expected.height}")
    c = actual.channels
    colours = {bytes(actual.data[i:i + c]) for i in range(0, len(actual.data), c * 97)}
    if len(colours) < 8:
        sys.exit(f"{actual_path}: only {len(colours)} colours: the screen is (nearly) blank")
    if actual.data != expected.data:
        differ = sum(1 for a, b in zip(actual.data, expected.data) if a != b)
        sys.exit(f"{actual_path}: {differ} bytes differ from {expected_path}")
    print(f"{actual_path}: {actual.width}x{actual.height}, same pixels as the built app")


if __name__ == "__main__":
    main(*sys.argv[1:3])
