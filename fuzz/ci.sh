#!/usr/bin/env bash
# CI's robustness steps: the whole test suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, a bounded fuzz run, then the stress run.
#
#   ci.sh CORPUS_DIR [FUZZ_SECONDS]
#
# Fails on any test failure, any fuzzer finding (the input is kept in
# build-sanitize/fuzz-findings/) and any FAIL of the stress run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/builds.sh"

[ $# -ge 1 ] && [ -d "$1" ] || { echo "usage: ci.sh CORPUS_DIR [FUZZ_SECONDS]"; exit 2; }
corpus=$(cd "$1" && pwd)
seconds=${2:-120}
build=$repo_root/build-sanitize

echo "== test suite under ASan and UBSan"
sanitize_build "$build"
ctest --test-dir "$build" --output-on-failure -j"$jobs"

echo "== fuzzing for $seconds s"
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
cp "$here"/seeds/* "$seeds/"
for input in "$repo_root"/tests/golden/cases/*/in/*; do
  [ -f "$input" ] && cp "$input" "$seeds/golden-$(basename "$(dirname "$(dirname "$input")")")-$(basename "$input")"
done
# Every fiftieth file of the corpus: real art, a few of each source.
find "$corpus" -maxdepth 1 -type f -name '*.ans' | sort | awk 'NR % 50 == 1' |
  while read -r art; do cp "$art" "$seeds/"; done
# A segment longer than one piece, so that the fuzzer starts from the pieces that follow.
"$build/fuzz/zux_gen" segments 140000 1 >"$seeds/long-segments"
findings=$build/fuzz-findings
mkdir -p "$findings"
status=0
"$build/fuzz/zux_fuzz" -max_total_time="$seconds" -max_len=140000 -timeout=20 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "$seeds" \
  >"$build/fuzz.log" 2>&1 || status=$?
grep -E '^#[0-9]+[[:space:]]+DONE|stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' \
  "$build/fuzz.log" || true
if [ "$status" != 0 ]; then
  tail -40 "$build/fuzz.log"
  echo "FAIL fuzz: libFuzzer ended with status $status; inputs in $findings:"
  ls -l "$findings"
  exit 1
fi
echo "PASS fuzz: $seconds s, no finding"

echo "== stress"
ZUX_SANITIZE_BUILD=$build bash "$here/stress.sh" "$corpus"
