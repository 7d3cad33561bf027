#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window stage: the app in a real window on a virtual X server (Xvfb, started here on a
# display it picks itself), driven by real input (xdotool), then left alone for real time with
# no input and no script frames, as a child leaves a tablet. It checks that what is timed
# happens all the same:
#   - fills, then 5 s idle, then SIGKILL, then a restart on the same data folder shows them;
#   - a swipe on the album, then idle, shows the next page all the way in (as offscreen);
#   - the "Kept" card is gone after its time;
#   - the parent gate closes 30 s after it opened (within 1 s) with nobody at the screen;
#   - between events the app uses next to no CPU (from /proc/PID/stat);
#   - no OpenGL library is loaded (the window shows frames drawn on the CPU).
# Pictures of the window (PNG) and the app's logs go to BUILD/window-stage.
# Usage: tests/window/window_stage.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
app=$build/src/colouring-book
out=$build/window-stage
W=1280 H=800
for tool in Xvfb xdotool xwd python3; do
  command -v "$tool" >/dev/null || { echo "window stage: $tool is missing (scripts/deps.sh installs it)" >&2; exit 2; }
done
[ -x "$app" ] || { echo "window stage: $app is not built" >&2; exit 2; }
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
xvfb="" pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The server says which display it took.
exec 9>"$work/display"
Xvfb -displayfd 9 -screen 0 "$((W + 100))x$((H + 100))x24" -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
exec 9>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "window stage: Xvfb did not start" >&2; cat "$out/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

failures=0
pass() { echo "window stage: ok: $*"; }
fail() { echo "window stage: FAILED: $*" >&2; failures=$((failures + 1)); }
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now() { date +%s.%N; }

# Where things are on a screen of this size, from the same layout offscreen: "locate NAME X Y"
# and "page-rect X Y W H" lines, in screen points with the origin at the bottom-left.
layout() {  # layout NAME SCENE [--page N] -- script lines
  local name=$1 scene=$2; shift 2
  local args=()
  while [ "$1" != "--" ]; do args+=("$1"); shift; done
  shift
  printf '%s\n' "$@" >"$work/$name.txt"
  "$app" --headless --size "${W}x${H}" --assets "$PWD/assets" --data-dir "$work/layout-$name" --scene "$scene" \
    "${args[@]}" --script "$work/$name.txt" 2>"$out/layout-$name.log"
}
# Prints "X Y" of a located name in window pixels (top-left origin).
at() { awk -v n="$2" -v h="$H" '$1 == "locate" && $2 == n {printf "%d %d\n", $3, h - 1 - $4}' "$1"; }

app_pid="" wid=""
start() {  # start LOG DATA ARGS...
  local log=$1 data=$2; shift 2
  "$app" --size "${W}x${H}" --assets "$PWD/assets" --data-dir "$data" "$@" >"$out/$log.log" 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
  wid=$(xdotool search --sync --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1)
  [ -n "$wid" ] || { echo "window stage: the window did not open" >&2; cat "$out/$log.log" >&2; exit 1; }
}
stop() { kill -"${1:-TERM}" "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; }
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
shot() { xwd -id "$wid" -silent >"$work/$1.xwd" && python3 tests/window/shot.py png "$work/$1.xwd" "$out/$1.png"; }
differ() {  # differ A B [X Y W H]: names of pictures taken here, or paths of PNG files
  local a=$1 b=$2
  [[ $a == */* ]] || a=$work/$a.xwd
  [[ $b == */* ]] || b=$work/$b.xwd
  python3 tests/window/shot.py differ "$a" "$b" "${@:3}"
}
# Waits (up to 15 s) until two pictures of the window half a second apart are the same: the
# screen has come to rest (a page opened, a scene switched).
settle() {
  local i
  xwd -id "$wid" -silent >"$work/settle-a.xwd"
  for i in $(seq 30); do
    sleep 0.5
    xwd -id "$wid" -silent >"$work/settle-b.xwd"
    [ "$(python3 tests/window/shot.py differ "$work/settle-a.xwd" "$work/settle-b.xwd")" = "0.00000" ] && return 0
    mv "$work/settle-b.xwd" "$work/settle-a.xwd"
  done
  echo "window stage: the window did not come to rest in 15 s" >&2
}
# Idles for SECONDS with no input and prints the app's CPU over them, in % of a core.
idle() {
  local t0 s0
  t0=$(ticks "$app_pid"); s0=$(now)
  sleep "$1"
  awk -v t="$(($(ticks "$app_pid") - t0))" -v hz="$hz" -v a="$s0" -v b="$(now)" \
    'BEGIN { printf "%.2f", 100 * t / hz / (b - a) }'
}
cpu_ok() { awk -v c="$1" 'BEGIN { exit !(c < 2.0) }'; }
# Seconds since the epoch of the first log line holding TEXT ("[HH:MM:SS.mmm] ..." lines).
logged_at() {
  { grep -m1 -F "$2" "$out/$1.log" || true; } | sed -E 's/^\[([0-9:.]+)\].*/\1/' |
    awk -F: '{ printf "%.3f\n", $1 * 3600 + $2 * 60 + $3 }'
}

# ---- fills survive a kill after 5 s without input -------------------------------------------
layout page Play --page 12 -- "frames 60" "page-rect" "click HomeButton" "frames 30" \
  "locate HomeButton" "locate KeepAndGoHome" >"$work/page.out"
read -r px py pw ph < <(awk '$1 == "page-rect" {print $2, $3, $4, $5}' "$work/page.out")
# The page in window pixels, a little inside its edge.
rect=$(awk -v x="$px" -v y="$py" -v w="$pw" -v h="$ph" -v H="$H" \
  'BEGIN { printf "%d %d %d %d", x + 4, H - (y + h) + 4, w - 8, h - 8 }')
tapAt() { awk -v x="$px" -v y="$py" -v w="$pw" -v h="$ph" -v H="$H" -v fx="$1" -v fy="$2" \
  'BEGIN { printf "%d %d", x + w * fx, H - 1 - (y + h * fy) }'; }
data=$work/data-page
start page-1 "$data" --scene Play --page 12
sleep 1
settle
shot page-blank
for spot in "0.3 0.3" "0.5 0.55" "0.72 0.7"; do
  # shellcheck disable=SC2046
  click $(tapAt $spot)
  sleep 0.3
done
sleep 0.5
shot page-filled
changed=$(differ page-blank page-filled $rect)
awk -v d="$changed" 'BEGIN { exit !(d > 0.005) }' && pass "three taps filled $changed of the page" ||
  fail "the taps changed only $changed of the page"
cpu=$(idle 5)
cpu_ok "$cpu" && pass "5 s with no input after colouring: $cpu% of a core" || fail "5 s idle cost $cpu% of a core"
stop KILL
start page-2 "$data" --scene Play --page 12
sleep 1
settle
shot page-restarted
kept=$(differ page-filled page-restarted $rect)
awk -v d="$kept" 'BEGIN { exit !(d < 0.002) }' && pass "after SIGKILL and a restart the fills are there ($kept differs)" ||
  fail "after SIGKILL and a restart $kept of the page differs from what was coloured"
gl='/(libGL[A-Za-z]*|libEGL[A-Za-z_]*|libgallium[^/]*|[a-z0-9]+_dri)\.so'
if grep -qE "$gl" "/proc/$app_pid/maps"; then
  fail "an OpenGL library is loaded: $(grep -oE "$gl" "/proc/$app_pid/maps" | sort -u | tr '\n' ' ')"
else
  pass "no OpenGL library loaded; resident $(awk '/VmRSS/ {print $2 / 1024 " MB"}' "/proc/$app_pid/status")"
fi

# ---- the "Kept" card goes after its time ---------------------------------------------------
# shellcheck disable=SC2046
click $(at "$work/page.out" HomeButton)
sleep 0.5
settle
# shellcheck disable=SC2046
click $(at "$work/page.out" KeepAndGoHome)
for _ in $(seq 50); do grep -q "Feedback: Kept" "$out/page-2.log" && break; sleep 0.1; done
shot kept-shown
sleep 3
shot kept-gone
cpu=$(idle 2)
shot kept-later
card=$(differ kept-shown kept-gone $((W / 2 - 200)) $((H / 2 - 150)) 400 300)
still=$(differ kept-gone kept-later)
grep -q "Feedback: Kept" "$out/page-2.log" || fail "the keep key showed no card"
awk -v c="$card" -v s="$still" 'BEGIN { exit !(c > 0.3 && s == 0) }' &&
  pass "the Kept card went by itself ($card of its place changed, then nothing; $cpu% of a core)" ||
  fail "the Kept card: $card of its place changed in 3 s, then $still of the window"
stop

# ---- a swipe on the album turns the page all the way ---------------------------------------
layout album Main -- "frames 30" "locate PlayButton" "locate PrivacyButton" "click PlayButton" "wait 3" \
  "drag 900 400 560 400 6" "wait 3" "screenshot $work/album-offscreen.png" >"$work/album.out"
start album "$work/data-album" --scene Main
sleep 1
settle
# shellcheck disable=SC2046
click $(at "$work/album.out" PlayButton)
sleep 1
settle
shot album-first
xdotool mousemove --window "$wid" 900 399 mousedown 1
for x in 843 786 730 673 616 560; do
  xdotool mousemove --window "$wid" "$x" 399
  sleep 0.016
done
xdotool mouseup 1
cpu=$(idle 3)
shot album-turned
sleep 1
shot album-later
turned=$(differ album-first album-turned)
still=$(differ album-turned album-later)
awk -v t="$turned" -v s="$still" 'BEGIN { exit !(t > 0.05 && s == 0) }' &&
  pass "a swipe and 3 s idle: the album page turned ($turned of the window) and rests" ||
  fail "a swipe and 3 s idle: $turned of the window changed, then $still more"
offscreen=$(differ album-turned "$work/album-offscreen.png")
awk -v d="$offscreen" 'BEGIN { exit !(d < 0.01) }' &&
  pass "the turned album is the picture the same swipe gives offscreen ($offscreen differs)" ||
  fail "the turned album differs from the same swipe offscreen in $offscreen of the window"
stop

# ---- the parent gate closes at 30 s with nobody at the screen --------------------------------
start gate "$work/data-gate" --scene Main
sleep 1
settle
# shellcheck disable=SC2046
click $(at "$work/album.out" PrivacyButton)
for _ in $(seq 50); do grep -q "Parent gate asked" "$out/gate.log" && break; sleep 0.1; done
shot gate-open
cpu=$(idle 29)
for _ in $(seq 40); do grep -q "Parent gate timed out" "$out/gate.log" && break; sleep 0.1; done
shot gate-closed
asked=$(logged_at gate "Parent gate asked")
closed=$(logged_at gate "Parent gate timed out")
if [ -z "$asked" ] || [ -z "$closed" ]; then
  fail "the gate did not open and time out (see $out/gate.log)"
else
  after=$(awk -v a="$asked" -v b="$closed" 'BEGIN { printf "%.2f", b - a }')
  awk -v t="$after" 'BEGIN { exit !(t >= 29.5 && t <= 31) }' &&
    pass "the gate closed ${after} s after it opened, with no input" || fail "the gate closed after ${after} s, not 30"
fi
cpu_ok "$cpu" && pass "29 s with the gate waiting: $cpu% of a core" || fail "29 s with the gate waiting cost $cpu% of a core"
stop

if [ "$failures" -gt 0 ]; then
  echo "window stage: $failures failed; pictures and logs in $out" >&2
  exit 1
fi
echo "window stage: all passed; pictures and logs in $out"
