#!/usr/bin/env bash
# ansiflat run again and again on one folder of art, as a board's art folder lives. The
# README's folder commands, beside the art and with -d rip, each without and with --pages,
# are run three times each on a copy of the art. Before the second run one art file is edited,
# the one with the most pages is cut to a third, one is renamed, and a RIP file drawn by hand
# (MENU.RIP, which no art names) and the user's own MINE.FLAT.ANS are added; before the third,
# another art file is edited and a RIP file drawn by hand takes the place of one art's RIP file,
# and the run takes --prune. The output folder rip is not made beforehand: -d makes it.
#
# Before every run a dry run (-n) prints its plan and must write nothing. After every run: the
# files written and removed are exactly those the plan named; the files are exactly those of a
# fresh run on the same art in an empty folder (so every art file is converted and no page of
# art that is gone is left), but for the files of the renamed art, which the second run names
# and keeps and the third removes; the only files that fail are those that fail in a fresh run
# of the art as given and the ones the user's files stand in the way of (MINE.FLAT.ANS is art,
# not in the way); no file ansiflat did not write has changed; every output whose bytes stayed
# has kept its time stamp; the summary counts the files written and the files with notes as
# they are; and no temporary file is left. Last, -o FILE with --rip puts the RIP file beside
# FILE. Prints the figures of each run with the build and the date; status 0 when every check
# held.
#
#   bench/rerun.sh [--ansiflat PROGRAM] FOLDER
#
# FOLDER is only read: its art files (*.ans in any case) are copied into a scratch folder,
# which is removed at the end. PROGRAM defaults to build/ansiflat/ansiflat.
set -euo pipefail
export LC_ALL=C

root=$(cd "$(dirname "$0")/.." && pwd)
ansiflat=$root/build/ansiflat/ansiflat
if [ "${1:-}" = --ansiflat ]; then
  ansiflat=$(realpath "$2")
  shift 2
fi
[ $# -eq 1 ] && [ -d "$1" ] || { echo "usage: rerun.sh [--ansiflat PROGRAM] FOLDER" >&2; exit 2; }
[ -x "$ansiflat" ] || { echo "rerun: no program $ansiflat: build it first" >&2; exit 2; }
folder=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mapfile -t art < <(find "$folder" -maxdepth 1 -type f -iname '*.ans' -printf '%f\n' | sort)
[ "${#art[@]}" -ge 4 ] || { echo "rerun: $folder has fewer than 4 art files" >&2; exit 2; }
# The art with the most pages, which is cut to a third: found by a run with --pages.
mkdir "$scratch/probe"
(cd "$folder" && "$ansiflat" --pages -d "$scratch/probe" -- "${art[@]}" 2>/dev/null || true)
tallest_stem=$(find "$scratch/probe" -name '*_[0-9]*.FLAT.ANS' -printf '%f\n' |
  sed 's/_[0-9]*\.FLAT\.ANS$//' | sort | uniq -c | sort -k1,1nr -k2 | awk 'NR == 1 { print $2 }')
[ -n "$tallest_stem" ] || { echo "rerun: no art of $folder has more than one page" >&2; exit 2; }
for name in "${art[@]}"; do [ "${name%%.*}" = "$tallest_stem" ] && tallest=$name && break; done
# The two art files edited, and the one whose RIP file a RIP file drawn by hand replaces
# before the third run: the first three that are not the tallest.
others=()
for name in "${art[@]}"; do [ "$name" = "$tallest" ] || others+=("$name"); done
edited=("${others[0]}" "${others[1]}")
displaced=${others[2]}
stem=${displaced%%.*}

HAND_MADE=$'!|1K|c0F|@0000a menu drawn by hand|#\r\n'
failures=0
baseline=0  # the files that fail in a fresh run of the art as given (names that clash)

# The art renamed before the second run: a copy of the first art file, under this name first.
RENAMED_FROM=FORMER.ANS
RENAMED_TO=LATER.ANS

# The README's folder command of a way of running, in the art folder; more options after.
folder_command() {
  local pages=$1 out=$2
  shift 2
  local options=(--rip)
  [ "$pages" = pages ] && options=(--pages --rip)
  [ "$out" = rip ] && options+=(-d rip)
  "$ansiflat" "${options[@]}" "$@" -- *.[Aa][Nn][Ss]
}

# The art files of the work folder now, one a line.
art_now() {
  cat "$scratch/art_files"
}

# Every file below the folder by its path there, with its time stamp and its bytes' sum.
snapshot() {
  (cd "$1" && join -t $'\t' <(find . -type f -printf '%P\t%T@\n' | sort) \
    <(find . -type f -printf '%P\0' | xargs -0 -r sha256sum | sed 's/^\([0-9a-f]*\)  \(.*\)$/\2\t\1/' |
      sort))
}

# The lines of a snapshot whose file is (keep=1) or is not (keep=0) a flattened file or a page's
# RIP file of the art of stem `refused` ("" for none): the files its earlier run left.
refused_lines() {
  refused=$1 keep=$2 awk -F'\t' '{
    name = $1; sub(/.*\//, "", name); stem = ENVIRON["refused"]
    rest = substr(name, length(stem) + 1)
    ours = stem != "" && substr(name, 1, length(stem)) == stem &&
      rest ~ /^((_[0-9]+)?[.]FLAT[.]ANS|_[0-9]+[.]RIP)$/
    if (ours == (ENVIRON["keep"] == 1)) print
  }'
}

# The files of the user: the art, and the files drawn by hand, by path and sum.
user_sums() {
  local drawn
  mapfile -t drawn <"$scratch/user_files"
  local current
  mapfile -t current <"$scratch/art_files"
  (cd "$1" && sha256sum -- "${current[@]}" "${drawn[@]}" | sort)
}

check() {
  local what=$1 ok=$2
  if [ "$ok" != yes ]; then
    echo "  FAILED: $what"
    failures=$((failures + 1))
  fi
}

# Between runs: the edits a sysop makes to the art folder. The files drawn by hand are listed
# in user_files, by their paths in the art folder.
change_art() {
  local work=$1 out=$2 run=$3
  local rip=""
  [ "$out" = rip ] && rip=rip/
  if [ "$run" = 2 ]; then
    printf '\r\n\033[1;31medited before run 2' >>"$work/${edited[0]}"
    head -c $(($(stat -c %s "$work/$tallest") / 3)) "$work/$tallest" >"$scratch/cut"
    mv "$scratch/cut" "$work/$tallest"
    mkdir -p "$work/${rip:-.}"
    printf '%s' "$HAND_MADE" >"$work/${rip}MENU.RIP"
    printf '\033[1;35mmy own art, named as flattened art' >"$work/MINE.FLAT.ANS"
    printf '%s\n' "${rip}MENU.RIP" MINE.FLAT.ANS >>"$scratch/user_files"
    mv "$work/$RENAMED_FROM" "$work/$RENAMED_TO"
    sed -i "s/^$RENAMED_FROM\$/$RENAMED_TO/" "$scratch/art_files"
  fi
  if [ "$run" = 3 ]; then
    printf '\r\n\033[1;32medited before run 3' >>"$work/${edited[1]}"
    printf '%s' "$HAND_MADE" >"$work/${rip}$stem.RIP"
    printf '%s\n' "${rip}$stem.RIP" >>"$scratch/user_files"
  fi
}

# The files a run may fail: those whose outputs the user's own files stand in the way of.
expected_failures() {
  local run=$1
  [ "$run" -ge 3 ] && echo 1 || echo 0
}

# The options of run `run`: the third prunes the files of the renamed art.
run_options() {
  [ "$1" = 3 ] && echo --prune || true
}

# In run 2, when they are kept, the lines of a snapshot but those of the files of the renamed
# art; in the other runs all of them.
kept_apart() {
  if [ "$1" = 2 ]; then without_renamed; else cat; fi
}

# The lines of a snapshot but those of the files of the art renamed (by its former stem).
without_renamed() {
  stem=${RENAMED_FROM%%.*} awk -F'\t' '{
    name = $1; sub(/.*\//, "", name); stem = ENVIRON["stem"]
    rest = substr(name, length(stem) + 1)
    if (!(substr(name, 1, length(stem)) == stem && rest ~ /^(_[0-9]+)?[.](FLAT[.]ANS|RIP)$/)) print
  }'
}

# The files a dry run names for `verb`, by their paths in the folder, sorted.
planned() {
  local verb=$1 file=$2
  sed -n "s/^$verb \([^:]*\).*/\1/p" "$file" | sort
}

# The inputs that printed a line about their art: the lines but the summary, the removals, the
# files of art no longer there, and the refusals, by the input they name.
noted_inputs() {
  local failed
  failed=$(grep 'nothing of ' "$1" | sed -n 's/^ansiflat: \([^:]*\): .*/\1/p' | sort -u)
  grep -v -e '^ansiflat: [0-9]* files: ' -e ': removed ' -e '^ansiflat: removed ' \
    -e 'no longer there' -e 'nothing of ' "$1" | sed -n 's/^ansiflat: \([^:]*\): .*/\1/p' |
    sort -u | comm -23 - <(echo "$failed") | grep -c . || true
}

# A fresh run on the same user files in an empty folder, laid out the same way.
fresh_run() {
  local work=$1 pages=$2 out=$3
  local drawn
  mapfile -t drawn <"$scratch/user_files"
  rm -rf "$scratch/fresh" && mkdir "$scratch/fresh"
  local current
  mapfile -t current <"$scratch/art_files"
  (cd "$work" && cp --parents -- "${current[@]}" "${drawn[@]}" "$scratch/fresh/")
  (cd "$scratch/fresh" && folder_command "$pages" "$out" 2>"$scratch/fresh.err" || true)
}

summary_of() {
  grep -E '^ansiflat: [0-9]+ files: ' "$1" | tail -1 || true
}

failed_in() {
  echo "$1" | sed -n 's/.* \([0-9]*\) failed.*/\1/p'
}

# One run and its checks; prints its figures.
run_once() {
  local work=$1 pages=$2 out=$3 run=$4
  [ "$run" -gt 1 ] && change_art "$work" "$out" "$run"
  local before users_before start status=0 seconds options
  options=$(run_options "$run")
  before=$(snapshot "$work")
  users_before=$(user_sums "$work")
  # shellcheck disable=SC2086 # the options are a list of words
  (cd "$work" && folder_command "$pages" "$out" -n $options >"$scratch/plan.txt" 2>/dev/null) || true
  check "the dry run changed files" "$([ "$before" = "$(snapshot "$work")" ] && echo yes)"
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  (cd "$work" && folder_command "$pages" "$out" $options 2>"$scratch/run.err") || status=$?
  local elapsed=$(($(date +%s%N) - start))
  seconds=$((elapsed / 1000000000)).$(printf '%02d' $((elapsed / 10000000 % 100)))
  local after
  after=$(snapshot "$work")
  fresh_run "$work" "$pages" "$out"

  local summary failed fresh_failed expected
  summary=$(summary_of "$scratch/run.err")
  failed=$(failed_in "$summary")
  fresh_failed=$(failed_in "$(summary_of "$scratch/fresh.err")")
  [ "$run" = 1 ] && baseline=$fresh_failed
  expected=$((baseline + $(expected_failures "$run")))
  # Outputs kept: the same path, sum and time stamp before and after.
  local kept same_bytes restamped temporaries
  kept=$(comm -12 <(echo "$before") <(echo "$after") | wc -l)
  same_bytes=$(join -t $'\t' <(echo "$before" | awk -F'\t' '{print $1"\t"$3"\t"$2}' | sort) \
    <(echo "$after" | awk -F'\t' '{print $1"\t"$3"\t"$2}' | sort) | awk -F'\t' '$2 == $4 && $3 != $5' | wc -l)
  restamped=$(comm -13 <(echo "$before") <(echo "$after") | wc -l)
  temporaries=$(find "$work" -name '*.ansiflat-*' | wc -l)

  printf '%-7s %-8s run %d: %6s s, status %d; %s\n' "$out" "${pages/none/}" "$run" "$seconds" \
    "$status" "${summary#ansiflat: }"
  printf '    files new or rewritten %d, files as they were (art included) %d, temporary files %d\n' \
    "$restamped" "$kept" "$temporaries"
  check "the files failed ($failed) are those of a fresh run ($fresh_failed)" \
    "$([ "$failed" = "$fresh_failed" ] && echo yes)"
  check "the files failed ($failed) are those that fail in a fresh run of the art as given ($baseline) and those the user's files stand in the way of" \
    "$([ "$failed" = "$expected" ] && echo yes)"
  # The art refused for the RIP file drawn by hand keeps the files of its earlier run.
  local refused=""
  [ "$run" = 3 ] && refused=$stem
  check "the refused art's earlier files changed" "$([ -z "$(comm -23 \
    <(echo "$before" | refused_lines "$refused" 1) <(echo "$after" | refused_lines "$refused" 1))" ] &&
    echo yes)"
  check "the files differ from a fresh run's" "$(diff \
    <(echo "$after" | refused_lines "$refused" 0 | kept_apart "$run" | cut -f1,3) \
    <(snapshot "$scratch/fresh" | refused_lines "$refused" 0 | cut -f1,3) >/dev/null && echo yes)"
  check "the messages differ from a fresh run's" \
    "$(diff <(grep -v -e '^ansiflat: [0-9]* files: ' -e ': removed ' -e '^ansiflat: removed ' \
      -e 'no longer there' "$scratch/run.err") \
      <(grep -v '^ansiflat: [0-9]* files: ' "$scratch/fresh.err") >/dev/null && echo yes)"
  # The renamed art's files: named and kept in the second run, removed in the third.
  local former former_after
  former=$(echo "$before" | without_renamed | comm -13 - <(echo "$before") | cut -f1)
  former_after=$(echo "$after" | without_renamed | comm -13 - <(echo "$after") | cut -f1)
  local named_former
  named_former=$(grep -c 'for art that is no longer there' "$scratch/run.err" || true)
  check "the $(echo "$former" | grep -c . || true) files of the renamed art were not all named ($named_former)" \
    "$([ "$run" = 1 ] || [ "$named_former" = "$(echo "$former" | grep -c .)" ] && echo yes)"
  check "the files of the renamed art were not kept in run 2 and removed in run 3" "$(
    { [ "$run" != 2 ] || { [ -n "$former" ] && [ "$former_after" = "$former" ]; }; } &&
      { [ "$run" != 3 ] || { [ -n "$former" ] && [ -z "$former_after" ]; }; } && echo yes)"
  # The plan of the dry run: the very files written and removed.
  local written removed
  written=$(comm -13 <(echo "$before") <(echo "$after") | cut -f1 | sort)
  removed=$(comm -23 <(echo "$before" | cut -f1 | sort) <(echo "$after" | cut -f1 | sort))
  check "the files written are not those the dry run named" \
    "$([ "$written" = "$(planned write "$scratch/plan.txt")" ] && echo yes)"
  check "the files removed are not those the dry run named" \
    "$([ "$removed" = "$(planned remove "$scratch/plan.txt")" ] && echo yes)"
  # The summary's counts: the files written, and the inputs that printed a line.
  check "the summary's files written differ from the $(echo "$written" | grep -c .) written" \
    "$([[ "$summary" == *"; $(echo "$written" | grep -c .) file"*" written"* ]] && echo yes)"
  check "the summary's files with notes differ from the $(noted_inputs "$scratch/run.err") that printed lines" \
    "$([[ "$summary" == *"($(noted_inputs "$scratch/run.err") with notes)"* ]] && echo yes)"
  check "a file of the user changed" "$([ "$users_before" = "$(user_sums "$work")" ] && echo yes)"
  check "$same_bytes files with the same bytes got a new time stamp" \
    "$([ "$same_bytes" = 0 ] && echo yes)"
  check "no page was removed after the art of the most pages was cut" "$([ "$pages" != pages ] ||
    [ "$run" != 2 ] || [[ "$summary" == *" removed"* ]] && echo yes)"
  check "$temporaries temporary files are left" "$([ "$temporaries" = 0 ] && echo yes)"
  check "the status is $status" "$([ $((expected > 0 ? 1 : 0)) = "$status" ] && echo yes)"
}

echo "rerun.sh: $("$ansiflat" --version), $(date -u '+%Y-%m-%d %H:%M UTC'), ${#art[@]} art files of $folder"
echo "  edited: ${edited[*]}; cut to a third: $tallest; its RIP file drawn by hand: $displaced"
for out in beside rip; do
  for pages in none pages; do
    work=$scratch/work
    rm -rf "$work" && mkdir "$work"
    (cd "$folder" && cp -- "${art[@]}" "$work/")
    cp "$work/${edited[0]}" "$work/$RENAMED_FROM"
    printf '%s\n' "${art[@]}" "$RENAMED_FROM" >"$scratch/art_files"
    : >"$scratch/user_files"
    for run in 1 2 3; do run_once "$work" "$pages" "$out" "$run"; done
  done
done
# -o FILE with --rip: the RIP file goes beside FILE, from a file as from a pipe.
mkdir -p "$scratch/named/in" "$scratch/named/out"
cp "$folder/${edited[0]}" "$scratch/named/in/ART.ANS"
(cd "$scratch/named" && "$ansiflat" --rip -o out/ART.FLAT.ANS in/ART.ANS 2>/dev/null) || true
check "--rip -o out/ART.FLAT.ANS in/ART.ANS did not write out/ART.RIP alone" \
  "$([ -f "$scratch/named/out/ART.RIP" ] && [ ! -e "$scratch/named/in/ART.RIP" ] && echo yes)"
(cd "$scratch/named" && "$ansiflat" --rip -o out/PIPED.FLAT.ANS - <in/ART.ANS 2>/dev/null) || true
check "--rip -o out/PIPED.FLAT.ANS - did not write out/PIPED.RIP alone" \
  "$([ -f "$scratch/named/out/PIPED.RIP" ] && [ ! -e "$scratch/named/PIPED.RIP" ] && echo yes)"
echo "  -o FILE: $(cd "$scratch/named" && find . -type f | sort | tr '\n' ' ')"
echo "rerun.sh: $failures failed checks"
[ "$failures" -eq 0 ]
