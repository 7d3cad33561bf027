# Shared by the install and package tests: plays tests/install/session.txt with a given
# binary from a working directory of its own, without CB_ASSETS, and checks its pictures
# against the same session played by the built binary.
here_lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# play_session BINARY OUT_DIR [ARGS...]: the pictures land in OUT_DIR.
play_session() {
  local binary=$1 out=$2
  shift 2
  mkdir -p "$out/cwd" "$out/data"
  (cd "$out/cwd" && env -u CB_ASSETS -u DISPLAY -u WAYLAND_DISPLAY "$binary" --headless --size 1280x800 \
    --data-dir "$out/data" --script "$here_lib/session.txt" "$@" >"$out/log" 2>&1) || {
    echo "FAIL: $binary exited with $?:"; cat "$out/log"; return 1
  }
}

# check_session REFERENCE_DIR OUT_DIR: both sessions drew the same pictures.
check_session() {
  local reference=$1 out=$2 shot
  for shot in home.png page.png; do
    python3 "$here_lib/compare_png.py" "$reference/cwd/$shot" "$out/cwd/$shot" || return 1
  done
}
