#!/usr/bin/env bash
# Measures zux against programs a user would reach for to interpret ANSI text (aha, and
# ansi2txt of colorized-logs), and against `tr -d '\r'`, the floor of any one-pass byte
# filter, on the same inputs in the same run.
#
#   bench/run.sh [CORPUS_DIR]      (CORPUS_DIR defaults to $ZUX_CORPUS)
#
#   OLD_ZUX=PATH   also times another zux binary (a build from before a change) in the same run
#   RUNS=N         runs per timing (default 5, after one warm-up)
#   BIG_GIB=N      size of the large input for the peak-memory check (default 1; 0 skips it)
#
# It builds a Release zux in build-bench/, makes the inputs in build-bench/data/ and prints
# the build and the date, then for each input and tool: the median wall time, the input throughput, the output size and
# the peak resident memory. Every tool writes its output to a file in build-bench/data/, on
# the same disk; zux's banner goes to /dev/null. Then zux's instructions per input byte
# (callgrind), and its peak memory on a tiny and a huge input.
#
# Inputs:
#   synthetic-8m  the first 8 MiB the art generator writes for seed 1
#   synthetic     64 MiB from the same generator and seed
#   corpus        the corpus files, each cut at its first SUB (the end of the art), that zux
#                 converts on their own without an error, one after another, four times over
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/corpus.sh"
source "$root/bench/corpus_stream.sh"
source "$root/bench/stamp.sh"
corpus_dir bench "${1:-}"
runs=${RUNS:-5}
big_gib=${BIG_GIB:-1}
old_zux=${OLD_ZUX:-}
build=$root/build-bench
data=$build/data

need_tools() {
  local missing=()
  command -v aha >/dev/null || missing+=(aha)
  command -v ansi2txt >/dev/null || missing+=(colorized-logs)
  command -v hyperfine >/dev/null || missing+=(hyperfine)
  command -v jq >/dev/null || missing+=(jq)
  command -v valgrind >/dev/null || missing+=(valgrind)
  [ -x /usr/bin/time ] || missing+=(time)
  [ ${#missing[@]} -eq 0 ] && return
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      "${missing[@]}" >/dev/null
  else
    echo "bench: install the Debian packages: ${missing[*]}" >&2
    exit 1
  fi
}

build_tools() {
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF -DZUX_TOOLS=OFF \
    >/dev/null
  cmake --build "$build" -j"$(nproc)" --target zux zux_gen >/dev/null
}

# The corpus stream: the folder joined (corpus_stream.sh), four times over.
make_corpus_stream() {
  local kept
  kept=$(corpus_stream "$build/zux" "$corpus" "$data/corpus-once.ans")
  cat "$data/corpus-once.ans" "$data/corpus-once.ans" "$data/corpus-once.ans" \
    "$data/corpus-once.ans" >"$data/corpus.ans"
  echo "corpus: $kept, 4 times over"
}

make_inputs() {
  mkdir -p "$data"
  "$build/fuzz/zux_gen" art $((8 << 20)) 1 >"$data/synthetic-8m.ans"
  "$build/fuzz/zux_gen" art $((64 << 20)) 1 >"$data/synthetic.ans"
  make_corpus_stream
}

tools() {
  echo zux
  [ -n "$old_zux" ] && echo zux-old
  echo aha ansi2txt tr
}

tool_output() {
  case $1 in
    zux) echo "$data/$2.RIP" ;;
    zux-old) echo "$data/old/$2.RIP" ;;
    aha) echo "$data/$2.aha.html" ;;
    ansi2txt) echo "$data/$2.ansi2txt.txt" ;;
    tr) echo "$data/$2.tr.txt" ;;
  esac
}

# The command line a tool runs on an input, writing its output into the data folder. The old
# zux reads the input through a link in a folder of its own, so the two RIP files differ.
tool_command() {
  local tool=$1 input=$data/$2.ans out
  out=$(tool_output "$1" "$2")
  case $tool in
    zux) printf '%q %q >/dev/null' "$build/zux" "$input" ;;
    zux-old) printf '%q %q >/dev/null' "$old_zux" "$data/old/$2.ans" ;;
    aha) printf 'aha <%q >%q' "$input" "$out" ;;
    ansi2txt) printf 'ansi2txt <%q >%q' "$input" "$out" ;;
    tr) printf "tr -d '\\\\r' <%q >%q" "$input" "$out" ;;
  esac
}

median_seconds() {
  hyperfine --style none --runs "$runs" --warmup 1 --export-json "$data/timing.json" "$1" \
    >/dev/null 2>>"$data/hyperfine.log"
  jq '.results[0].median' "$data/timing.json"
}

peak_kib() {
  /usr/bin/time -f '%M' -o "$data/peak.txt" bash -c "$1"
  tail -n 1 "$data/peak.txt"
}

# Results, by "input tool": median seconds.
declare -A seconds

measure() {
  local input=$1 tool size command t out
  size=$(stat -c %s "$data/$input.ans")
  for tool in $(tools); do
    command=$(tool_command "$tool" "$input")
    t=$(median_seconds "$command")
    seconds["$input $tool"]=$t
    out=$(stat -c %s "$(tool_output "$tool" "$input")")
    printf '%-13s %-9s %9.3f %9.1f %12d %9d\n' "$input" "$tool" "$t" \
      "$(ratio "$size" "$t * 1000000")" "$out" "$(peak_kib "exec $command")"
  done
}

ratio() {
  awk "BEGIN { print ($1) / ($2) }"
}

print_ratios() {
  local input=$1 zux=${seconds["$1 zux"]} tool
  printf '%-13s' "$input"
  for tool in $(tools); do
    [ "$tool" = zux ] && continue
    printf '  zux/%s %5.2f' "$tool" "$(ratio "$zux" "${seconds["$input $tool"]}")"
  done
  echo
}

# Instructions that zux executes per input byte, counted by callgrind.
instructions_per_byte() {
  local input=$data/$1.ans out=$data/callgrind.out
  valgrind --tool=callgrind --callgrind-out-file="$out" "$build/zux" "$input" >/dev/null 2>&1
  awk -v size="$(stat -c %s "$input")" '/^(summary|totals):/ { n = $2 } END {
    printf "%.1f", n / size }' "$out"
}

# The same generator for a tiny and a huge input: the peak memory must not grow.
memory_flat() {
  local small=$data/tiny.ans large=$data/huge.ans
  "$build/fuzz/zux_gen" art 1024 1 >"$small"
  "$build/fuzz/zux_gen" art $((big_gib << 30)) 1 >"$large"
  printf 'zux peak memory: %d KiB for 1 KiB, %d KiB for %d GiB\n' \
    "$(peak_kib "$(printf '%q %q >/dev/null' "$build/zux" "$small")")" \
    "$(peak_kib "$(printf '%q %q >/dev/null' "$build/zux" "$large")")" "$big_gib"
  rm -f "$large" "$data/huge.RIP"
}

main() {
  [ -z "$old_zux" ] || old_zux=$(realpath "$old_zux")
  need_tools
  build_tools
  bench_stamp "$build"
  make_inputs
  local input inputs=(synthetic-8m synthetic corpus)
  mkdir -p "$data/old"
  for input in "${inputs[@]}"; do
    "$build/zux" "$data/$input.ans" >/dev/null || { echo "bench: zux failed on $input" >&2; exit 1; }
    ln -sf "$data/$input.ans" "$data/old/$input.ans"
    echo "$input: $(stat -c %s "$data/$input.ans") bytes"
  done
  echo "median of $runs runs; MB/s is input bytes (10^6) per second; outputs in $data"
  printf '%-13s %-9s %9s %9s %12s %9s\n' input tool seconds "MB/s" "out bytes" "peak KiB"
  for input in "${inputs[@]}"; do measure "$input"; done
  echo
  echo "zux wall time over each other tool's, same run (below 1 is faster than it):"
  for input in "${inputs[@]}"; do print_ratios "$input"; done
  echo
  echo "zux instructions per input byte (callgrind): synthetic-8m $(instructions_per_byte \
    synthetic-8m), corpus stream (once) $(instructions_per_byte corpus-once)"
  [ "$big_gib" -gt 0 ] && memory_flat
  return 0
}

main
