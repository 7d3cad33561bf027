# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benches that run the app in a real window: an Xvfb display and a work folder
# of their own, gone at exit with the app they started, and the app's CPU over a command.
# The sourcing script sets bench (the name its messages start with) first.

# Stops with a message when one of the tools is missing.
window_needs() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$bench: $tool is missing (apt-get install xvfb xdotool)" >&2; exit 2; }
  done
}

# Makes the work folder and starts Xvfb at a screen size WxH on a free display, which Xvfb
# picks and writes to the pipe; DISPLAY is set to it.
window_start() {
  work=$(mktemp -d)
  xvfb=""
  app_pid=""
  trap window_cleanup EXIT
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  local number
  read -r -t 10 number <&3 || { echo "$bench: Xvfb did not start" >&2; exit 2; }
  export DISPLAY=:$number
}

window_cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}

# Ends the app started in the background as app_pid.
window_stop_app() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
# Percent of one core the app used while the command ran.
cpu() {
  local t0 t1 s0 s1
  t0=$(ticks); s0=$(date +%s.%N)
  "$@"
  t1=$(ticks); s1=$(date +%s.%N)
  awk -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" 'BEGIN { printf "%.2f", 100 * t / hz / (b - a) }'
}
