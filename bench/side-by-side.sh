#!/usr/bin/env bash
# side-by-side.sh [--zux PATH] [--build DIR] ART.ANS OUT.png
#
# Writes a sheet with ART.ANS as ansilove draws it (80x50 font, left) and as zux converts it
# and rip2png draws the RIP file (right), and prints the share of pixels of the 640 by 350
# screen on which the two agree. The programs are taken from the build folder (default
# "build", or $ZUX_BUILD); zux from --zux or $ZUX, default BUILD/zux.
set -euo pipefail

usage() {
  echo "usage: $0 [--zux PATH] [--build DIR] ART.ANS OUT.png" >&2
  exit 2
}

build=${ZUX_BUILD:-build}
zux=${ZUX:-}
while [ $# -gt 0 ]; do
  case $1 in
    --zux) [ $# -ge 2 ] || usage; zux=$2; shift 2 ;;
    --build) [ $# -ge 2 ] || usage; build=$2; shift 2 ;;
    -h | --help) usage ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -eq 2 ] || usage
art=$1
out=$2
zux=${zux:-$build/zux}
rip2png=$build/rip2png/rip2png
sheet=$build/bench/png_sheet

fail() {
  echo "side-by-side: $*" >&2
  exit 1
}

[ -r "$art" ] || fail "cannot read $art"
command -v ansilove >/dev/null || fail "ansilove not found (Debian package ansilove)"
for program in "$zux" "$rip2png" "$sheet"; do
  [ -x "$program" ] || fail "$program not found: build first, or give --build or --zux"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# zux writes its RIP file beside its input, so it converts a copy in the work folder.
cp "$art" "$work/ART.ANS"
zux_path=$(cd "$(dirname "$zux")" && pwd)/$(basename "$zux")

ansilove -f 80x50 -o "$work/ansilove.png" "$work/ART.ANS" >"$work/ansilove.log" 2>&1 ||
  { cat "$work/ansilove.log" >&2; fail "ansilove failed on $art"; }
(cd "$work" && "$zux_path" ART.ANS) >"$work/zux.log" 2>&1 ||
  { cat "$work/zux.log" >&2; fail "zux failed on $art"; }
"$rip2png" "$work/ART.RIP" "$work/rip.png"
"$sheet" "$work/ansilove.png" "$work/rip.png" "$out"
