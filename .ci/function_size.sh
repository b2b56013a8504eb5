#!/usr/bin/env bash
# Every function of the programs and their tools stays within 40 lines: clang-tidy's size rule
# over each C++ source the build compiles, tests aside. Fails on the first function over it.
#
#   .ci/function_size.sh BUILD_DIR    (a build configured with compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: function_size.sh BUILD_DIR}
command -v clang-tidy >/dev/null || { echo "clang-tidy not found: install clang-tidy"; exit 1; }
[ -f "$build/compile_commands.json" ] ||
  { echo "no $build/compile_commands.json: configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON"; exit 1; }

MAX_LINES=40
sources=$(git ls-files '*.cpp' | grep -v -E '(^|/)tests/' |
  while read -r f; do if grep -q "\"file\": \".*/$f\"" "$build/compile_commands.json"; then echo "$f"; fi; done)
echo "$sources" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet \
  --extra-arg=-Wno-ignored-optimization-argument --checks='-*,readability-function-size' --warnings-as-errors='*' \
  --config="{CheckOptions: [{key: readability-function-size.LineThreshold, value: $MAX_LINES}]}" \
  2>/dev/null
echo "PASS function size: no function of $(echo "$sources" | wc -l) sources over $MAX_LINES lines"
