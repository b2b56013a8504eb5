#!/usr/bin/env bash
# Measures zux against the programs a user would reach for to interpret ANSI art (aha and
# ansifilter -H), and against `tr -d '\r'`, the floor of any one-pass byte filter, on the same
# inputs in the same run.
#
#   bench/run.sh [CORPUS_DIR]      (CORPUS_DIR defaults to ../shared/corpus beside the repo)
#
# It builds a Release zux in build-bench/, makes the inputs in build-bench/data/ and prints,
# for each input and tool: the median wall time of RUNS runs (default 5, after one warm-up),
# the input throughput, the output size and the peak resident memory. Every tool writes its
# output to a file in build-bench/data/, on the same disk; zux's banner goes to /dev/null.
#
# Inputs:
#   synthetic-8m  the first 8 MiB the art generator writes for seed 1 (shows that memory does
#                 not grow with the input)
#   synthetic     64 MiB from the same generator and seed
#   corpus        the corpus files, each cut at its first SUB (the end of the art), that zux
#                 converts on their own without an error, one after another, four times over
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
corpus=${1:-$root/../shared/corpus}
runs=${RUNS:-5}
build=$root/build-bench
data=$build/data

need_tools() {
  local missing=()
  command -v aha >/dev/null || missing+=(aha)
  command -v ansifilter >/dev/null || missing+=(ansifilter)
  command -v hyperfine >/dev/null || missing+=(hyperfine)
  command -v jq >/dev/null || missing+=(jq)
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

# The corpus stream: each file up to its first SUB, kept when zux converts it alone.
make_corpus_stream() {
  local parts=$data/parts kept=0 all=0 file
  rm -rf "$parts"
  mkdir -p "$parts"
  : >"$parts/once"
  for file in "$corpus"/*; do
    case $file in *.tsv) continue ;; esac
    all=$((all + 1))
    perl -0777 -pe 's/\x1a.*//s' "$file" >"$parts/piece.ans"
    if "$build/zux" "$parts/piece.ans" >/dev/null 2>&1; then
      cat "$parts/piece.ans" >>"$parts/once"
      kept=$((kept + 1))
    fi
  done
  cat "$parts/once" "$parts/once" "$parts/once" "$parts/once" >"$data/corpus.ans"
  rm -rf "$parts"
  echo "corpus: $kept of $all files kept, 4 times over"
}

make_inputs() {
  mkdir -p "$data"
  "$build/fuzz/zux_gen" art $((8 << 20)) 1 >"$data/synthetic-8m.ans"
  "$build/fuzz/zux_gen" art $((64 << 20)) 1 >"$data/synthetic.ans"
  make_corpus_stream
}

# The command line a tool runs on an input, writing its output into the data folder.
tool_command() {
  local tool=$1 input=$data/$2.ans out=$data/$2
  case $tool in
    zux) printf '%q %q >/dev/null' "$build/zux" "$input" ;;
    aha) printf 'aha <%q >%q' "$input" "$out.aha.html" ;;
    ansifilter) printf 'ansifilter -H <%q >%q' "$input" "$out.ansifilter.html" ;;
    tr) printf "tr -d '\\\\r' <%q >%q" "$input" "$out.tr.txt" ;;
  esac
}

tool_output() {
  case $1 in
    zux) echo "$data/$2.RIP" ;;
    aha) echo "$data/$2.aha.html" ;;
    ansifilter) echo "$data/$2.ansifilter.html" ;;
    tr) echo "$data/$2.tr.txt" ;;
  esac
}

median_seconds() {
  hyperfine --style none --runs "$runs" --warmup 1 --export-json "$data/timing.json" "$1" \
    >/dev/null
  jq '.results[0].median' "$data/timing.json"
}

# Runs a tool once on an input with its output in the data folder, under the command
# given as a prefix (none, or the memory measurement).
run_tool() {
  local tool=$1 input=$data/$2.ans out
  out=$(tool_output "$1" "$2")
  shift 2
  case $tool in
    zux) "$@" "$build/zux" "$input" >/dev/null ;;
    aha) "$@" aha <"$input" >"$out" ;;
    ansifilter) "$@" ansifilter -H <"$input" >"$out" ;;
    tr) "$@" tr -d '\r' <"$input" >"$out" ;;
  esac
}

peak_kib() {
  run_tool "$1" "$2" /usr/bin/time -f '%M' -o "$data/peak.txt"
  tail -n 1 "$data/peak.txt"
}

# Results, by "input tool": median seconds.
declare -A seconds

measure() {
  local input=$1 tool size command t out
  size=$(stat -c %s "$data/$input.ans")
  for tool in zux aha ansifilter tr; do
    command=$(tool_command "$tool" "$input")
    t=$(median_seconds "$command")
    seconds["$input $tool"]=$t
    out=$(stat -c %s "$(tool_output "$tool" "$input")")
    printf '%-13s %-11s %9.3f %9.1f %12d %9d\n' "$input" "$tool" "$t" \
      "$(ratio "$size" "$t * 1000000")" "$out" "$(peak_kib "$tool" "$input")"
  done
}

ratio() {
  awk "BEGIN { print ($1) / ($2) }"
}

print_ratios() {
  local input=$1 zux=${seconds["$1 zux"]}
  printf '%-13s zux/aha %6.1fx   zux/ansifilter %6.1fx   zux/tr wall %5.2f\n' "$input" \
    "$(ratio "${seconds["$input aha"]}" "$zux")" \
    "$(ratio "${seconds["$input ansifilter"]}" "$zux")" "$(ratio "$zux" "${seconds["$input tr"]}")"
}

main() {
  [ -d "$corpus" ] || { echo "bench: no corpus folder $corpus" >&2; exit 1; }
  need_tools
  build_tools
  make_inputs
  local input inputs=(synthetic-8m synthetic corpus)
  for input in "${inputs[@]}"; do
    "$build/zux" "$data/$input.ans" >/dev/null || { echo "bench: zux failed on $input" >&2; exit 1; }
    echo "$input: $(stat -c %s "$data/$input.ans") bytes"
  done
  echo "median of $runs runs; MB/s is input bytes (10^6) per second; outputs in $data"
  printf '%-13s %-11s %9s %9s %12s %9s\n' input tool seconds "MB/s" "out bytes" "peak KiB"
  for input in "${inputs[@]}"; do measure "$input"; done
  echo
  echo "throughput ratios (peer time / zux time) and zux wall time over the tr floor:"
  for input in "${inputs[@]}"; do print_ratios "$input"; done
}

main
