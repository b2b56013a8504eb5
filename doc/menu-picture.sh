#!/usr/bin/env bash
# Draws doc/menu.png: the menu fixture art/tests/fixtures/menu.ans written with
# ansiflat --menu, drawn by rip2png at scale 2 with the outlines of its mouse fields.
#
#   doc/menu-picture.sh [OUT.png]
#
# Builds Release tools in build-menu-picture/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/doc/menu.png}
build=$root/build-menu-picture
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF >/dev/null
cmake --build "$build" -j8 --target ansiflat rip2png >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/ansiflat/ansiflat" --menu -d "$work" "$root/art/tests/fixtures/menu.ans"
"$build/rip2png/rip2png" --scale 2 --outline --fields "$work/menu.RIP" "$out"
