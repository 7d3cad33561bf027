#!/usr/bin/env bash
# Start-up of the app offscreen, whole processes timed with /usr/bin/time, medians of RUNS:
#   first frame: from process start to the first splash frame drawn (a script of one frame
#                and quit, so the exit is counted too), beside the same program printing its
#                version (starting the process and its libraries, nothing else);
#   home screen: peak memory after the splash, on the home screen (130 frames), beside the
#                version's peak.
# Usage: bench/startup.sh [path/to/colouring-book] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build/src/colouring-book}
runs=${2:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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
