#!/usr/bin/env bash
# Measures ansiflat against zux on the same synthetic art: ansiflat must flatten it in at
# most twice the time zux takes to convert it.
#
#   bench/flat_speed.sh [MIB]      (MIB defaults to 64)
#
# Builds Release zux, ansiflat and the art generator in build-flat-bench/, writes MIB MiB of
# the generator's art (seed 1) and prints the build and the date, the median wall time of RUNS
# runs of each (default 5, after one warm-up) and their ratio. Both write their output into
# build-flat-bench/data/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
mib=${1:-64}
runs=${RUNS:-5}
build=$root/build-flat-bench
data=$build/data
source "$root/bench/release_build.sh"
source "$root/bench/stamp.sh"

release_build "$build" OFF zux ansiflat zux_gen
mkdir -p "$data"
art=$data/SYNTH.ANS
"$build/fuzz/zux_gen" art $((mib << 20)) 1 >"$art"

# The median of RUNS wall times of a command, in seconds.
median_time() {
  "$@" >/dev/null 2>&1
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f\n", t[int((NR + 1) / 2)] / 1e9 }'
}

zux_time=$(cd "$data" && median_time "$build/zux" SYNTH.ANS)
flat_time=$(median_time "$build/ansiflat/ansiflat" -o "$data/SYNTH.FLAT.ANS" "$art")
ratio=$(awk -v f="$flat_time" -v z="$zux_time" 'BEGIN { printf "%.2f", f / z }')
bench_stamp "$build"
echo "input: $mib MiB of synthetic art, $runs runs each"
echo "zux      $zux_time s"
echo "ansiflat $flat_time s"
echo "ratio    $ratio (ansiflat / zux)"
if awk -v r="$ratio" 'BEGIN { exit !(r <= 2) }'; then
  echo "PASS: ansiflat takes at most twice zux's time"
else
  echo "FAIL: ansiflat takes more than twice zux's time"
  exit 1
fi
