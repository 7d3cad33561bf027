#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on real X servers (Xvfb, each on a display number it picks itself): opened the
# first time at a size that fits a 1366x768 and a 1024x600 screen, centred, with the app's icon;
# opened again where it was left; and brought onto a smaller screen than the one it was left on.
# Usage: window_fit_test.sh BINARY
set -euo pipefail
binary=$1
tmp=$(mktemp -d)
xvfb=
cleanup() { [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ ! -f "$tmp/log" ] || cat "$tmp/log"; exit 1; }

# start_x WIDTHxHEIGHT: a fresh X server of that screen size; sets DISPLAY.
start_x() {
  [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
  xvfb=$!
  local n=
  for _ in $(seq 400); do
    n=$(head -n1 <&3 2>/dev/null || true)
    [ -n "$n" ] && break
    sleep 0.05
  done
  [ -n "$n" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
  export DISPLAY=":$n"
}

# open_window DATA_DIR: runs the app in a window until its script quits; the log in $tmp/log.
open_window() {
  printf 'frames 20\nscreenshot %s/shot.png\nquit\n' "$tmp" >"$tmp/script.txt"
  SDL_AUDIODRIVER=dummy timeout 60 "$binary" --window --scene Main --data-dir "$1" --script "$tmp/script.txt" \
    >"$tmp/log" 2>&1 || fail "the app in a window exited with $?"
}

expect_window() {
  grep -q "Window: $1 (usable area $2)" "$tmp/log" || fail "expected 'Window: $1 (usable area $2)'"
  local size
  size=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]))" \
    "$tmp/shot.png")
  [ "$size" = "${1%% *}" ] || fail "the frame is $size, not ${1%% *}"
}

start_x 1366x768
open_window "$tmp/data"
expect_window "1280x720 at 43,24" 1366x768
# Opened again where it was left.
open_window "$tmp/data"
expect_window "1280x720 at 43,24" 1366x768

# The icon is set: the desktop reads it from _NET_WM_ICON.
printf 'frames 600\nquit\n' >"$tmp/long.txt"
SDL_AUDIODRIVER=dummy timeout 60 "$binary" --window --scene Main --data-dir "$tmp/icon-data" --script "$tmp/long.txt" \
  >"$tmp/icon.log" 2>&1 &
app=$!
id=$(timeout 30 xdotool search --sync --name '^Colouring Book$' | head -n1) || fail "no window named Colouring Book"
# The window may be found as it is made, a moment before its icon is set.
icon=
for _ in $(seq 100); do
  if xprop -id "$id" _NET_WM_ICON 2>/dev/null | head -c 200 | grep -q '_NET_WM_ICON(CARDINAL) = '; then icon=yes; break; fi
  sleep 0.1
done
[ -n "$icon" ] || fail "the window has no icon"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true

start_x 1024x600
open_window "$tmp/small"
expect_window "976x552 at 24,24" 1024x600
# Left on the larger screen, it comes back inside the smaller one.
open_window "$tmp/data"
expect_window "1024x600 at 0,0" 1024x600
echo "window: first sizes fit 1366x768 and 1024x600, the place is remembered and kept on screen, the icon is set"
