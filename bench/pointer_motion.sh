#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU of the app in a real window under Xvfb while the pointer keeps moving over it (no button
# held), on each screen: home, album, colouring page and puzzle. The pointer sweeps the window
# in small steps for SECONDS; the CPU is the process's user and system time over that span
# (/proc/PID/stat), beside the same window left still for as long, in the same run.
# Needs xvfb and xdotool (Debian packages of those names).
# With RATE, the moves come from one xdotool at RATE a second, as a fast mouse sends them
# (several between two frames of the display).
# Usage: bench/pointer_motion.sh [path/to/colouring-book] [WxH] [SECONDS] [RATE]
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build/src/colouring-book}
size=${2:-1280x800}
seconds=${3:-8}
rate=${4:-}
width=${size%x*}
height=${size#*x}
bench=pointer_motion
source bench/window_lib.sh
window_needs Xvfb xdotool
window_start "$size"

still() { sleep "$seconds"; }
# The pointer sweeps the window's middle band, a few pixels every 10 ms, over the controls too.
moving() {
  local end=$((SECONDS + seconds)) x=40 y=$((height / 2)) dx=7
  while [ $SECONDS -lt $end ]; do
    xdotool mousemove "$x" "$y"
    x=$((x + dx))
    if [ $x -ge $((width - 40)) ] || [ $x -le 40 ]; then dx=$((-dx)); y=$(( (y + 97) % (height - 80) + 40 )); fi
    sleep 0.01
  done
}
# The same sweep as one xdotool command, rate moves a second.
moving_fast() {
  local n=$((seconds * rate)) x=40 y=$((height / 2)) dx=7 pause args=()
  pause=$(awk -v r="$rate" 'BEGIN { printf "%.4f", 1 / r }')
  for ((i = 0; i < n; i++)); do
    args+=(mousemove "$x" "$y" sleep "$pause")
    x=$((x + dx))
    if [ $x -ge $((width - 40)) ] || [ $x -le 40 ]; then dx=$((-dx)); y=$(( (y + 97) % (height - 80) + 40 )); fi
  done
  xdotool "${args[@]}"
}
# Starts the app on a screen: a scene, and a script that gets there (it ends and the window stays).
screen() {
  local name=$1 scene=$2 script=$3
  printf '%b' "$script" > "$work/$name.txt"
  rm -rf "$work/data"
  "$app" --window --size "$size" --scene "$scene" --page 10 --assets "$PWD/assets" --data-dir "$work/data" \
    --script "$work/$name.txt" >/dev/null 2>&1 &
  app_pid=$!
  xdotool search --sync --pid "$app_pid" >/dev/null
  sleep 3  # the screen settles
  local idle busy
  idle=$(cpu still)
  if [ -n "$rate" ]; then busy=$(cpu moving_fast); else busy=$(cpu moving); fi
  window_stop_app
  printf '%-6s pointer moving: %5s%% of one core (goal under 3%%); still: %s%%\n' "$name" "$busy" "$idle"
}
echo "pointer motion CPU at $size over ${seconds} s${rate:+, $rate moves a second}"
screen home Main 'frames 1\n'
screen album Main 'frames 20\nclick PlayButton\nframes 60\n'
screen page Play 'frames 1\n'
screen puzzle Puzzle 'frames 1\n'
