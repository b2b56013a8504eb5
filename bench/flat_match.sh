#!/usr/bin/env bash
# How closely zux draws flattened art: for each file of CORPUS_DIR, the share of equal
# pixels between rip2png of zux of the flattened file and ansilove -f 80x50 of the original
# (its first 350 rows), beside the same share for zux alone; then the median, the share of
# files at 99% or more and the worst files. What ansiflat reported for a file is printed in
# [brackets], what ansilove reads or draws otherwise in {braces}.
#
# With --pages, the same over the full height of each file: every page that ansiflat --pages
# writes, against its band of ansilove's drawing of the whole art; and the share of the art
# rows that reach a page, beside the share on the one screen without --pages.
#
# With --own, every page that ansiflat --pages --rip writes, drawn by rip2png, against
# ansiflat's drawing of the art's own cells before any is changed for zux: the files equal on
# every pixel and the cells drawn otherwise (needs no ansilove).
#
#   bench/flat_match.sh [--pages|--own] [CORPUS_DIR]   (CORPUS_DIR defaults to $ZUX_CORPUS)
#
# FIGURES names a file to keep every file's share in ("SHARE NAME"), to compare two builds file
# by file.
#
# Builds Release tools in build-flat-match/ and needs ansilove (Debian package ansilove).
set -euo pipefail

mode=corpus
case "${1:-}" in
  --pages) mode=pages; shift ;;
  --own) mode=own; shift ;;
esac
source "$(dirname "$0")/flat_match_run.sh"

[ "$mode" = own ] || command -v ansilove >/dev/null ||
  { echo "flat_match: ansilove not found (Debian package ansilove)" >&2; exit 1; }
flat_match_on_folder flat_match "$mode" "${1:-}"
