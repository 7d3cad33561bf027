#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU of the app in a real window under Xvfb: a still screen (the colouring screen unless
# another scene is named) over 10 s, and beside it, in the same run, the same screen while the
# pointer keeps moving over it (input wakes the loop). Needs xvfb and xdotool (Debian
# packages of those names).
# Usage: bench/window_idle.sh [path/to/colouring-book] [WxH] [seconds] [scene]
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build/src/colouring-book}
size=${2:-1920x1080}
seconds=${3:-10}
scene=${4:-Play}
bench=window_idle
source bench/window_lib.sh
window_needs Xvfb xdotool
window_start "$size"
"$app" --window --size "$size" --scene "$scene" --page 10 --assets "$PWD/assets" --data-dir "$work/data" \
  >/dev/null 2>&1 &
app_pid=$!
xdotool search --sync --pid "$app_pid" >/dev/null
sleep 2  # the page opens and settles

still() { sleep "$seconds"; }
moving() {
  local end=$((SECONDS + seconds)) x=400
  while [ $SECONDS -lt $end ]; do
    xdotool mousemove "$x" 500
    x=$(( x >= 1200 ? 400 : x + 7 ))
    sleep 0.01
  done
}
idle=$(cpu still)
busy=$(cpu moving)
echo "window idle CPU of $scene over ${seconds} s at ${size}: ${idle}% of one core (goal under 2%); pointer moving: ${busy}%"
