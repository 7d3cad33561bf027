#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Finger-up on an album tile to the page on screen, in a real window under Xvfb: the app is
# started on the album (1280x800), the pointer presses the first page's tile and lifts 0.1 s
# later (xdotool), and the time runs from just before the lift to the end of the frame that
# first draws the page, which the app logs ("Page 0/10 on screen"). The page is blank (a new
# data folder each run) and is tried at 1024 (as it is in the album), 2048 and 4096 (the same
# page enlarged, in a copy of the assets). Each run is a new process, so the page is decoded
# as at its first opening.
# Needs xvfb and xdotool (Debian packages of those names). Medians of RUNS.
# Usage: bench/window_open.sh [path/to/colouring-book] [RUNS] [SIDES...]
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build/src/colouring-book}
runs=${2:-5}
shift $(( $# > 2 ? 2 : $# ))
sides=("$@")
[ ${#sides[@]} -gt 0 ] || sides=(1024 2048 4096)
bench=window_open
source bench/window_lib.sh
window_needs Xvfb xdotool python3
window_start 1280x800

# Assets with the first page enlarged to side pixels; the rest linked.
assets_for() {
  local side=$1 folder="$work/assets-$1"
  if [ "$side" = 1024 ]; then echo "$PWD/assets"; return; fi
  if [ ! -d "$folder" ]; then
    cp -rs "$PWD/assets/." "$folder"
    rm "$folder/pages/page_01.png"
    python3 bench/enlarge_page.py assets/pages/page_01.png "$folder/pages/page_01.png" $(( side / 1024 ))
  fi
  echo "$folder"
}

# The album, then the script ends and the window stays open for real input.
printf 'frames 20\nclick PlayButton\nframes 60\n' > "$work/album.txt"
seconds() { date +%s.%N; }
# Prints the milliseconds of one opening of the first page.
open_once() {
  local assets=$1 data="$work/data" log="$work/log" t0 line at
  rm -rf "$data"
  "$app" --window --size 1280x800 --scene Main --assets "$assets" --data-dir "$data" --script "$work/album.txt" \
    >"$log" 2>&1 &
  app_pid=$!
  xdotool search --sync --pid "$app_pid" >/dev/null
  sleep 2.5  # the album is shown and settled
  xdotool mousemove 166 500
  sleep 0.3
  # A finger rests a moment before it lifts: the press is taken before the lift arrives.
  xdotool mousedown 1
  sleep 0.1
  t0=$(seconds)
  xdotool mouseup 1
  for _ in $(seq 200); do
    line=$(grep -m1 "Page 0/10 on screen" "$log" || true)
    [ -n "$line" ] && break
    sleep 0.05
  done
  window_stop_app
  [ -n "$line" ] || { echo "window_open: the page did not open (see the log below)" >&2; tail -5 "$log" >&2; exit 1; }
  # The log's time of day, to the millisecond, against the click's.
  at=$(sed -E 's/^\[([0-9:.]+)\].*/\1/' <<<"$line")
  python3 - "$t0" "$at" <<'PY'
import sys, datetime
t0 = float(sys.argv[1])
day = datetime.datetime.fromtimestamp(t0)
h, m, s = sys.argv[2].split(":")
shown = day.replace(hour=int(h), minute=int(m), second=0, microsecond=0).timestamp() + float(s)
print(f"{(shown - t0) * 1000:.0f}")
PY
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for side in "${sides[@]}"; do
  assets=$(assets_for "$side")
  : > "$work/times"
  for _ in $(seq "$runs"); do open_once "$assets" >> "$work/times"; done
  printf 'page open in a window, %s page: %s ms (median of %s: %s)\n' "$side" "$(median < "$work/times")" "$runs" \
    "$(tr '\n' ' ' < "$work/times" | sed 's/ $//')"
done
