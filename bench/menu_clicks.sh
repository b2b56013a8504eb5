#!/usr/bin/env bash
# Whether a caller's click on each mouse field that ansiflat --menu writes sends its key, in a
# real RIP terminal: the files the menu labels name (bench/menu_labels*.tsv), and a menu of
# every named key (Esc, Tab, Enter, Space, Backspace, the control keys), are flattened with
# --pages --menu; SyncTERM draws each page and is clicked in the middle of each field, and the
# bytes it sends are held against the keys the field is for ("^[" is Esc, "^M" Enter, "^X"
# Ctrl-X). Prints one line for each field that sends other bytes, and the count.
#
#   bench/menu_clicks.sh CORPUS_DIR SYNCTERM_DIR
#
# SYNCTERM_DIR holds a build of SyncTERM and its click script (SYNCTERM_DIR/harness/click.py
# or CLICK=PATH to it), which the project does not ship; without them the script fails. Set
# JOBS to click that many pages at once (default 4). MENU_SETS names the label sets whose
# files are clicked (default all three, "blind check old", as bench/menu_match.sh takes them);
# leave the check set out while tuning. Builds Release tools in build-menu-match/.
set -euo pipefail

bench=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$bench")
source "$bench/corpus.sh"
source "$bench/stamp.sh"
corpus_dir menu_clicks "${1:-}"
syncterm=${2:-}
if [ -z "$syncterm" ] || [ ! -d "$syncterm" ]; then
  echo "menu_clicks: no SyncTERM: give the folder of a SyncTERM build as SYNCTERM_DIR" >&2
  exit 2
fi
click=${CLICK:-$syncterm/harness/click.py}
if [ ! -f "$click" ]; then
  echo "menu_clicks: no click script at $click: set CLICK to SyncTERM's click.py" >&2
  exit 2
fi
python=/usr/bin/python3
[ -x "$python" ] || python=python3
build=$repo/build-menu-match
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target ansiflat rip2png >/dev/null
bench_stamp "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/art" "$work/rip"
# A menu of every form of a named key: each item's field must send the byte of its key.
printf '%s\r\n' '[Esc] Escape' '[ESC] Escape again' '[Tab] Next field' '[Enter] Select' \
  '[Return] Select again' '[CR] Read next' '<Space> Mark' '[SPC] Mark again' \
  '[BkSp] Back' '[Backspace] Back again' '[Ctrl-X] Abort' '[^Y] Delete line' \
  '[CTRL+Z] Save' '[^\] Quit fast' '[|] Pipe' '[!] Chat' '[\] Root' 'Press any key' \
  >"$work/art/NAMEDKEYS.ANS"
for set in ${MENU_SETS:-blind check old}; do
  case $set in
    blind | check) labels=$bench/menu_labels_$set.tsv ;;
    old) labels=$bench/menu_labels.tsv ;;
    *) echo "menu_clicks: no label set \"$set\" (blind, check, old)" >&2; exit 2 ;;
  esac
  awk -F'\t' '$1 !~ /^#/ && $1 != "file" { print $1 }' "$labels"
done | sort -u | while read -r name; do
  [ -f "$corpus/$name" ] && cp "$corpus/$name" "$work/art/"
done
for art in "$work/art"/*; do
  mkdir "$work/out"
  "$build/ansiflat/ansiflat" --pages --menu -d "$work/out" "$art" 2>/dev/null || true
  for rip in "$work/out"/*.RIP; do
    [ -e "$rip" ] && mv "$rip" "$work/rip/$(basename "$art")__$(basename "$rip")"
  done
  rm -rf "$work/out"
done

# click_page RIP: one line for each field, "RIP<TAB>TEXT<TAB>SENT".
click_page() {
  local rip=$1 fields points
  fields=$("$RIP2PNG" --fields "$rip" | cut -f1)
  [ -n "$fields" ] || return 0
  points=$(echo "$fields" | awk '{ split($1, c, /[,-]/); printf "%d,%d ", (c[1] + c[3]) / 2, (c[2] + c[4]) / 2 }')
  # shellcheck disable=SC2086
  SYNCTERM_HOME=$SYNCTERM_HOME "$python" "$CLICK" "$rip" $points 2>/dev/null |
    paste <(echo "$fields" | sed 's/^[^ ]* //') - | sed "s|^|$(basename "$rip")\t|"
}
export -f click_page
export RIP2PNG=$build/rip2png/rip2png CLICK=$click SYNCTERM_HOME=$syncterm python
find "$work/rip" -name '*.RIP' | sort |
  xargs -P "${JOBS:-4}" -I{} bash -c 'click_page "$1"' _ {} >"$work/clicks.tsv"

"$python" - "$work/clicks.tsv" <<'EOF'
import ast, sys
# The bytes a field's text sends, as rip2png lists it (its escapes "\|" and "\\" read):
# "^c" sends the control character of c.
def sends(text):
    out, i = bytearray(), 0
    while i < len(text):
        c = text[i]
        if c == "^" and i + 1 < len(text):
            out.append(ord(text[i + 1]) - 64)
            i += 2
        else:
            out.append(ord(c))
            i += 1
    return bytes(out)
right = wrong = 0
for line in open(sys.argv[1], encoding="latin-1"):
    page, text, result = line.rstrip("\n").split("\t", 2)
    point, _, sent = result.partition("\t")
    got = ast.literal_eval(sent) if sent else b""
    if got == sends(text):
        right += 1
    else:
        wrong += 1
        print("%s: the field at %s is for %r and sent %r" % (page, point, sends(text), got))
print("%d fields clicked: %d sent their keys, %d did not" % (right + wrong, right, wrong))
sys.exit(1 if wrong or right == 0 else 0)
EOF
