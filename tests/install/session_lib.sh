# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the install and package tests: plays tests/install/session.txt with a given
# binary from a working directory of its own, without CB_ASSETS, and checks its pictures
# against the same session played by the built binary.
here_lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# play_session BINARY OUT_DIR [ARGS...]: the pictures land in OUT_DIR/cwd. $SESSION names
# another script to play.
play_session() {
  local binary=$1 out=$2 script=${SESSION:-$here_lib/session.txt}
  shift 2
  mkdir -p "$out/cwd" "$out/data"
  (cd "$out/cwd" && env -u CB_ASSETS -u DISPLAY -u WAYLAND_DISPLAY "$binary" --headless --size 1280x800 \
    --data-dir "$out/data" --script "$script" "$@" >"$out/log" 2>&1) || {
    echo "FAIL: $binary exited with $?:"; cat "$out/log"; return 1
  }
}

# check_session REFERENCE_DIR OUT_DIR [SHOTS...]: both sessions drew the same pictures
# (home.png and page.png unless named).
check_session() {
  local reference=$1 out=$2 shot shots
  shift 2
  shots=("$@")
  [ ${#shots[@]} -gt 0 ] || shots=(home.png page.png)
  for shot in "${shots[@]}"; do
    python3 "$here_lib/compare_png.py" "$reference/cwd/$shot" "$out/cwd/$shot" || return 1
  done
}
