#!/usr/bin/env bash
# A folder of art flattened and converted: the shell loop of one ansiflat per file, against one
# ansiflat run over the whole folder with pages, on a copy of the same folder in the same run.
# Then the one run again with one job, whose files must be the same bytes.
#
#   bench/flat_folder.sh [CORPUS_DIR]   (CORPUS_DIR defaults to $ZUX_CORPUS)
#
# Builds a Release ansiflat in build-flat-folder/ and prints the build and the date with the
# figures. The copies live in a scratch folder that is
# removed at the end.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-flat-folder
source "$root/bench/release_build.sh"
source "$root/bench/corpus.sh"
source "$root/bench/stamp.sh"

corpus_dir flat_folder "${1:-}"
release_build "$build" OFF ansiflat
ansiflat=$build/ansiflat/ansiflat
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

seconds() { date +%s.%N; }

# The loop that converted a folder before ansiflat took many files, one window a file.
mkdir "$scratch/loop"
cp "$corpus"/*.[Aa][Nn][Ss] "$scratch/loop/"
files=$(ls "$scratch/loop" | wc -l)
start=$(seconds)
(cd "$scratch/loop" && for f in *.ans *.ANS; do
  [ -e "$f" ] && [ "${f%.FLAT.ANS}" = "$f" ] && { "$ansiflat" --rip "$f" 2>/dev/null || true; }
done)
loop=$(echo "$(seconds) - $start" | bc)

# One run, every page, from a copy of its own into a folder of its own.
mkdir "$scratch/art"
cp "$corpus"/*.[Aa][Nn][Ss] "$scratch/art/"
one_run() {
  rm -rf "$scratch/out" && mkdir "$scratch/out"
  local start
  start=$(seconds)
  (cd "$scratch/art" && "$ansiflat" --pages --rip -d ../out "$@" -- *.[Aa][Nn][Ss] \
    2>"$scratch/said.txt" || true)
  echo "$(seconds) - $start" | bc
}
run=$(one_run)
written=$(ls "$scratch/out" | wc -l)
summary=$(tail -1 "$scratch/said.txt")
mv "$scratch/out" "$scratch/out-default"
single=$(one_run -j 1)
same=$(diff -r -q "$scratch/out-default" "$scratch/out" >/dev/null && echo same || echo DIFFERENT)

bench_stamp "$build"
printf 'files: %d art files of %s\n' "$files" "$corpus"
printf 'shell loop, one ansiflat --rip a file:  %6.2f s\n' "$loop"
printf 'one run, ansiflat --pages --rip -d:     %6.2f s (%.0f%% of the loop), %d files written\n' \
  "$run" "$(echo "100 * $run / $loop" | bc -l)" "$written"
printf '  %s\n' "$summary"
printf 'the same run with -j 1:                 %6.2f s, its files the %s bytes\n' "$single" "$same"
[ "$same" = same ]
