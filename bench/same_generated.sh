#!/usr/bin/env bash
# Checks that two zux binaries write the same bytes on generated inputs: COUNT inputs
# (default 20000) of every kind zux_gen makes (art, segments, random, long, escapes), of sizes
# from a few bytes to past the 64 KiB block edge and on to 1 MiB, each with its own seed. The
# inputs are written to a temporary folder, compared by same_output.sh and removed.
#
#   bench/same_generated.sh OLD_ZUX NEW_ZUX ZUX_GEN [COUNT]
set -euo pipefail

[ $# -ge 3 ] || { echo "usage: same_generated.sh OLD_ZUX NEW_ZUX ZUX_GEN [COUNT]" >&2; exit 2; }
old=$1
new=$2
gen=$3
count=${4:-20000}
kinds=(art segments random long escapes)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The size of input i: mostly short, as art files are, with every tenth long enough to cross
# a block edge, and every hundredth near a megabyte.
size_of() {
  local i=$1
  if [ $((i % 100)) -eq 0 ]; then
    echo $(((1 << 20) - i % 4096))
  elif [ $((i % 10)) -eq 0 ]; then
    echo $(((1 << 16) - 512 + (i * 7919) % 131072))
  else
    echo $((1 + (i * 7919) % 20000))
  fi
}

for ((i = 0; i < count; i++)); do
  kind=${kinds[$((i % ${#kinds[@]}))]}
  "$gen" "$kind" "$(size_of "$i")" "$i" >"$work/$kind-$i.ans"
done
"$(dirname "$0")/same_output.sh" "$old" "$new" "$work"
