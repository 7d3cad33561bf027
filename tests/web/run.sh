#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The web stage: installs what the browser build needs, builds it (emcmake, in build-web or
# $CB_WEB_BUILD_DIR), runs the unit tests that port to the browser under node, then whole
# sessions in headless Chromium with touch. CB_SKIP_WEB=1 skips it, saying so.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "${CB_SKIP_WEB:-0}" = 1 ]; then
  echo "web: skipped (CB_SKIP_WEB=1)"
  exit 0
fi
scripts/deps.sh --web
tests/web/build.sh
build=${CB_WEB_BUILD_DIR:-build-web}
jobs=${CB_JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8
if [ -f "$build/CTestTestfile.cmake" ]; then
  echo "web: unit tests under node"
  ctest --test-dir "$build" --output-on-failure -j"$jobs"
fi
echo "web: sessions in headless Chromium"
CB_WEB_SITE="$build/site" node --test --test-concurrency=1 tests/web/
