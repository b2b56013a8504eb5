#!/usr/bin/env bash
# How ansiflat reads UTF-8 art, over a folder of CP437 art: how many of the files it reads as
# UTF-8 as they are (CP437 art that happens to be valid UTF-8 would be misread), and, for
# every file with bytes beyond ASCII, whether the art made UTF-8 by iconv gives the very RIP
# file of the CP437 art. Only the art is made UTF-8: the SUB or the SAUCE record that ends it,
# and what follows, stay as they are.
#
#   bench/flat_utf8.sh ANSIFLAT FOLDER
#
# Needs iconv (Debian package libc-bin).
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: flat_utf8.sh ANSIFLAT FOLDER" >&2; exit 2; }
ansiflat=$(realpath "$1")
folder=$2
command -v iconv >/dev/null || { echo "flat_utf8: iconv not found (Debian package libc-bin)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The RIP file of one input, or nothing where ansiflat refuses it; its messages beside it. The
# input is linked into the scratch folder, so that nothing is written beside the art.
rip_of() {
  ln -sfn "$(realpath "$1")" "$work/IN.ANS"
  rm -f "$work/IN.RIP"
  (cd "$work" && "$ansiflat" --rip IN.ANS 2>"$work/said") || return 1
  cat "$work/IN.RIP"
}

files=0
as_utf8=0
converted=0
same=0
while IFS= read -r -d '' input; do
  files=$((files + 1))
  rip_of "$input" >"$work/cp437.rip" || continue
  if grep -q "read as UTF-8" "$work/said"; then
    echo "READ AS UTF-8 AS IT IS: $input"
    as_utf8=$((as_utf8 + 1))
  fi
  LC_ALL=C grep -q $'[\x80-\xff]' "$input" || continue
  sub=$(LC_ALL=C grep -abo -m1 $'\x1a' "$input" | head -1 | cut -d: -f1 || true)
  size=$(stat -c %s "$input")
  # With no SUB, the art ends where a SAUCE record, or its comments, begin.
  if [ -z "$sub" ] && [ "$size" -ge 128 ] && [ "$(tail -c 128 "$input" | head -c 7)" = SAUCE00 ]; then
    comments=$(tail -c 24 "$input" | head -c 1 | od -An -tu1 | tr -d ' ')
    sub=$((size - 128 - (comments > 0 ? 5 + 64 * comments : 0)))
  fi
  sub=${sub:-$size}
  { head -c "$sub" "$input" | iconv -f CP437 -t UTF-8 && tail -c +"$((sub + 1))" "$input"; } \
    >"$work/utf8.ans"
  converted=$((converted + 1))
  if rip_of "$work/utf8.ans" | cmp -s - "$work/cp437.rip"; then
    same=$((same + 1))
  else
    echo "DIFFERS MADE UTF-8: $input"
  fi
done < <(find "$folder" -type f ! -name '*.tsv' -print0 | sort -z)

echo "flat_utf8: $("$ansiflat" --version), $(date -u +%FT%TZ): $files files; $as_utf8 read as" \
  "UTF-8 as they are; $converted made UTF-8 by iconv, $same of them give the same RIP file"
[ "$as_utf8" -eq 0 ] && [ "$same" -eq "$converted" ]
