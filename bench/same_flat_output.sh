#!/usr/bin/env bash
# Checks that two ansiflat binaries behave the same: the same standard output, standard error,
# exit status and files written for every file given or found in the folders given, each
# flattened alone with no option, with --rip, with --pages and with both, and with the mouse
# fields of --menu, alone, with --pages and with --pages --menu-enter; then all of them in one
# run of each binary with --pages --rip and in one with --pages --menu, which add the summary
# line and what the run says of its menus. Use it before and
# after a change that must not alter ansiflat's outputs, with a copy of the binary from before.
#
#   bench/same_flat_output.sh OLD_ANSIFLAT NEW_ANSIFLAT FILE_OR_FOLDER...
set -euo pipefail
source "$(dirname "$0")/../tests/run_in.sh"
source "$(dirname "$0")/two_binaries.sh"

two_binaries "same_flat_output.sh OLD_ANSIFLAT NEW_ANSIFLAT FILE_OR_FOLDER..." "$@"

# The option sets every input is flattened with, each a list of words.
MODES=("" "--rip" "--pages" "--pages --rip" "--menu" "--pages --menu" "--pages --menu-enter")

# Runs one binary on a link to the input, so its files land in the scratch folder, and keeps
# what it printed and its exit status beside them.
flatten_in() {
  local ansiflat=$1 dir=$2 input=$3 mode=$4
  rm -f "$dir"/*
  ln -s "$input" "$dir/IN.ANS"
  # shellcheck disable=SC2086 # the mode is a list of words
  run_in "$dir" "$dir/run" "$ansiflat" $mode IN.ANS
  rm "$dir/IN.ANS"
}

checked=0
differ=0
for input in "${inputs[@]}"; do
  for mode in "${MODES[@]}"; do
    flatten_in "$old" "$work/old" "$input" "$mode"
    flatten_in "$new" "$work/new" "$input" "$mode"
    if ! diff -r "$work/old" "$work/new" >/dev/null; then
      echo "DIFFERS: $input (${mode:-no option})"
      differ=$((differ + 1))
    fi
    checked=$((checked + 1))
  done
done

# All the inputs in one run with the options given, as links numbered in input order.
one_run() {
  local ansiflat=$1 dir=$2 i=0
  shift 2
  rm -rf "${dir:?}"/*
  mkdir "$dir/art"
  for input in "${inputs[@]}"; do
    i=$((i + 1))
    ln -s "$input" "$dir/art/$(printf '%05d' "$i").ANS"
  done
  run_in "$dir/art" "$dir/run" "$ansiflat" "$@" -j 4 -- $(cd "$dir/art" && ls)
  find "$dir/art" -type l -delete
}
ONE_RUN_MODES=("--pages --rip" "--pages --menu")
for mode in "${ONE_RUN_MODES[@]}"; do
  # shellcheck disable=SC2086 # the mode is a list of words
  one_run "$old" "$work/old" $mode
  # shellcheck disable=SC2086
  one_run "$new" "$work/new" $mode
  if ! diff -r "$work/old" "$work/new" >/dev/null; then
    echo "DIFFERS: the run over all ${#inputs[@]} inputs at once ($mode)"
    differ=$((differ + 1))
  fi
  checked=$((checked + 1))
done

echo "$checked runs compared (${#inputs[@]} inputs, ${#MODES[@]} option sets each, and ${#ONE_RUN_MODES[@]} runs of all), $differ differ"
[ "$differ" -eq 0 ]
