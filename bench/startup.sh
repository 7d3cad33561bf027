#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the app offscreen, whole processes timed with /usr/bin/time, medians of RUNS:
#   first frame: from process start to the first splash frame drawn (a script of one frame
#                and quit, so the exit is counted too), beside the same program printing its
#                version (starting the process and its libraries, nothing else);
#   home screen: peak memory after the splash, on the home screen (130 frames), beside the
#                version's peak.
# With Xvfb on the machine the same two are measured in a real window as well (a virtual X
# server started here on a free display), beside the offscreen figures of the same run.
# Usage: bench/startup.sh [path/to/colouring-book] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build/src/colouring-book}
runs=${2:-9}
work=$(mktemp -d)
xvfb=""
trap 'rm -rf "$work"; [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true' EXIT
printf 'frames 1\nquit\n' > "$work/first.txt"
printf 'frames 130\nquit\n' > "$work/home.txt"

# Prints "seconds kilobytes" of one run of the command.
measure() { /usr/bin/time -f '%e %M' -o "$work/t" "$@" >/dev/null 2>&1 || true; cat "$work/t"; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
session=("$app" --headless --size 1080x1920 --assets "$PWD/assets" --data-dir "$work/data" --script)

: > "$work/first" ; : > "$work/version" ; : > "$work/home"
measure "${session[@]}" "$work/first.txt" >/dev/null  # warm the disk cache
for _ in $(seq "$runs"); do
  measure "${session[@]}" "$work/first.txt" >> "$work/first"
  measure "$app" --version >> "$work/version"
  measure "${session[@]}" "$work/home.txt" >> "$work/home"
done
ms() { awk '{print $1 * 1000}' "$1" | median; }
mb() { awk -v c="$2" '{print $c / 1024}' "$1" | median; }
printf 'start to first splash frame: %.0f ms (goal under 150); --version: %.0f ms\n' "$(ms "$work/first")" "$(ms "$work/version")"
printf 'peak memory at the home screen: %.1f MB (goal under 80); --version: %.1f MB\n' "$(mb "$work/home" 2)" "$(mb "$work/version" 2)"

command -v Xvfb >/dev/null || { echo "in a window: not measured (no Xvfb)"; exit 0; }
exec 9>"$work/display"
Xvfb -displayfd 9 -screen 0 1280x2000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 9>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
window=("$app" --window --size 1080x1920 --assets "$PWD/assets" --data-dir "$work/data" --script)
: > "$work/wfirst" ; : > "$work/whome"
measure "${window[@]}" "$work/first.txt" >/dev/null
for _ in $(seq "$runs"); do
  measure "${window[@]}" "$work/first.txt" >> "$work/wfirst"
  measure "${window[@]}" "$work/home.txt" >> "$work/whome"
done
printf 'in a window: start to first splash frame %.0f ms, peak memory at the home screen %.1f MB\n' \
  "$(ms "$work/wfirst")" "$(mb "$work/whome" 2)"
