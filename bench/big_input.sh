#!/usr/bin/env bash
# Times zux on one large input beside `ansi2txt` (colorized-logs), a C filter that only strips
# the escapes, and `tr -d '\r'`, the floor of any one-pass byte filter, running the tools in
# turn in every round so that a change in the machine's load falls on all of them alike.
#
#   bench/big_input.sh INPUT [MIB]
#
# INPUT is an ANSI file; or a folder of art, joined into one input as corpus_stream.sh joins
# it; or a program that writes synthetic art when run as `INPUT MIB FILE`, such as a
# generator script, which then makes MIB mebibytes (default 64).
#
#   RUNS=N         rounds (default 5, after one warm-up round)
#   OLD_ZUX=PATH   also times another zux binary (a build from before a change), in turn
#   COUNT_MIB=N    mebibytes that callgrind counts instructions on (default 8; 0 skips)
#
# It builds a Release zux in build-bench/ and prints the build and the date (stamp.sh), the
# machine's load before and after, and for each tool the median and the fastest wall time,
# the input throughput and the size of its output, zux's median over each other tool's, the
# peak resident memory of the zux binaries on the input (one more run each), and their
# instructions per input byte on the first COUNT_MIB mebibytes.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/release_build.sh"
source "$root/bench/corpus_stream.sh"
source "$root/bench/stamp.sh"
[ $# -ge 1 ] || { echo "usage: big_input.sh INPUT [MIB]" >&2; exit 2; }
source_input=$1
mib=${2:-64}
runs=${RUNS:-5}
count_mib=${COUNT_MIB:-8}
old_zux=${OLD_ZUX:+$(realpath "$OLD_ZUX")}
build=$root/build-bench
data=$build/big
zux=$build/zux

need_tools() {
  local tool
  for tool in ansi2txt tr valgrind; do
    command -v "$tool" >/dev/null || {
      echo "bench: $tool is missing (Debian packages colorized-logs, coreutils, valgrind)" >&2
      exit 1
    }
  done
  [ -x /usr/bin/time ] || { echo "bench: /usr/bin/time is missing (Debian package time)" >&2; exit 1; }
}

# The input, as IN.ANS in the data folder, with a link in old/ for the older binary.
make_input() {
  rm -rf "$data"
  mkdir -p "$data/old"
  if [ -d "$source_input" ]; then
    echo "input: $source_input joined, $(corpus_stream "$zux" "$source_input" "$data/IN.ANS")"
  elif [ -f "$source_input" ] && [ -x "$source_input" ]; then
    "$source_input" "$mib" "$data/IN.ANS"
    echo "input: $source_input $mib"
  elif [ -f "$source_input" ]; then
    cp "$source_input" "$data/IN.ANS"
    echo "input: $source_input"
  else
    echo "bench: no input $source_input" >&2
    exit 1
  fi
  ln -s "$data/IN.ANS" "$data/old/IN.ANS"
}

tools() {
  echo zux
  [ -n "$old_zux" ] && echo zux-old
  echo ansi2txt tr
}

# Runs a tool once on the input; its output goes to a file in the data folder.
run_tool() {
  case $1 in
    zux) (cd "$data" && "$zux" IN.ANS >/dev/null) ;;
    zux-old) (cd "$data/old" && "$old_zux" IN.ANS >/dev/null) ;;
    ansi2txt) ansi2txt <"$data/IN.ANS" >"$data/IN.txt" ;;
    tr) tr -d '\r' <"$data/IN.ANS" >"$data/IN.tr" ;;
  esac
}

tool_output() {
  case $1 in
    zux) echo "$data/IN.RIP" ;;
    zux-old) echo "$data/old/IN.RIP" ;;
    ansi2txt) echo "$data/IN.txt" ;;
    tr) echo "$data/IN.tr" ;;
  esac
}

# Wall seconds of each run, by tool: one line of numbers per tool.
declare -A times

time_rounds() {
  local round tool start
  for tool in $(tools); do run_tool "$tool"; done  # the warm-up round
  for ((round = 0; round < runs; round++)); do
    for tool in $(tools); do
      start=$EPOCHREALTIME
      run_tool "$tool"
      times[$tool]+="$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }') "
    done
  done
}

median() {
  tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END {
    print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

fastest() {
  tr ' ' '\n' <<<"$1" | grep . | sort -g | head -n 1
}

print_times() {
  local size tool med
  size=$(stat -c %s "$data/IN.ANS")
  printf '%-9s %9s %9s %9s %12s\n' tool median fastest "MB/s" "out bytes"
  for tool in $(tools); do
    med=$(median "${times[$tool]}")
    printf '%-9s %9.3f %9.3f %9.1f %12d\n' "$tool" "$med" "$(fastest "${times[$tool]}")" \
      "$(awk -v s="$size" -v t="$med" 'BEGIN { print s / t / 1e6 }')" \
      "$(stat -c %s "$(tool_output "$tool")")"
  done
  local zux_median
  zux_median=$(median "${times[zux]}")
  printf 'zux median over'
  for tool in $(tools); do
    [ "$tool" = zux ] && continue
    printf '  %s %.2f' "$tool" \
      "$(awk -v a="$zux_median" -v b="$(median "${times[$tool]}")" 'BEGIN { print a / b }')"
  done
  echo
}

# Peak resident memory in KiB of a zux binary run on the IN.ANS of a folder.
peak_kib() {
  (cd "$1" && /usr/bin/time -f %M -o "$data/peak.txt" "$2" IN.ANS >/dev/null)
  tail -n 1 "$data/peak.txt"
}

print_peaks() {
  printf 'peak resident memory: zux %s KiB' "$(peak_kib "$data" "$zux")"
  [ -z "$old_zux" ] || printf ', zux-old %s KiB' "$(peak_kib "$data/old" "$old_zux")"
  echo
}

# Instructions per input byte of a zux binary on the first COUNT_MIB mebibytes.
instructions_per_byte() {
  local binary=$1 piece=$data/count/IN.ANS out=$data/count/callgrind.out
  valgrind --tool=callgrind --callgrind-out-file="$out" "$binary" "$piece" >/dev/null 2>&1
  awk -v size="$(stat -c %s "$piece")" '/^(summary|totals):/ { n = $2 } END {
    printf "%.1f", n / size }' "$out"
}

count_instructions() {
  mkdir -p "$data/count"
  head -c $((count_mib << 20)) "$data/IN.ANS" >"$data/count/IN.ANS"
  printf 'instructions per input byte (callgrind, first %d MiB): zux %s' "$count_mib" \
    "$(instructions_per_byte "$zux")"
  [ -z "$old_zux" ] || printf ', zux-old %s' "$(instructions_per_byte "$old_zux")"
  echo
  rm -rf "$data/count"
}

main() {
  need_tools
  release_build "$build" OFF zux
  bench_stamp "$build"
  echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  make_input
  echo "$(stat -c %s "$data/IN.ANS") bytes; median and fastest of $runs rounds, tools in turn"
  time_rounds
  print_times
  echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
  print_peaks
  [ "$count_mib" -eq 0 ] || count_instructions
}

main
