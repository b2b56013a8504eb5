#!/usr/bin/env bash
# Checks that two zux binaries write the same bytes: the same standard output, exit status
# and RIP file for every file given or found in the folders given. Use it before and after
# a change that must not alter the output, with a copy of the binary from before it.
#
#   bench/same_output.sh OLD_ZUX NEW_ZUX FILE_OR_FOLDER...
set -euo pipefail
source "$(dirname "$0")/../tests/run_in.sh"
source "$(dirname "$0")/two_binaries.sh"

two_binaries "same_output.sh OLD_ZUX NEW_ZUX FILE_OR_FOLDER..." "$@"

# Runs one binary on a link to the input, so its RIP file lands in the scratch folder, and
# keeps what it printed and its exit status beside it.
convert_in() {
  local zux=$1 dir=$2 input=$3
  rm -f "$dir"/*
  ln -s "$input" "$dir/IN.ANS"
  run_in "$dir" "$dir/run" "$zux" IN.ANS
  rm "$dir/IN.ANS"
}

checked=0
differ=0
for input in "${inputs[@]}"; do
  convert_in "$old" "$work/old" "$input"
  convert_in "$new" "$work/new" "$input"
  if ! diff -r "$work/old" "$work/new" >/dev/null; then
    echo "DIFFERS: $input"
    differ=$((differ + 1))
  fi
  checked=$((checked + 1))
done

echo "$checked inputs compared, $differ differ"
[ "$differ" -eq 0 ]
