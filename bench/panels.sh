#!/usr/bin/env bash
# Draws doc/panels.png: one piece of art three times side by side, as ansilove draws it
# (80x50 font), as zux alone converts it, and as ansiflat + zux convert it, each captioned
# with its share of pixels equal to ansilove's.
#
#   bench/panels.sh [ART.ANS [OUT.png]]
#
# The default art is the project's own "harbour lights" (web/fixtures/HARBOUR.ANS), so the
# README's picture can be drawn again from a clone. Builds Release tools in build-flat-match/
# and needs ansilove (Debian package ansilove).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
art=${1:-$root/web/fixtures/HARBOUR.ANS}
out=${2:-$root/doc/panels.png}
source "$root/bench/flat_match_run.sh"

[ -r "$art" ] || { echo "panels: cannot read $art" >&2; exit 1; }
command -v ansilove >/dev/null || { echo "panels: ansilove not found (Debian package ansilove)" >&2; exit 1; }
flat_match panels "$art" "$out"
