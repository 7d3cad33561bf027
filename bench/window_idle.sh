#!/usr/bin/env bash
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
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_idle: $tool is missing (apt-get install xvfb xdotool)" >&2; exit 2; }
done
data=$(mktemp -d)
display=:$((90 + RANDOM % 500))
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT
sleep 1
DISPLAY=$display "$app" --window --size "$size" --scene "$scene" --page 10 --assets "$PWD/assets" --data-dir "$data" \
  >/dev/null 2>&1 &
app_pid=$!
DISPLAY=$display xdotool search --sync --pid "$app_pid" >/dev/null
sleep 2  # the page opens and settles

ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)
measure() {
  local t0 t1 s0 s1
  t0=$(ticks); s0=$(date +%s.%N)
  "$@"
  t1=$(ticks); s1=$(date +%s.%N)
  awk -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" 'BEGIN { printf "%.2f", 100 * t / hz / (b - a) }'
}
still() { sleep "$seconds"; }
moving() {
  local end=$((SECONDS + seconds)) x=400
  while [ $SECONDS -lt $end ]; do
    DISPLAY=$display xdotool mousemove "$x" 500
    x=$(( x >= 1200 ? 400 : x + 7 ))
    sleep 0.01
  done
}
idle=$(measure still)
busy=$(measure moving)
echo "window idle CPU of $scene over ${seconds} s at ${size}: ${idle}% of one core (goal under 2%); pointer moving: ${busy}%"
