#!/usr/bin/env bash
# What only whole processes show, on a release build (status, bytes, peak memory) and on an
# ASan/UBSan build (no report): huge inputs streamed at flat memory, failing files, closed and
# full standard output, and valgrind. The input rules themselves are checked by the test suite.
#
#   stress.sh CORPUS_DIR
#
# Prints one line per check, "PASS name: detail" or "FAIL name: detail", then "N passed,
# N failed"; exits 1 on any failure. Builds into build-stress and build-sanitize beside the
# sources unless ZUX_RELEASE_BUILD / ZUX_SANITIZE_BUILD name other folders.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/builds.sh"
source "$repo_root/tests/run_in.sh"

[ $# -eq 1 ] && [ -d "$1" ] || { echo "usage: stress.sh CORPUS_DIR"; exit 2; }
corpus=$(cd "$1" && pwd)
for tool in valgrind /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "FAIL stress: $tool not found (Debian packages valgrind, time)"; exit 1; }
done
release_dir=${ZUX_RELEASE_BUILD:-$repo_root/build-stress}
sanitize_dir=${ZUX_SANITIZE_BUILD:-$repo_root/build-sanitize}
release_build "$release_dir" OFF zux zux_gen zux_rip_check
sanitize_build "$sanitize_dir"
release=$release_dir/zux
sanitized=$sanitize_dir/zux
gen=$release_dir/fuzz/zux_gen
rip_check=$release_dir/fuzz/zux_rip_check

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
verdict() { # verdict OK NAME DETAIL
  if [ "$1" = 1 ]; then echo "PASS $2: $3"; passed=$((passed + 1)); else echo "FAIL $2: $3"; failed=$((failed + 1)); fi
}

HANG_LIMIT=600       # seconds; a run that takes longer hangs
MEMORY_SLACK_KB=1024 # peak resident memory allowed above that of a 1 KiB input
FILE_ERROR="ERROR: File error has occurred."
HEADER='!|1K|w0010271610|Y00000100'

# run_zux ZUX DIR NAME: converts DIR/NAME in DIR under a time limit, leaving DIR/run.stdout,
# DIR/run.stderr, DIR/run.status and DIR/peak_kb (maximum resident set size).
run_zux() {
  run_in "$2" "$2/run" timeout "$HANG_LIMIT" /usr/bin/time -q -f %M -o "$2/peak_kb" "$1" "$3"
}

# --- Every corpus file: the sanitized build agrees with the release build byte for byte. ---

# compare_one FILE: prints nothing when both builds give the same status, stdout and RIP file
# and the sanitized run wrote nothing to stderr; otherwise one line saying what differs.
compare_one() {
  local file=$1 dir name rip why=""
  dir=$(mktemp -d -p "$work")
  name=$(basename "$file")
  for build in r s; do mkdir "$dir/$build" && cp "$file" "$dir/$build/"; done
  run_zux "$release" "$dir/r" "$name"
  run_zux "$sanitized" "$dir/s" "$name"
  cmp -s "$dir/r/run.status" "$dir/s/run.status" || why+=" status"
  cmp -s "$dir/r/run.stdout" "$dir/s/run.stdout" || why+=" stdout"
  [ -s "$dir/s/run.stderr" ] && why+=" sanitizer:$(head -c 200 "$dir/s/run.stderr" | tr '\n' ' ')"
  for rip in "$dir"/r/*.RIP; do
    [ -e "$rip" ] || continue
    cmp -s "$rip" "$dir/s/$(basename "$rip")" || why+=" RIP"
  done
  [ -z "$why" ] || echo "$name:$why"
  rm -rf "$dir"
}
export -f compare_one run_zux run_in
export work release sanitized HANG_LIMIT

corpus_files=$(find "$corpus" -maxdepth 1 -type f | wc -l)
find "$corpus" -maxdepth 1 -type f -print0 |
  xargs -0 -P "$jobs" -I{} bash -c 'compare_one "$1"' _ {} >"$work/corpus.diff"
if [ -s "$work/corpus.diff" ] || [ "$corpus_files" = 0 ]; then
  verdict 0 corpus "$(wc -l <"$work/corpus.diff") of $corpus_files files differ: $(head -3 "$work/corpus.diff" | tr '\n' ';')"
else
  verdict 1 corpus "$corpus_files files: sanitized and release builds give identical RIP bytes, stdout and status, no report"
fi

# --- Huge inputs, streamed. ---

# streamed ZUX NAME KIND BYTES [SEED]: the generator writes into a FIFO that zux reads, and
# zux writes into a FIFO that the RIP check reads, so neither file ever exists whole. Leaves
# the run's files in $work/NAME, the glyphs to draw in $work/NAME/drawn (for the kinds that
# know it) and the check's report in $work/NAME/report.
streamed() {
  local zux=$1 name=$2 dir=$work/$2
  shift 2
  rm -rf "$dir" && mkdir "$dir"
  mkfifo "$dir/in.ans" "$dir/in.RIP"
  "$gen" "$1" "$2" "${3:-0}" "$dir/drawn" >"$dir/in.ans" &
  local writer=$!
  "$rip_check" --trailer >"$dir/report" <"$dir/in.RIP" &
  local reader=$!
  run_zux "$zux" "$dir" in.ans
  # A run that never opened its ends leaves the others waiting on theirs: open them here.
  exec 3<>"$dir/in.ans" 4<>"$dir/in.RIP"
  exec 3>&- 4>&-
  wait "$writer" || true
  wait "$reader" || true
}

field() { sed -n "s/.*$1=\([0-9]*\).*/\1/p" "$2"; }

# expect_run NAME BUILD [RIP_BYTES]: the verdict on a streamed run, which must succeed and
# draw every glyph the generator counted.
expect_run() {
  local name=$1 build=$2 bytes=${3:-} dir=$work/$1
  local status peak detail ok=1
  status=$(cat "$dir/run.status")
  peak=$(cat "$dir/peak_kb" 2>/dev/null || echo 0)
  detail="status $status"
  [ "$status" = 0 ] || ok=0
  [ -s "$dir/run.stderr" ] && { ok=0; detail+=", stderr: $(head -c 300 "$dir/run.stderr")"; }
  grep -q '^rip_bytes=' "$dir/report" || { ok=0; detail+=", RIP: $(cat "$dir/report")"; }
  if [ -f "$dir/drawn" ]; then
    detail+=", $(field glyphs "$dir/report") of $(cat "$dir/drawn") glyphs drawn"
    [ "$(field glyphs "$dir/report")" = "$(cat "$dir/drawn")" ] || ok=0
  fi
  if [ -n "$bytes" ]; then
    detail+=", $(field rip_bytes "$dir/report") RIP bytes (header and trailer: $bytes)"
    [ "$(field rip_bytes "$dir/report")" = "$bytes" ] || ok=0
  fi
  if [ "$build" = release ]; then
    detail+=", peak ${peak} KiB (1 KiB input: ${baseline_kb} KiB)"
    [ "$peak" -le $((baseline_kb + MEMORY_SLACK_KB)) ] || ok=0
  fi
  verdict "$ok" "$name/$build" "$detail"
}

streamed "$release" baseline art 1024 1
baseline_kb=$(cat "$work/baseline/peak_kb")
expect_run baseline release

streamed "$release" art-1GiB art $((1 << 30)) 2
expect_run art-1GiB release
streamed "$sanitized" art-64MiB art $((64 << 20)) 3
expect_run art-64MiB sanitized

for build in release sanitized; do
  zux=$release
  [ $build = sanitized ] && zux=$sanitized
  # One segment, ESC [ m and 100 MiB of glyphs: drawn whole, piece after piece.
  streamed "$zux" long-segment-100MiB long $((100 << 20))
  expect_run long-segment-100MiB $build
  # Only empty segments: the header and the trailer, nothing between.
  streamed "$zux" escapes-10M escapes 10000000
  expect_run escapes-10M $build 32
  # Every segment has its command letter, the bodies hold anything but ESC and SUB.
  streamed "$zux" random-segments-10MiB segments $((10 << 20)) 4
  expect_run random-segments-10MiB $build
done

# --- Failing files. ---

dir=$work/files
mkdir "$dir"
"$gen" art $((1 << 20)) 6 >"$dir/BIG.ANS"
(cd "$dir" && "$release" BIG.ANS >/dev/null && mv BIG.RIP want.RIP)

# A file-size limit: the write fails with EFBIG once SIGXFSZ is ignored.
run_in "$dir" "$work/limit" bash -c 'trap "" XFSZ; ulimit -f 8; exec "$0" BIG.ANS' "$release"
status=$(cat "$work/limit.status")
grep -qx "$FILE_ERROR" "$work/limit.stdout" && [ "$status" = 1 ] && [ ! -s "$work/limit.stderr" ] &&
  [ "$(head -c 26 "$dir/BIG.RIP")" = "$HEADER" ] && ok=1 || ok=0
verdict $ok write-fails-file-size-limit "status $status (rules: 1), $(grep -c "$FILE_ERROR" "$work/limit.stdout") file-error message, RIP kept $(wc -c <"$dir/BIG.RIP") bytes"
rm -f "$dir/BIG.RIP"

# file_error NAME INPUT: the run on INPUT in $dir must end with the file error.
file_error() {
  run_in "$dir" "$work/$1" "$release" "$2"
  local status
  status=$(cat "$work/$1.status")
  grep -qx "$FILE_ERROR" "$work/$1.stdout" && [ "$status" = 1 ] && ok=1 || ok=0
  verdict $ok "$1" "status $status (rules: 1), $(grep -c "$FILE_ERROR" "$work/$1.stdout") file-error message"
}

# A full device.
ln -s /dev/full "$dir/BIG.RIP"
file_error write-fails-full-device BIG.ANS
rm -f "$dir/BIG.RIP"

# A read error: reading a process's own memory from address 0 fails with EIO.
ln -s /proc/self/mem "$dir/MEM.ANS"
file_error read-fails MEM.ANS

# The console is only a report: a closed, full or broken stdout changes nothing.
console_case() { # console_case NAME COMMAND: COMMAND runs zux on BIG.ANS in $dir
  local status=0
  (cd "$dir" && bash -c "$2" "$release" 2>stderr) || status=$?
  cmp -s "$dir/BIG.RIP" "$dir/want.RIP" && [ "$status" = 0 ] && [ ! -s "$dir/stderr" ] && ok=1 || ok=0
  verdict $ok "$1" "status $status (rules: 0), RIP $(cmp -s "$dir/BIG.RIP" "$dir/want.RIP" && echo identical || echo differs)"
  rm -f "$dir/BIG.RIP"
}
console_case stdout-closed '"$0" BIG.ANS >&-'
console_case stdout-full '"$0" BIG.ANS >/dev/full'
console_case stdout-broken-pipe 'set -o pipefail; "$0" BIG.ANS | (exec 0<&-; sleep 0.2)'

# With stdin and stdout closed the files take their descriptors: the error's long segment line
# must not reach the RIP file, which keeps the header alone.
{ printf '\033['; head -c 70000 /dev/zero | tr '\0' 1; } >"$dir/LONG.ANS"
status=0
(cd "$dir" && "$release" LONG.ANS <&- >&- 2>stderr) || status=$?
[ "$status" = 3 ] && [ "$(cat "$dir/LONG.RIP")" = "$HEADER" ] && ok=1 || ok=0
verdict $ok console-descriptors-closed "status $status (rules: 3), RIP of $(wc -c <"$dir/LONG.RIP") bytes (header: 26)"

# --- valgrind on a handful of runs. ---

vdir=$work/valgrind
mkdir "$vdir"
cp "$repo_root/tests/golden/cases/hello-road/in/HELLO.ANS" "$vdir/"
cp "$(find "$corpus" -maxdepth 1 -type f -name '*.ans' | sort | head -1)" "$vdir/corpus.ans"
"$gen" long $((1 << 20)) >"$vdir/long.ans"
"$gen" segments $((1 << 20)) 7 >"$vdir/segments.ans"
cp "$here/seeds/parse-error.ans" "$vdir/parse.ans"
for args in HELLO.ANS corpus.ans long.ans segments.ans parse.ans missing.ans "two args"; do
  report=$work/valgrind-${args// /-}
  # $args unquoted: "two args" is two arguments.
  run_in "$vdir" "$report" valgrind -q --error-exitcode=99 --leak-check=full "$release" $args
  status=$(cat "$report.status")
  [ "$status" != 99 ] && [ ! -s "$report.stderr" ] && ok=1 || ok=0
  verdict $ok "valgrind/${args// /-}" "status $status$( [ -s "$report.stderr" ] && echo ", $(head -c 300 "$report.stderr")")"
done

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
