#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Remakes the picture puzzle's screenshots in docs/ from the puzzle's session test, which
# plays the puzzle from the home screen at 1080 x 1920, 1920 x 1080 and 1280 x 800 and keeps
# its screenshots when CB_PUZZLE_SHOTS names a folder. Run after a build (./test or cmake).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CB_BUILD_DIR:-$root/build}"
cmake --build "$build" --target e2e_tests >/dev/null
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
(cd "$root" && CB_PUZZLE_SHOTS="$shots" CB_ASSETS="$root/assets" \
  "$build/tests/e2e_tests" --gtest_filter='Screens/PuzzleSession.*' --gtest_brief=1)
cp "$shots/puzzle-grid-1920x1080.png" "$root/docs/puzzle-grid.png"
cp "$shots/puzzle-scrambled-1080x1920.png" "$root/docs/puzzle-scrambled.png"
cp "$shots/puzzle-turning-1280x800.png" "$root/docs/puzzle-turning.png"
cp "$shots/puzzle-celebration-1280x800.png" "$root/docs/puzzle-celebration.png"
echo "wrote docs/puzzle-grid.png docs/puzzle-scrambled.png docs/puzzle-turning.png docs/puzzle-celebration.png"
