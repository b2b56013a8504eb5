#!/usr/bin/env bash
# How well ansiflat --menu finds the hotkeys of screens: every file of CORPUS_DIR is flattened
# with --pages --menu, one at a time, and the mouse fields of each page's RIP file are read
# back with rip2png --fields; each file is flattened again with --rip alone, for the hint.
# The fields are then held against three sets of labels:
#
#   blind   bench/menu_labels_blind.tsv and bench/menu_screens_blind.tsv, made by hand from
#           drawings of the art by bench/menu_rules.md, by someone who never saw the fields;
#   check   bench/menu_labels_check.tsv and bench/menu_screens_check.tsv, a third of those
#           screens set aside before any tuning, never tuned on;
#   old     bench/menu_labels.tsv, items first taken from an earlier --menu and corrected by
#           hand, of the first screen of 39 menus; the other files of the corpus count as art
#           that is no menu, but for those of bench/menu_other_screens.txt and those the blind
#           labels find hotkeys on (key bars, prompts), which it does not label.
#
# A field is right when an item of its file and row sends the same keys (single letters in
# either case, which boards take alike) and its cells overlap the item's; each item is
# matched by at most one field of each page (a row the bottom of one page shows in part is
# the top of the next). For each set it prints the recall of menu items and of key-bar and
# continue-prompt items apart (items that must get no field, send "-" in the blind labels, are left out), the
# precision of all fields on the set's screens, and the fields and hints on screens that are
# no menu.
#
#   bench/menu_match.sh [CORPUS_DIR]   (CORPUS_DIR defaults to $ZUX_CORPUS)
#   MENU_SETS="blind old" bench/menu_match.sh [CORPUS_DIR]
#
# MENU_SETS names the sets to print (default all three: "blind check old"). While the
# detector is being tuned, leave the check set out: then nothing of its screens is printed,
# and the old set's art that is no menu leaves the check set's screens out too, so that its
# counts and the files it names say nothing of them.
#
# Builds Release tools in build-menu-match/, unless ANSIFLAT and RIP2PNG name the programs to
# measure. A set whose files are missing is an error.
set -euo pipefail

bench=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$bench")
source "$bench/corpus.sh"
source "$bench/stamp.sh"
corpus_dir menu_match "${1:-}"
sets=${MENU_SETS:-blind check old}
for set in $sets; do
  case $set in blind | check | old) ;; *) echo "menu_match: no label set \"$set\" (blind, check, old)" >&2; exit 2 ;; esac
done
chosen() { case " $sets " in *" $1 "*) return 0 ;; *) return 1 ;; esac; }
for file in menu_labels_blind.tsv menu_screens_blind.tsv menu_labels_check.tsv \
  menu_screens_check.tsv menu_labels.tsv menu_other_screens.txt; do
  [ -f "$bench/$file" ] || { echo "menu_match: the labels bench/$file are missing" >&2; exit 2; }
done
build=$repo/build-menu-match
if [ -z "${ANSIFLAT:-}" ] || [ -z "${RIP2PNG:-}" ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF >/dev/null
  cmake --build "$build" -j4 --target ansiflat rip2png >/dev/null
  bench_stamp "$build"
  ANSIFLAT=$build/ansiflat/ansiflat
  RIP2PNG=$build/rip2png/rip2png
else
  echo "programs: $ANSIFLAT, $RIP2PNG; $(date -u '+%Y-%m-%d %H:%M UTC')"
fi

# The art rows of a page: page N of --pages starts at art row (N - 1) * PAGE_ROWS.
PAGE_ROWS=43
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fields=$work/fields.tsv
hints=$work/hints.txt
: >"$fields"
: >"$hints"
for art in "$corpus"/*; do
  name=$(basename "$art")
  [ "$name" = MANIFEST.tsv ] && continue
  mkdir "$work/out"
  "$ANSIFLAT" --pages --menu -d "$work/out" "$art" 2>/dev/null || true
  for rip in "$work/out"/*.RIP; do
    [ -e "$rip" ] || continue
    page=$(basename "$rip" .RIP | sed -n 's/.*_0*\([0-9][0-9]*\)$/\1/p')
    "$RIP2PNG" --fields "$rip" 2>/dev/null |
      awk -v name="$name" -v page="${page:-1}" -v rows=$PAGE_ROWS '{
        split($1, c, /[,-]/); key = substr($0, index($0, " ") + 1); sub(/\t.*/, "", key)
        if (key == " ") key = "Space"
        printf "%s\t%d\t%s\t%d\t%d\t%d\n", name, page, key, (page - 1) * rows + c[2] / 8,
               c[1] / 8, (c[3] + 1) / 8 - 1 }' >>"$fields"
  done
  rm -rf "$work/out"
  mkdir "$work/out"
  said=$("$ANSIFLAT" --pages --rip -d "$work/out" "$art" 2>&1 || true)
  case $said in *'looks like a menu'*) echo "$name" >>"$hints" ;; esac
  rm -rf "$work/out"
done
[ -z "${MENU_MATCH_KEEP:-}" ] || cp "$fields" "$MENU_MATCH_KEEP"

# match SET LABELS SCREENS: the figures of one set. SCREENS is the set's screens.tsv (file,
# class, why); for the old set, "old", when every labelled file is a menu and the other
# files of the corpus, but for those of bench/menu_other_screens.txt, are none.
match() {
  local set=$1 labels=$2 screens=$3 screens_file=$3
  if [ "$screens" = old ]; then
    # The old labels are of menus only: the screens that the blind labels find hotkeys on
    # are left out of its art that is no menu, as those of menu_other_screens.txt are.
    screens_file=$work/other_screens.txt
    # Without the check set, all of its screens are left out, that nothing of them shows.
    { cat "$bench/menu_other_screens.txt"
      awk -F'\t' '$1 !~ /^#/ && $1 != "file" && $2 != "none" { print $1 }' \
        "$bench/menu_screens_blind.tsv"
      awk -F'\t' -v all="$(chosen check && echo 0 || echo 1)" \
        '$1 !~ /^#/ && $1 != "file" && (all || $2 != "none") { print $1 }' \
        "$bench/menu_screens_check.tsv"; } >"$screens_file"
  fi
  awk -F'\t' -v set="$set" -v old="$([ "$screens" = old ] && echo 1 || echo 0)" -v nofield="$([ "$screens" = old ] && echo none || echo -)" -v corpus="$(ls "$corpus")" '
    function same_key(a, b) { return a == b || (length(a) == 1 && toupper(a) == toupper(b)) }
    FILENAME == ARGV[1] {
      if ($1 ~ /^#/ || $1 == "file") next
      n++; lfile[n] = $1; lrow[n] = $(old ? 3 : 4)
      lfirst[n] = $(old ? 4 : 5); llast[n] = $(old ? 5 : 6)
      lsend[n] = $(old ? 2 : 3); lkind[n] = old ? "menu" : $2
      if (old) class[$1] = "menu"
      at[$1 FS lrow[n]] = at[$1 FS lrow[n]] " " n
      next }
    FILENAME == ARGV[2] && !old { if ($1 !~ /^#/ && $1 != "file") class[$1] = $2; next }
    FILENAME == ARGV[2] { if ($1 !~ /^#/) other[$1] = 1; next }
    FILENAME == ARGV[3] { hint[$1] = 1; next }
    {
      if (old) {
        if ($2 > 1) next  # its labels are of the first screen only
        if (!($1 in class) && !($1 in other)) class[$1] = "none"
      }
      if (!($1 in class)) next
      found++; ok = 0; split(at[$1 FS $4], cands, " ")
      for (k in cands) {
        i = cands[k]
        if (lsend[i] == nofield || (i FS $2) in used || !same_key(lsend[i], $3)) continue
        if ($6 < lfirst[i] || $5 > llast[i]) continue
        used[i FS $2] = 1; hit[i] = 1; ok = 1; break
      }
      right += ok
      if (class[$1] == "none") { stray++; strays[$1]++ }
      else if (!ok) wrong[$1] = wrong[$1] " " $3 "@" $4 ":" $5 "-" $6
    }
    END {
      if (old) {
        split(corpus, names, "\n")
        for (f in names) if (names[f] != "MANIFEST.tsv" && !(names[f] in class) && !(names[f] in other)) class[names[f]] = "none"
      }
      for (f in class) { files++; if (class[f] == "none") { plain++; hinted += f in hint } }
      for (i = 1; i <= n; i++) {
        if (lsend[i] == nofield) { unsendable++; continue }
        if (lkind[i] == "menu") { menus++; menus_hit += i in hit }
        else { bars++; bars_hit += i in hit }
      }
      printf "%s: %d screens (%d no menu), %d items (%d menu, %d bar or prompt, %d to get no field)\n",
             set, files, plain, n, menus, bars, unsendable
      printf "  recall: menu items %d of %d (%.1f%%), bar and prompt items %d of %d (%.1f%%)\n",
             menus_hit, menus, menus ? 100 * menus_hit / menus : 0, bars_hit, bars,
             bars ? 100 * bars_hit / bars : 0
      printf "  precision: %d of %d fields right (%.1f%%)\n", right, found,
             found ? 100 * right / found : 0
      printf "  no menu: %d fields on %d of %d screens (%.2f a screen), hint on %d\n",
             stray, length(strays), plain, plain ? stray / plain : 0, hinted
      for (f in strays) printf "    fields on %s: %d\n", f, strays[f]
      if (ENVIRON["MENU_MATCH_WRONG"] != "") for (f in wrong) printf "    wrong on %s:%s\n", f, wrong[f]
      if (ENVIRON["MENU_MATCH_MISSED"] != "") for (i = 1; i <= n; i++) if (lsend[i] != "-" && !(i in hit))
        printf "    missed %s %s %s@%d:%d-%d\n", lfile[i], lkind[i], lsend[i], lrow[i], lfirst[i], llast[i]
    }' "$labels" "$screens_file" "$hints" "$fields"
}

! chosen blind || match blind "$bench/menu_labels_blind.tsv" "$bench/menu_screens_blind.tsv"
! chosen check || match check "$bench/menu_labels_check.tsv" "$bench/menu_screens_check.tsv"
! chosen old || match old "$bench/menu_labels.tsv" old
