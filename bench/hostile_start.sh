#!/usr/bin/env bash
# Whether flattened art relies on what the terminal showed before it: for each file of
# CORPUS_DIR, the RIP file that ansiflat --rip writes, rip2png's drawing from its hostile
# start (a striped screen, colours, fill, text size and window not at their defaults)
# against its drawing from a clean one. Names the files that differ and prints how many draw
# the same, and the same count for zux alone; exit status 1 unless every flattened file does.
#
#   bench/hostile_start.sh [CORPUS_DIR]   (CORPUS_DIR defaults to $ZUX_CORPUS)
#
# Builds Release tools in build-flat-match/, as bench/flat_match.sh does.
set -euo pipefail

source "$(dirname "$0")/flat_match_run.sh"

flat_match_on_folder hostile_start starts "${1:-}"
