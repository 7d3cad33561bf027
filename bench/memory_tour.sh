#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory of the app in a real window (Xvfb, 1920x1080 by default) on a long tour: every
# page of the album opened in turn, a region filled and the picture kept, then the 18 puzzles,
# then five imported pages of 2048 x 2048 and one of 4096 x 4096, each filled and kept the same
# way. Prints a table of resident memory (VmRSS) after the home screen and after every six
# pages or puzzles, and the peak (VmHWM). Goals: the home screen under 100 MB, the whole tour
# under 200 MB.
# Needs xvfb (Debian package of that name).
# Usage: bench/memory_tour.sh [path/to/colouring-book] [WxH] [window|headless]
# (headless plays the same tour offscreen, to check the session itself.)
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build/src/colouring-book}
size=${2:-1920x1080}
mode=${3:-window}
command -v Xvfb >/dev/null || { echo "memory_tour: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
work=$(mktemp -d)
xvfb=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  [ -n "${CB_TOUR_KEEP:-}" ] && echo "memory_tour: kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

# A server on a display number of its own choosing, so runs side by side never meet.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
display=""
for _ in $(seq 100); do
  display=$(head -n1 "$work/display" 2>/dev/null || true)
  [ -n "$display" ] && break
  sleep 0.1
done
[ -n "$display" ] || { echo "memory_tour: Xvfb did not start" >&2; exit 1; }
display=":$display"

# Five pictures of 2048 x 2048 and one of 4096 x 4096 to import: black rings on white, written
# as PNG by hand.
python3 - "$work" <<'PY'
import struct, sys, zlib
def png(path, n, seed):
    rows = []
    cx, cy = n // 2, n // 2
    for y in range(n):
        row = bytearray(b'\xff' * n)
        dy = (y - cy) * (y - cy)
        for ring in range(1, 8):
            r = ring * n // 17 + seed * 7
            # the two crossings of this ring with the row, a few pixels thick
            if dy <= r * r:
                import math
                dx = int(math.sqrt(r * r - dy))
                for x in (cx - dx, cx + dx):
                    row[max(0, x - 3):min(n, x + 4)] = b'\x00' * (min(n, x + 4) - max(0, x - 3))
        if abs(y - cy) < 4 or y < 6 or y >= n - 6:
            row[:] = b'\x00' * n
        row[0:6] = b'\x00' * 6
        row[n - 6:n] = b'\x00' * 6
        rows.append(b'\x00' + bytes(row))
    raw = zlib.compress(b''.join(rows), 6)
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', n, n, 8, 0, 0, 0, 0)) +
                chunk(b'IDAT', raw) + chunk(b'IEND', b''))
for i in range(5):
    png(f'{sys.argv[1]}/import{i}.png', 2048, i)
png(f'{sys.argv[1]}/import5.png', 4096, 0)
PY

# The session. Each mark is a screenshot on the album or puzzle screen after a pause; the
# memory is read while the pause after it runs.
script=$work/tour.txt
marks=()
mark() {
  marks+=("$1")
  printf 'frames 60\nscreenshot %s/mark-%d.png\nframes 90\n' "$work" "${#marks[@]}" >>"$script"
}
# Colours one page from the grid and keeps it: its tile is on the grid's current page.
colour() {
  printf 'click %s\nframes 40\ntap-page 6 6\nframes 10\nclick HomeButton\nframes 20\nclick KeepAndGoHome\nframes 60\n' "$1" >>"$script"
}
: >"$script"
# The imports are made first: the album turns to the shelf of a page made while it shows.
printf 'frames 300\nclick PlayButton\nframes 80\n' >>"$script"
mark "album grid (home)"
# The album's pages, tiles 10 to 45, three a grid page beside a promotion for the first ten
# grid pages, four after that.
opened=0
for g in $(seq 0 11); do
  if [ "$g" -lt 10 ]; then first=$((10 + 3 * g)); count=3; else first=$((40 + 4 * (g - 10))); count=4; fi
  [ "$g" -eq 11 ] && count=2
  for t in $(seq "$first" $((first + count - 1))); do
    for _ in $(seq "$g"); do printf 'click NextButton\nframes 30\n' >>"$script"; done
    colour "$t"
    opened=$((opened + 1))
    [ $((opened % 6)) -eq 0 ] && mark "album pages: $opened"
  done
done
# The puzzles, each opened and left.
printf 'click HomeButton\nframes 30\nclick PuzzleButton\nframes 60\n' >>"$script"
for p in $(seq 1 18); do
  printf 'click PuzzleTile%d\nframes 120\nkey back\nframes 150\n' "$p" >>"$script"
  [ $((p % 6)) -eq 0 ] && mark "puzzles: $p"
done
# The imported pages, on the album's shelf of the user's own pages.
printf 'key back\nframes 60\nclick PlayButton\nframes 80\n' >>"$script"
for i in $(seq 0 4); do
  printf 'click Theme-mine\nframes 20\n' >>"$script"
  [ "$i" -ge 4 ] && printf 'click NextButtonOwn\nframes 30\n' >>"$script"
  colour "$i"
done
mark "imported 2048 pages: 5"
printf 'click Theme-mine\nframes 20\nclick NextButtonOwn\nframes 30\n' >>"$script"
colour 5
mark "imported 4096 page"
printf 'quit\n' >>"$script"

out=$work/out.txt
DISPLAY=$display "$app" --$mode --size "$size" --scene Main --script "$script" --assets "$PWD/assets" --data-dir "$work/data" \
  --import "$work"/import{0,1,2,3,4,5}.png >"$out" 2>"$work/err.txt" &
app_pid=$!
status() { awk -v k="$1:" '$1 == k { printf "%.1f", $2 / 1024 }' "/proc/$app_pid/status" 2>/dev/null || true; }
rows=()
seen=0
while kill -0 "$app_pid" 2>/dev/null; do
  # The app's output is buffered: the screenshot file itself says the mark is reached.
  while [ -e "$work/mark-$((seen + 1)).png" ]; do
    rows+=("$(printf '%11s  %14s' "$(status VmRSS)" "$(status VmHWM)")")
    seen=$((seen + 1))
  done
  sleep 0.05
done
wait "$app_pid" || { echo "memory_tour: the session failed:" >&2; tail -5 "$work/err.txt" >&2; }
app_pid=""
printf '%-28s %s\n' "after" "resident MB  peak so far MB"
for i in "${!rows[@]}"; do printf '%-28s %s\n' "${marks[$i]}" "${rows[$i]}"; done
[ "${#rows[@]}" -lt "${#marks[@]}" ] && echo "memory_tour: only ${#rows[@]} of ${#marks[@]} marks were reached" >&2
exit 0
