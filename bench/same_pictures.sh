#!/usr/bin/env bash
# Checks that two rip2png binaries draw the converter's RIP files alike: ANSIFLAT --rip --pages
# --menu writes the RIP files of every art file of CORPUS_DIR into a scratch folder, and each
# rip2png draws each of them twice, plainly and with --hostile --outline --fields; the pictures,
# the fields listed and the messages must be the same. Use it before and after a change to
# rip2png that must not alter how it draws what the converter writes.
#
#   bench/same_pictures.sh ANSIFLAT OLD_RIP2PNG NEW_RIP2PNG CORPUS_DIR
set -euo pipefail
[ $# -eq 4 ] && [ -d "$4" ] || {
  echo "usage: same_pictures.sh ANSIFLAT OLD_RIP2PNG NEW_RIP2PNG CORPUS_DIR" >&2
  exit 2
}
ansiflat=$(realpath "$1")
old=$(realpath "$2")
new=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/rip" "$work/old" "$work/new"
"$ansiflat" --rip --pages --menu -d "$work/rip" "$4" >/dev/null 2>&1 || true

# Draws one RIP file with one rip2png both ways into `out`.
draw() {
  local rip2png=$1 rip=$2 out=$3 name
  name=$(basename "$rip" .RIP)
  "$rip2png" "$rip" "$out/$name.png" 2>"$out/$name.txt" || true
  "$rip2png" --hostile --outline --fields "$rip" "$out/$name.hostile.png" \
    >"$out/$name.fields" 2>"$out/$name.hostile.txt" || true
}

count=0
for rip in "$work"/rip/*.RIP; do
  [ -e "$rip" ] || continue
  draw "$old" "$rip" "$work/old"
  draw "$new" "$rip" "$work/new"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "same_pictures: ansiflat wrote no RIP file" >&2; exit 1; }
diff -rq "$work/old" "$work/new" >"$work/differences" || true
differ=$(wc -l <"$work/differences")
sed 's/^/DIFFERS: /' "$work/differences" | head -20
echo "$count RIP files drawn, $differ outputs differ"
[ "$differ" -eq 0 ]
