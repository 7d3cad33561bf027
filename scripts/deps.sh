#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and tests need, and only those that are missing.
# Safe to run again: with everything present it prints one line and changes nothing.
# Usage: scripts/deps.sh [--bench] [--fuzz] [--web]   (--bench adds OpenCV, the benchmark's reference
# peer; --fuzz adds clang and its libFuzzer runtime; --web adds emscripten, chromium and stb,
# and installs web/package-lock.json's npm packages: the browser build's C sources and its test driver)
set -euo pipefail

packages=(
  cmake g++ pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libspng-dev zlib1g-dev libturbojpeg0-dev libsqlite3-dev
  libglm-dev libtweeny-dev nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-quicksand fonts-wqy-microhei fonts-symbola
  libcairo2-dev
  # the message catalogues: xgettext for the template, msgfmt at build time
  gettext
  # for the tests of printing (pdfinfo, pdftoppm), the install (validators) and the package
  poppler-utils desktop-file-utils appstream dpkg-dev python3
  # the licence check (reuse lint) and the package check (lintian)
  reuse lintian help2man
  # the window stage and the window test: a virtual X server, real input, xwd for pictures of
  # the screen, and a look at the window's properties
  xvfb xdotool x11-apps x11-utils
)
for arg in "$@"; do
  case "$arg" in
    --bench) packages+=(libopencv-dev) ;;
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    --web) packages+=(emscripten chromium libstb-dev); web=1 ;;
    *) echo "deps.sh: unknown option '$arg' (known: --bench, --fuzz, --web)" >&2; exit 2 ;;
  esac
done

web_modules() {
  # npm ci checks every archive against the lock's digests; it runs again only when the lock changed.
  [ "${web:-0}" = 1 ] || return 0
  command -v npm >/dev/null || { echo "deps: npm is missing (it comes with Node.js)" >&2; exit 1; }
  local dir
  dir="$(cd "$(dirname "$0")/../web" && pwd)"
  if ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.cb-lock" 2>/dev/null; then
    echo "deps: installing the pinned npm packages of web/"
    (cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null) &&
      cp "$dir/package-lock.json" "$dir/node_modules/.cb-lock"
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#packages[@]} packages present"
  web_modules
  exit 0
fi

echo "deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "deps: installed ${#missing[@]} packages"
web_modules
