#!/usr/bin/env bash
# A sysop's first week with ansiflat, on a copy of a folder of art: each of the folder's hard
# cases is one check, run with the README's folder command, --pages --rip -d rip:
#
#   - the dry run (-n) names exactly the files the run then writes, and writes nothing;
#   - -d rip makes the folder rip;
#   - the summary counts the files written as they are;
#   - a file of the user's named NOTES.FLAT.ANS beside the art is art: the run fails no more
#     inputs than without it, and NOTES.FLAT.ANS stays as it was;
#   - the files of art deleted or renamed are named in the next run, and --prune removes them
#     and no other file;
#   - Ctrl-C in a run over edited art leaves each input with all of its files of that run or
#     all of the last, and no temporary file;
#   - --rip -o out/X.FLAT.ANS in/X.ANS writes the RIP file beside -o's file.
#
#   bench/folder_trial.sh [--ansiflat PROGRAM] [CORPUS_DIR]   (CORPUS_DIR defaults to $ZUX_CORPUS)
#
# CORPUS_DIR is only read: its art files are copied into a scratch folder, removed at the end.
# PROGRAM defaults to build/ansiflat/ansiflat. Status 0 when every check held.
set -euo pipefail
export LC_ALL=C

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/corpus.sh"
ansiflat=$root/build/ansiflat/ansiflat
if [ "${1:-}" = --ansiflat ]; then
  ansiflat=$(realpath "$2")
  shift 2
fi
corpus_dir folder_trial "${1:-}"
[ -x "$ansiflat" ] || { echo "folder_trial: no program $ansiflat: build it first" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

check() {
  local what=$1 ok=$2
  if [ "$ok" = yes ]; then
    echo "  ok: $what"
  else
    echo "  FAILED: $what"
    failures=$((failures + 1))
  fi
}

# Every file below the folder by its path there, with its bytes' sum.
sums() {
  (cd "$1" && find . -type f -printf '%P\0' | xargs -0 -r sha256sum | sed 's/^\([0-9a-f]*\)  \(.*\)$/\2\t\1/' |
    sort)
}

# The folder command, in the art folder, with more options first.
run_art() {
  (cd "$scratch/art" && "$ansiflat" "$@" --pages --rip -d ../rip -- *.[Aa][Nn][Ss])
}

failed_in() {
  sed -n 's/.* \([0-9]*\) failed.*/\1/p' "$1" | tail -1
}

mkdir "$scratch/art"
cp "$corpus"/*.[Aa][Nn][Ss] "$scratch/art/"
mapfile -t art < <(cd "$scratch/art" && ls)
echo "folder_trial: $("$ansiflat" --version), $(date -u '+%Y-%m-%d %H:%M UTC'), ${#art[@]} art files of $corpus"

# The dry run, then the run, into a folder that is not there yet.
run_art -n >"$scratch/plan.txt" 2>/dev/null || true
check "the dry run writes nothing" "$([ ! -e "$scratch/rip" ] && echo yes)"
run_art 2>"$scratch/first.err" || true
check "-d makes the folder it names" "$([ -d "$scratch/rip" ] && echo yes)"
if [ ! -d "$scratch/rip" ]; then
  mkdir "$scratch/rip"
  run_art 2>"$scratch/first.err" || true
fi
written=$(cd "$scratch" && find rip -type f | sort)
planned=$(sed -n 's/^write \.\.\/\([^:]*\)$/\1/p' "$scratch/plan.txt" | sort)
check "the dry run names the $(echo "$written" | grep -c .) files the run writes, and no other ($(echo "$planned" | grep -c .) named)" \
  "$([ -n "$written" ] && [ "$written" = "$planned" ] && echo yes)"
summary=$(tail -1 "$scratch/first.err")
echo "  $summary"
check "the summary counts the $(echo "$written" | grep -c .) files written" \
  "$([[ "$summary" == *"; $(echo "$written" | grep -c .) files written"* ]] && echo yes)"

# A file of the user's named as an output beside the art, with the folder command that writes
# beside the art, on a copy of its own.
cp -r "$scratch/art" "$scratch/beside"
(cd "$scratch/beside" && "$ansiflat" --pages --rip -- *.[Aa][Nn][Ss] 2>"$scratch/beside.err") || true
printf '\033[1;35mnotes of my own, named as flattened art' >"$scratch/beside/NOTES.FLAT.ANS"
notes=$(sha256sum <"$scratch/beside/NOTES.FLAT.ANS")
(cd "$scratch/beside" && "$ansiflat" --pages --rip -- *.[Aa][Nn][Ss] 2>"$scratch/notes.err") || true
check "NOTES.FLAT.ANS of the user's fails no input (failed: $(failed_in "$scratch/notes.err"), before: $(failed_in "$scratch/beside.err"))" \
  "$([ "$(failed_in "$scratch/notes.err")" = "$(failed_in "$scratch/beside.err")" ] && echo yes)"
check "NOTES.FLAT.ANS of the user's is left as it was, and converted" \
  "$([ "$(sha256sum <"$scratch/beside/NOTES.FLAT.ANS")" = "$notes" ] &&
    [ -f "$scratch/beside/NOTES.FLAT.ANS.RIP" ] && echo yes)"

# Art deleted and art renamed: the next run names their files, --prune removes them alone.
gone=${art[0]%%.*}
renamed=${art[1]%%.*}
rm "$scratch/art/${art[0]}"
mv "$scratch/art/${art[1]}" "$scratch/art/RENAMED_${art[1]}"
printf '!|1K|@0000drawn by hand|#' >"$scratch/rip/HAND.RIP"
theirs=$(cd "$scratch/rip" && find . -maxdepth 1 -type f \( -name "$gone.*" -o -name "${gone}_[0-9]*" \
  -o -name "$renamed.*" -o -name "${renamed}_[0-9]*" \) -printf '%P\n' | sort)
run_art 2>"$scratch/gone.err" || true
named=$(sed -n 's/^ansiflat: \.\.\/rip\/\([^:]*\): a file ansiflat wrote for art that is no longer there.*/\1/p' \
  "$scratch/gone.err" | sort)
check "the $(echo "$theirs" | grep -c .) files of the deleted and the renamed art are named" \
  "$([ -n "$theirs" ] && [ "$named" = "$theirs" ] && echo yes)"
before=$(sums "$scratch/rip")
run_art --prune 2>"$scratch/prune.err" || true
removed=$(comm -23 <(echo "$before" | cut -f1) <(sums "$scratch/rip" | cut -f1))
check "--prune removes those files and no other (HAND.RIP stays)" \
  "$([ "$removed" = "$theirs" ] && [ -f "$scratch/rip/HAND.RIP" ] && echo yes)"

# Ctrl-C during a run over edited art: every input with all of its files of one run.
before=$(sums "$scratch/rip")
for name in "$scratch"/art/*; do printf '\r\n\033[1;33medited' >>"$name"; done
cp -r "$scratch/art" "$scratch/fresh_art"
mkdir "$scratch/fresh_rip"
(cd "$scratch/fresh_art" && "$ansiflat" --pages --rip -d ../fresh_rip -- *.[Aa][Nn][Ss] 2>/dev/null) || true
after_fresh=$(sums "$scratch/fresh_rip")
(cd "$scratch/art" && exec "$ansiflat" --pages --rip -d ../rip -- *.[Aa][Nn][Ss] 2>/dev/null) &
child=$!
for _ in $(seq 2000); do
  [ -n "$(find "$scratch/rip" -newer "$scratch/fresh_rip" -type f -print -quit)" ] && break
  sleep 0.005
done
kill -INT "$child" 2>/dev/null || true
status=0
wait "$child" 2>/dev/null || status=$?
now=$(sums "$scratch/rip")
# Of each input (its stem), whether each of its files holds the last run's bytes or the new.
mixed=$(join -t $'\t' -a1 -e none -o auto <(echo "$now") <(echo "$before") |
  join -t $'\t' -a1 -e none -o auto - <(echo "$after_fresh") |
  awk -F'\t' '$1 != "HAND.RIP" {
    stem = $1; sub(/(_[0-9]+)?[.](FLAT[.]ANS|RIP)$/, "", stem)
    kind = ($2 == $4 && $2 != $3) ? "new" : ($2 == $3 && $2 != $4) ? "old" : "same"
    if (kind != "same") kinds[stem] = kinds[stem] kind " "
  } END { for (s in kinds) if (kinds[s] ~ /new/ && kinds[s] ~ /old/) print s }')
newer=$(comm -13 <(echo "$before") <(echo "$now") | grep -c . || true)
temporaries=$(find "$scratch/rip" -name '*.ansiflat-*' | wc -l)
# 130 is the status of a program that SIGINT ended: a run that ended first proves nothing.
check "after Ctrl-C (status $status, $newer files new, $temporaries temporary files) no input has files of both runs${mixed:+: $(echo $mixed)}" \
  "$([ "$status" = 130 ] && [ -z "$mixed" ] && [ "$temporaries" = 0 ] && echo yes)"

# -o FILE with --rip: the RIP file beside FILE.
mkdir -p "$scratch/named/in" "$scratch/named/out"
cp "$scratch/art/${art[2]}" "$scratch/named/in/ART.ANS"
(cd "$scratch/named" && "$ansiflat" --rip -o out/ART.FLAT.ANS in/ART.ANS 2>/dev/null) || true
check "--rip -o out/ART.FLAT.ANS in/ART.ANS writes out/ART.RIP, nothing in in/" \
  "$([ -f "$scratch/named/out/ART.RIP" ] && [ ! -e "$scratch/named/in/ART.RIP" ] && echo yes)"

echo "folder_trial: $failures failed checks"
[ "$failures" -eq 0 ]
