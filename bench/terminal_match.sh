#!/usr/bin/env bash
# How closely ansiflat --rip draws art as a terminal reads it: for each art file of CORPUS_DIR
# (every file but *.tsv), the share of the 640 by 350 RIP screen's pixels on which rip2png's
# drawing of the RIP file agrees with pyte_ref.py's drawing of the art (its first 350 rows).
# pyte_ref.py reads art made for today's terminals (SGR 90-107, 38, 48 or OSC strings) as they
# do and classic art as DOS did, as ansiflat does. Prints the median and the share of files at
# 99% or more of the modern files, of the classic ones and of the files that ask for bright
# backgrounds in the window, with the worst files of each.
#
#   PYTE_REF=path/to/pyte_ref.py bench/terminal_match.sh [CORPUS_DIR]
#                                           (CORPUS_DIR defaults to $ZUX_CORPUS)
#
# PYTE_REF names the reference drawing, which needs Debian's python3-pyte, python3-numpy and
# python3-pil. ANSIFLAT and RIP2PNG name other builds of the two programs to measure, such as
# an earlier release (by default a Release build of this source in build-flat-match/). JOBS files are measured at a time (default 8).
# FIGURES names a file to keep the figures of every file in ("SHARE bright|plain
# modern|classic NAME"), to compare two builds file by file.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/corpus.sh"
source "$root/bench/stamp.sh"
corpus_dir terminal_match "${1:-}"
pyte_ref=${PYTE_REF:-}
jobs=${JOBS:-8}
[ -f "$pyte_ref" ] || { echo "terminal_match: set PYTE_REF to the reference pyte_ref.py" >&2; exit 2; }
/usr/bin/python3 -c 'import pyte, numpy, PIL' 2>/dev/null || {
  echo "terminal_match: the reference needs Debian's python3-pyte, python3-numpy, python3-pil" >&2
  exit 1
}

source "$root/bench/release_build.sh"
build=$root/build-flat-match
release_build "$build" ON flat_match ansiflat rip2png
ansiflat=$(realpath "${ANSIFLAT:-$build/ansiflat/ansiflat}")
rip2png=$(realpath "${RIP2PNG:-$build/rip2png/rip2png}")
flat_match=$build/bench/flat_match

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One file: "SHARE bright|plain modern|classic NAME", in a scratch folder of its own.
measure() {
  local art=$1 dir
  dir=$(mktemp -d "$work/file.XXXXXX")
  ln -s "$(realpath "$art")" "$dir/ART.ANS"
  local kind figure
  kind=$(/usr/bin/python3 "$pyte_ref" "$dir/ART.ANS" "$dir/reference.png" -v)
  (cd "$dir" && "$ansiflat" --rip ART.ANS 2>/dev/null && "$rip2png" ART.RIP rip.png 2>/dev/null) ||
    { echo "terminal_match: ansiflat or rip2png failed on $art" >&2; rm -rf "$dir"; return 0; }
  figure=$("$flat_match" agree "$dir/ART.ANS" "$dir/rip.png" "$dir/reference.png")
  case $kind in *modern=True*) kind=modern ;; *) kind=classic ;; esac
  echo "$figure $kind $(basename "$art")"
  rm -rf "$dir"
}
export -f measure
export work pyte_ref ansiflat rip2png flat_match

find "$corpus" -maxdepth 1 -type f ! -name '*.tsv' -print0 | sort -z |
  xargs -0 -P "$jobs" -I{} bash -c 'measure "$1"' _ {} | sort -k4 >"$work/figures"

bench_stamp "$build"
echo "ansiflat: $ansiflat"
echo "rip2png:  $rip2png"

# The median, the share at 99% or more and the worst files of the lines whose fields match.
summary() {
  local label=$1 field=$2 value=$3
  awk -v f="$field" -v v="$value" '$f == v' "$work/figures" | sort -n >"$work/group"
  local n
  n=$(wc -l <"$work/group")
  [ "$n" -gt 0 ] || { echo "$label: no files"; return; }
  awk -v label="$label" '{ s[NR] = $1; good += $1 >= 99 }
    END { m = NR % 2 ? s[(NR + 1) / 2] : (s[NR / 2] + s[NR / 2 + 1]) / 2
          printf "%s: %d files, median %.2f%%, %.1f%% at 99%% or more, lowest %.2f%%\n",
                 label, NR, m, 100 * good / NR, s[1] }' "$work/group"
  head -5 "$work/group" | awk '{ printf "  %7.2f%%  %s\n", $1, $4 }'
}

summary "modern art (read as today's terminals do)" 3 modern
summary "classic art (read as DOS did)" 3 classic
summary "art asking for bright backgrounds" 2 bright
if [ -n "${FIGURES:-}" ]; then cp "$work/figures" "$FIGURES"; fi
