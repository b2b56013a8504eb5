#!/usr/bin/env bash
# Checks that two ansiflat binaries give art that zux converts to the same RIP bytes: every
# art file of the folders is flattened by each (one window, then --pages), every flattened
# file is converted by the same zux, and the RIP files are compared byte for byte. Use it
# after a change to what ansiflat writes that must not change the picture, with a copy of
# the binary from before it. Files that either ansiflat refuses are counted apart.
#
#   bench/flat_same_rip.sh OLD_ANSIFLAT NEW_ANSIFLAT ZUX FOLDER...
set -euo pipefail
source "$(dirname "$0")/../tests/run_in.sh"

[ $# -ge 4 ] || {
  echo "usage: flat_same_rip.sh OLD_ANSIFLAT NEW_ANSIFLAT ZUX FOLDER..." >&2
  exit 2
}
old=$(realpath "$1")
new=$(realpath "$2")
zux=$(realpath "$3")
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Flattens the input with one ansiflat into `dir`, then converts every flattened file with
# zux there. Returns ansiflat's status.
flatten_and_convert() {
  local ansiflat=$1 dir=$2 input=$3
  shift 3
  local flat
  rm -rf "$dir" && mkdir -p "$dir"
  ln -s "$(realpath "$input")" "$dir/IN.ANS"
  run_in "$dir" "$dir.ansiflat" "$ansiflat" "$@" IN.ANS
  rm "$dir/IN.ANS"
  for flat in "$dir"/*.FLAT.ANS; do
    [ -e "$flat" ] || continue
    run_in "$dir" "$dir.zux" "$zux" "$(basename "$flat")"
    rm "$flat"
  done
  return "$(cat "$dir.ansiflat.status")"
}

checked=0
differ=0
refused=0
while IFS= read -r -d '' input; do
  for mode in window pages; do
    flags=()
    [ "$mode" = pages ] && flags=(--pages)
    old_status=0 new_status=0
    flatten_and_convert "$old" "$work/old" "$input" "${flags[@]}" || old_status=$?
    flatten_and_convert "$new" "$work/new" "$input" "${flags[@]}" || new_status=$?
    if [ "$old_status" -ne 0 ] || [ "$new_status" -ne 0 ]; then
      [ "$mode" = window ] && echo "REFUSED ($old_status, $new_status): $input" &&
        refused=$((refused + 1))
      continue
    fi
    if ! diff -r "$work/old" "$work/new" >/dev/null; then
      echo "DIFFERS ($mode): $input"
      differ=$((differ + 1))
    fi
    checked=$((checked + 1))
  done
done < <(find "$@" -type f ! -name '*.tsv' -print0 | sort -z)

echo "$(date -u +%FT%TZ) $("$new" --version): $checked flattenings compared (window and" \
  "--pages), $differ differ in their RIP bytes; $refused inputs refused by either"
[ "$differ" -eq 0 ]
