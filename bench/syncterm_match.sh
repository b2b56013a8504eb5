#!/usr/bin/env bash
# What a caller sees: for each art file of CORPUS_DIR (every file but *.tsv), the share of the
# cells of the RIP screen's 43 whole rows that SyncTERM draws alike in ANSI mode, from the art
# as it is, and in RIP mode, from the RIP file of ansiflat --rip. The two modes draw text in two 8 by 8 fonts
# that differ on some glyphs: a cell that differs only so (the same glyph in the same colours)
# is left out (syncterm_cells.py). Prints the median and the share of files at 99% or more,
# and the worst files.
#
#   SYNCTERM_REF=DIR SYNCTERM_HOME=DIR bench/syncterm_match.sh [CORPUS_DIR]
#                                           (CORPUS_DIR defaults to $ZUX_CORPUS)
#
# SyncTERM is no part of the project: SYNCTERM_REF names the folder of its drawing scripts
# (ansi/render_ansi.py and rip/render.py, which run it headless under Xvfb and need
# /usr/bin/python3 with PIL), SYNCTERM_HOME the folder of its build (or SYNCTERM_BIN the
# program). The art is drawn 255 rows tall (ROWS), so that it scrolls only beyond that (taller
# art is counted apart), and a bare line feed returns the carriage, as ANSI art viewers take
# it. ANSIFLAT names another
# build of ansiflat to measure (by default a Release build of this source in
# build-flat-match/); JOBS files are drawn at a time (default 7). FIGURES names a file to keep
# the figures of every file in ("SHARE FONT_CELLS NAME"), to compare two builds file by file.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/corpus.sh"
source "$root/bench/stamp.sh"
corpus_dir syncterm_match "${1:-}"
ref=${SYNCTERM_REF:-}
[ -n "$ref" ] && [ -f "$ref/ansi/render_ansi.py" ] && [ -f "$ref/rip/render.py" ] || {
  echo "syncterm_match: set SYNCTERM_REF to the folder of SyncTERM's drawing scripts" \
    "(ansi/render_ansi.py, rip/render.py)" >&2
  exit 2
}
syncterm=${SYNCTERM_BIN:-${SYNCTERM_HOME:-}/build/syncterm}
[ -x "$syncterm" ] || {
  echo "syncterm_match: no SyncTERM at '$syncterm': set SYNCTERM_HOME to its build folder" \
    "or SYNCTERM_BIN to the program" >&2
  exit 2
}
/usr/bin/python3 -c 'import PIL, numpy' 2>/dev/null || {
  echo "syncterm_match: /usr/bin/python3 needs Debian's python3-pil and python3-numpy" >&2
  exit 1
}
export SYNCTERM_BIN=$syncterm ROWS=${ROWS:-255} LF_EXPAND=1 JOBS=${JOBS:-7}

source "$root/bench/release_build.sh"
build=$root/build-flat-match
release_build "$build" OFF ansiflat
ansiflat=$(realpath "${ANSIFLAT:-$build/ansiflat/ansiflat}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The fonts: the glyphs 0x20-0xFF, white on black, drawn in both modes.
mkdir "$work/font"
{ printf '\033[0m'; /usr/bin/python3 -c 'import sys; sys.stdout.buffer.write(bytes(range(32, 256)))'; } \
  >"$work/font/FONT.ANS"
(cd "$work/font" && "$ansiflat" --rip FONT.ANS 2>/dev/null)

# Each file in a folder of its own, as ART.ANS, and its RIP file beside it.
n=0
pairs=()
rips=()
while IFS= read -r -d '' art; do
  n=$((n + 1))
  mkdir "$work/$n"
  ln -s "$(realpath "$art")" "$work/$n/ART.ANS"
  echo "$n $(basename "$art")" >>"$work/names"
done < <(find "$corpus" -maxdepth 1 -type f ! -name '*.tsv' -print0 | sort -z)
seq "$n" | xargs -P "$JOBS" -I{} sh -c 'cd "$1/$2" && "$3" --rip ART.ANS 2>said || true' \
  _ "$work" {} "$ansiflat"
for i in $(seq "$n"); do
  pairs+=("$work/$i/ART.ANS" "$work/$i/ansi.png")
  [ -f "$work/$i/ART.RIP" ] && rips+=("$work/$i/ART.RIP" "$work/$i/rip.png")
done
/usr/bin/python3 "$ref/ansi/render_ansi.py" "$work/font/FONT.ANS" "$work/font/ansi.png" \
  "${pairs[@]}" 2>"$work/ansi.log" || true
/usr/bin/python3 "$ref/rip/render.py" "$work/font/FONT.RIP" "$work/font/rip.png" \
  "${rips[@]}" 2>"$work/rip.log" || true
[ -f "$work/font/ansi.png" ] && [ -f "$work/font/rip.png" ] || {
  echo "syncterm_match: SyncTERM drew nothing:" >&2
  cat "$work/ansi.log" "$work/rip.log" >&2
  exit 1
}

# Art taller than the terminal's screen scrolls there: it is counted apart.
rows_of() { sed -n 's/.*rows [0-9-]* of \([0-9]*\) left out.*/\1/p' "$work/$1/said" | head -n 1; }
touch "$work/tall"
while read -r i name; do
  rows=$(rows_of "$i")
  if [ "${rows:-0}" -gt "$ROWS" ]; then
    echo "$name" >>"$work/tall"
  elif [ -f "$work/$i/ansi.png" ] && [ -f "$work/$i/rip.png" ]; then
    echo "$work/$i/ansi.png $work/$i/rip.png $name"
  fi
done <"$work/names" |
  /usr/bin/python3 "$root/bench/syncterm_cells.py" "$work/font/ansi.png" "$work/font/rip.png" \
    2>"$work/cells.log" | sort -n >"$work/figures"
[ -z "${FIGURES:-}" ] || sort -k3 "$work/figures" >"$FIGURES"

bench_stamp "$build"
echo "ansiflat: $ansiflat"
echo "syncterm: $syncterm"
cat "$work/cells.log"
drawn=$(wc -l <"$work/figures")
tall=$(wc -l <"$work/tall")
echo "$n files: $drawn measured, $tall taller than the terminal's $ROWS rows (they scroll)," \
  "$((n - drawn - tall)) not drawn in both modes (not art, or SyncTERM failed)"
awk '{ s[NR] = $1; good += $1 >= 99; font += $2 }
  END { if (!NR) exit; m = NR % 2 ? s[(NR + 1) / 2] : (s[NR / 2] + s[NR / 2 + 1]) / 2
        printf "median %.2f%%, %.1f%% of the files at 99%% or more, lowest %.2f%%;" \
               " %d cells left out as differing only by the fonts\n",
               m, 100 * good / NR, s[1], font }' "$work/figures"
head -10 "$work/figures" | awk '{ name = $3; for (i = 4; i <= NF; i++) name = name " " $i
  printf "  %7.2f%%  %s\n", $1, name }'
