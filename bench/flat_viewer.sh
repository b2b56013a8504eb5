#!/usr/bin/env bash
# How a standard ANSI viewer shows ansiflat's flattened files: for each art file of the folder,
# the share of the RIP screen's 640 by 350 pixels on which ansilove -f 80x50 of NAME.FLAT.ANS
# agrees with rip2png's drawing of NAME.RIP (zux of it); then the median, the share of files
# at 99% or more and the worst files, with what ansiflat reported for them in [brackets].
#
#   bench/flat_viewer.sh [CORPUS_DIR]   (CORPUS_DIR defaults to $ZUX_CORPUS)
#
# Builds Release tools in build-flat-match/ and needs ansilove (Debian package ansilove).
set -euo pipefail
source "$(dirname "$0")/flat_match_run.sh"

command -v ansilove >/dev/null || { echo "flat_viewer: ansilove not found (Debian package ansilove)" >&2; exit 1; }
flat_match_on_folder flat_viewer viewer "${1:-}"
