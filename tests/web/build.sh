#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the browser version into build-web (or $CB_WEB_BUILD_DIR): the static site in
# <build>/site and, with CB_WEB_TESTS=ON (the default), the unit tests that run under node.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${CB_WEB_BUILD_DIR:-build-web}
jobs=${CB_JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8
# Debian's emscripten finds its own node modules there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$build"
emcmake cmake -S . -B "$build" -DCB_WEB_TESTS="${CB_WEB_TESTS:-ON}" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j"$jobs"
