#!/usr/bin/env bash
# Draws doc/panels.png: one piece of art three times side by side, as ansilove draws it
# (80x50 font), as zux alone converts it, and as ansiflat + zux convert it, each captioned
# with its share of pixels equal to ansilove's.
#
#   bench/panels.sh [ART.ANS [OUT.png]]
#
# The default art is "Ansilove Wonderland" by EnzO and Cleaner (Blocktronics, 2013), one of
# the examples of the ansilove project, from the corpus beside the repo; only the rendering
# is kept in the repository. Builds Release tools in build-flat-match/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
art=${1:-$root/../shared/corpus/ansilove__we-alove.ans}
out=${2:-$root/doc/panels.png}
source "$root/bench/flat_match_run.sh"

[ -r "$art" ] || { echo "panels: cannot read $art" >&2; exit 1; }
command -v ansilove >/dev/null || { echo "panels: ansilove not found (Debian package ansilove)" >&2; exit 1; }
flat_match panels "$art" "$out"
