#!/usr/bin/env bash
# How well ansiflat --menu finds the hotkeys of menu screens: every file of CORPUS_DIR is
# flattened with --menu, one at a time, and its mouse fields are read back with
# rip2png --fields. A field is found right when bench/menu_labels.tsv labels an item of the
# same file with the same key on the same row and the same first and last columns. Prints
# the precision (fields found right, of all fields in the labelled files) and the recall
# (labelled items found right), then the fields on the other files, leaving out the screens
# of bench/menu_other_screens.txt, which hold hotkeys that are not labelled.
#
#   bench/menu_match.sh [CORPUS_DIR]   (CORPUS_DIR defaults to $ZUX_CORPUS)
#
# Builds Release tools in build-menu-match/.
set -euo pipefail

bench=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$bench")
source "$bench/corpus.sh"
source "$bench/stamp.sh"
corpus_dir menu_match "${1:-}"
build=$repo/build-menu-match
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF >/dev/null
cmake --build "$build" -j8 --target ansiflat rip2png >/dev/null
bench_stamp "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fields=$work/fields.tsv
: >"$fields"
for art in "$corpus"/*; do
  name=$(basename "$art")
  [ "$name" = MANIFEST.tsv ] && continue
  mkdir "$work/out"
  "$build/ansiflat/ansiflat" --menu -d "$work/out" "$art" 2>/dev/null || true
  for rip in "$work/out"/*.RIP; do
    [ -e "$rip" ] || continue
    "$build/rip2png/rip2png" --fields "$rip" 2>/dev/null |
      awk -v name="$name" '{ split($1, c, /[,-]/); key = substr($0, index($0, " ") + 1)
        printf "%s\t%s\t%d\t%d\t%d\n", name, key, c[2] / 8, c[1] / 8, (c[3] + 1) / 8 - 1 }' \
        >>"$fields"
  done
  rm -rf "$work/out"
done

awk -F'\t' -v corpus="$(ls "$corpus" | grep -vc '^MANIFEST.tsv$')" '
  FILENAME ~ /menu_labels/ { if ($1 ~ /^#/) next; label[$1 FS $2 FS $3 FS $4 FS $5] = 1
                             menu[$1] = 1; labels++; next }
  FILENAME ~ /menu_other/  { if ($1 !~ /^#/) other[$1] = 1; next }
  $1 in menu  { found++; if ($0 in label) right++; next }
  $1 in other { next }
  { stray++; strays[$1]++ }
  END {
    others = 0; for (f in other) others++
    menus = 0; for (f in menu) menus++
    plain = corpus - menus - others
    printf "menus: %d files, %d labelled hotkeys, %d fields, %d right\n", menus, labels, found, right
    printf "precision %.1f%%  recall %.1f%%\n", 100 * right / found, 100 * right / labels
    printf "non-menu art: %d files, %d fields (%.2f a file), on %d files\n", plain, stray,
           stray / plain, length(strays)
    for (f in strays) printf "  %s: %d\n", f, strays[f]
  }' "$bench/menu_labels.tsv" "$bench/menu_other_screens.txt" "$fields"
echo "build $(git -C "$repo" rev-parse --short HEAD), $(date -u +%Y-%m-%d)"
