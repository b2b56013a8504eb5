#!/usr/bin/env bash
# Runs the converter on every golden case and compares its standard output, exit status and
# the files it leaves, byte for byte.
#
#   run.sh [--launcher CMD] ZUX [CASE...]
#
# Each case is a folder: `args` (one argument per line; empty for none), `in/` (files copied
# into a fresh working folder), `stdout` (what follows the banner), `status`, and `out/`
# (files the run must leave). Afterwards the folder must hold exactly the files of in/ and
# out/, those of out/ with the expected bytes and the others untouched.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../run_in.sh"
launcher=()
if [ "${1:-}" = "--launcher" ]; then
  read -r -a launcher <<<"$2"
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: run.sh [--launcher CMD] ZUX [CASE...]" >&2; exit 2; }
zux=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
if [ $# -eq 0 ]; then set -- "$here"/cases/*/; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

fail() { echo "FAIL $name: $1"; }

# Lists every file below a folder, relative to it, one per line, sorted.
files_of() { (cd "$1" && find . -type f | sort); }

for case in "$@"; do
  case=${case%/}
  name=$(basename "$case")
  dir="$work/$name"
  mkdir -p "$dir"
  [ -d "$case/in" ] && cp -R "$case/in/." "$dir/"
  args=()
  [ -s "$case/args" ] && mapfile -t args <"$case/args"
  run_in "$dir" "$work/$name" "${launcher[@]}" "$zux" "${args[@]}"
  status=$(cat "$work/$name.status")
  ok=1
  if [ "$status" != "$(cat "$case/status")" ]; then
    fail "exit status $status, expected $(cat "$case/status")"; ok=0
  fi
  if ! { golden_banner && cat "$case/stdout"; } | cmp -s - "$work/$name.stdout"; then
    fail "standard output differs:"; ok=0
    { golden_banner && cat "$case/stdout"; } | diff -a - "$work/$name.stdout" | head -20
  fi
  if [ -s "$work/$name.stderr" ]; then
    fail "wrote to standard error:"; ok=0
    head -c 2000 "$work/$name.stderr"
  fi
  expected_files=$( { [ -d "$case/in" ] && files_of "$case/in"; [ -d "$case/out" ] && files_of "$case/out"; } | sort -u)
  if [ "$expected_files" != "$(files_of "$dir")" ]; then
    fail "files left: $(files_of "$dir" | tr '\n' ' ')"; ok=0
  fi
  while read -r f; do
    [ -n "$f" ] || continue
    want="$case/out/$f"
    [ -f "$want" ] || want="$case/in/$f"
    if ! cmp -s "$want" "$dir/$f"; then fail "$f differs from the expected bytes"; ok=0; fi
  done <<<"$expected_files"
  if [ $ok = 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
