#!/usr/bin/env bash
# Builds the Debian package (or takes the one given), checks its control fields, unpacks it
# into a temporary root and plays a session there from another working directory, checked
# against the same session played by the built binary.
# Usage: unpacked_package_test.sh BUILD_DIR [PACKAGE.deb]
set -euo pipefail
build=$(cd "$1" && pwd) deb=${2:-}
source "$(dirname "$0")/../install/session_lib.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

if [ -z "$deb" ]; then
  (cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
    { cat "$tmp/cpack.log"; fail "cpack failed"; }
  deb=$(ls "$tmp"/out/colouring-book_*.deb)
fi
[ -f "$deb" ] || fail "no package at '$deb'"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libspng0 libturbojpeg0; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = colouring-book ] || fail "the package is not named colouring-book"

dpkg-deb -x "$deb" "$tmp/root"
binary=$tmp/root/usr/bin/colouring-book
[ -x "$binary" ] || fail "the package has no usr/bin/colouring-book"
[ -f "$tmp/root/usr/share/colouring-book/assets/catalogue.json" ] || fail "the package has no assets"

play_session "$build/src/colouring-book" "$tmp/reference"
play_session "$binary" "$tmp/unpacked"
check_session "$tmp/reference" "$tmp/unpacked"
echo "package: $(basename "$deb") unpacked and played the session like the built app"
