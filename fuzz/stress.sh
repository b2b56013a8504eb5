#!/usr/bin/env bash
# Hostile inputs and failing files, each with the outcome the converter's rules give, run on a
# release build (status, bytes, peak memory) and on an ASan/UBSan build (no report).
#
#   stress.sh CORPUS_DIR
#
# Prints one line per check, "PASS name: detail" or "FAIL name: detail", then "N passed,
# N failed"; exits 1 on any failure. Builds into build-stress and build-sanitize beside the
# sources unless ZUX_RELEASE_BUILD / ZUX_SANITIZE_BUILD name other folders.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/builds.sh"

[ $# -eq 1 ] && [ -d "$1" ] || { echo "usage: stress.sh CORPUS_DIR"; exit 2; }
corpus=$(cd "$1" && pwd)
release_dir=${ZUX_RELEASE_BUILD:-$repo_root/build-stress}
sanitize_dir=${ZUX_SANITIZE_BUILD:-$repo_root/build-sanitize}
release_build "$release_dir"
sanitize_build "$sanitize_dir"
release=$release_dir/zux
sanitized=$sanitize_dir/zux
tool=$release_dir/fuzz/zux_stress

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

# run_zux ZUX DIR NAME: converts DIR/NAME in DIR under a time limit, leaving DIR/stdout,
# DIR/stderr, DIR/status and DIR/peak_kb (maximum resident set size).
run_zux() {
  local status=0
  (cd "$2" && timeout "$HANG_LIMIT" /usr/bin/time -q -f %M -o peak_kb "$1" "$3" >stdout 2>stderr) ||
    status=$?
  echo "$status" >"$2/status"
}

# streamed ZUX NAME GEN_ARGS...: the generator writes into a FIFO that zux reads, and zux
# writes into a FIFO that zux_stress check reads, so neither file ever exists whole. Leaves the
# run's files in $work/NAME and the check's report in $work/NAME/report.
streamed() {
  local zux=$1 name=$2 dir=$work/$2
  shift 2
  rm -rf "$dir" && mkdir "$dir"
  mkfifo "$dir/in.ans" "$dir/in.RIP"
  "$tool" "$@" >"$dir/in.ans" &
  local gen=$!
  "$tool" check --trailer >"$dir/report" <"$dir/in.RIP" &
  local check=$!
  run_zux "$zux" "$dir" in.ans
  # A run that never opened its ends leaves the others waiting on theirs: open them here.
  exec 3<>"$dir/in.ans" 4<>"$dir/in.RIP"
  exec 3>&- 4>&-
  wait "$gen" || true
  wait "$check" || true
}

field() { sed -n "s/.*$1=\([0-9]*\).*/\1/p" "$2"; }

# expect_run NAME BUILD STATUS [LETTERS [RIP_BYTES]]: the verdict on a streamed run.
expect_run() {
  local name=$1 build=$2 want=$3 letters=${4:-} bytes=${5:-} dir=$work/$1
  local status peak detail ok=1
  status=$(cat "$dir/status")
  peak=$(cat "$dir/peak_kb" 2>/dev/null || echo 0)
  detail="status $status (rules: $want)"
  [ "$status" = "$want" ] || ok=0
  [ -s "$dir/stderr" ] && { ok=0; detail+=", stderr: $(head -c 300 "$dir/stderr")"; }
  if [ "$want" = 0 ]; then
    grep -q '^rip_bytes=' "$dir/report" || { ok=0; detail+=", RIP: $(cat "$dir/report")"; }
  fi
  if [ -n "$letters" ]; then
    detail+=", $(field text_letters "$dir/report") of $letters text letters drawn"
    [ "$(field text_letters "$dir/report")" = "$letters" ] || ok=0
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

# --- Every corpus file: the sanitized build agrees with the release build byte for byte. ---

# compare_one FILE: prints nothing when both builds give the same status, stdout and RIP file
# and the sanitized run wrote nothing to stderr; otherwise one line saying what differs.
compare_one() {
  local file=$1 dir
  dir=$(mktemp -d -p "$work")
  mkdir "$dir/r" "$dir/s"
  cp "$file" "$dir/r/" && cp "$file" "$dir/s/"
  local name
  name=$(basename "$file")
  run_zux "$release" "$dir/r" "$name"
  run_zux "$sanitized" "$dir/s" "$name"
  local why=""
  cmp -s "$dir/r/status" "$dir/s/status" || why+=" status"
  cmp -s "$dir/r/stdout" "$dir/s/stdout" || why+=" stdout"
  [ -s "$dir/s/stderr" ] && why+=" sanitizer:$(head -c 200 "$dir/s/stderr" | tr '\n' ' ')"
  local rip
  for rip in "$dir"/r/*.RIP; do
    [ -e "$rip" ] || continue
    cmp -s "$rip" "$dir/s/$(basename "$rip")" || why+=" RIP"
  done
  [ -z "$why" ] || echo "$name:$why"
  rm -rf "$dir"
}
export -f compare_one run_zux
export work release sanitized HANG_LIMIT

corpus_files=$(find "$corpus" -maxdepth 1 -type f | wc -l)
find "$corpus" -maxdepth 1 -type f -print0 |
  xargs -0 -P "$jobs" -I{} bash -c 'compare_one "$1"' _ {} >"$work/corpus.diff"
if [ -s "$work/corpus.diff" ] || [ "$corpus_files" = 0 ]; then
  verdict 0 corpus "$(wc -l <"$work/corpus.diff") of $corpus_files files differ: $(head -3 "$work/corpus.diff" | tr '\n' ';')"
else
  verdict 1 corpus "$corpus_files files: sanitized and release builds give identical RIP bytes, stdout and status, no report"
fi

# --- Hostile inputs, streamed. ---

streamed "$release" baseline gen art 1024 1 "$work/baseline.letters"
baseline_kb=$(cat "$work/baseline/peak_kb")
expect_run baseline release 0 "$(cat "$work/baseline.letters")"

streamed "$release" art-1GiB gen art $((1 << 30)) 2 "$work/art.letters"
expect_run art-1GiB release 0 "$(cat "$work/art.letters")"
streamed "$sanitized" art-64MiB gen art $((64 << 20)) 3 "$work/art64.letters"
expect_run art-64MiB sanitized 0 "$(cat "$work/art64.letters")"

# One segment, ESC [ m and 100 MiB of letters: drawn whole, piece after piece.
for build in release sanitized; do
  zux=$release
  [ $build = sanitized ] && zux=$sanitized
  streamed "$zux" long-segment-100MiB gen long $((100 << 20))
  expect_run long-segment-100MiB $build 0 $((100 << 20))
  # Only empty segments: the header and the trailer, nothing between.
  streamed "$zux" esc-10M gen esc 10000000
  expect_run esc-10M $build 0 "" 32
  # Every segment has its command letter, the bodies hold anything but ESC and SUB.
  streamed "$zux" random-segments-10MiB gen segments $((10 << 20)) 4
  expect_run random-segments-10MiB $build 0
done

# Random bytes: the rules give the status and the segment that fails, if one does.
"$tool" gen random $((10 << 20)) 5 >"$work/random.ans"
read -r want_status want_segment <<<"$("$tool" expect "$work/random.ans")"
for build in release sanitized; do
  zux=$release
  [ $build = sanitized ] && zux=$sanitized
  dir=$work/random-10MiB
  rm -rf "$dir" && mkdir "$dir" && cp "$work/random.ans" "$dir/in.ans"
  run_zux "$zux" "$dir" in.ans
  trailer=""
  [ "$want_status" = 0 ] && trailer=--trailer
  "$tool" check $trailer <"$dir/in.RIP" >"$dir/report" || true
  expect_run random-10MiB $build "$want_status"
  if [ "$want_status" = 3 ]; then
    grep -aq "^Ansi Command #$want_segment " "$dir/stdout" && ok=1 || ok=0
    verdict $ok random-10MiB/$build/segment "parse error reported at segment #$want_segment"
  fi
done
rm -f "$work/random.ans"

# A NUL or a SUB at every position of a small file. A SUB ends the input there, so the run must
# equal that of the file cut before it; a NUL ends what is converted of its segment, so the run
# must equal that of the file without the bytes from the NUL to the next ESC (the first byte is
# never looked at: a NUL there changes nothing).
small=$'\e[1;33;44mHi!\e[2C|there\\\r\n\e[s\e[5;70Hfar\e[u\e[Kx\e[?7h\e[0mend'
same_run() { # same_run DIR_A DIR_B: both runs gave the same status, stdout and RIP bytes
  cmp -s "$1/status" "$2/status" && cmp -s "$1/stdout" "$2/stdout" &&
    cmp -s "$1/in.RIP" "$2/in.RIP" && [ ! -s "$1/stderr" ] && [ ! -s "$2/stderr" ]
}
bad=""
for ((i = 0; i < ${#small}; i++)); do
  head=${small:0:i}
  rest=${small:i+1}
  after_esc=${rest#*$'\e'}
  [ "$after_esc" = "$rest" ] && after_esc="" || after_esc=$'\e'$after_esc
  for kind in nul sub; do
    d=$work/pos-$kind-$i
    mkdir -p "$d/hostile" "$d/rule"
    if [ $kind = sub ]; then
      { printf '%s' "$head"; printf '\x1a'; printf '%s' "${small:i}"; } >"$d/hostile/in.ans"
      printf '%s' "$head" >"$d/rule/in.ans"
    else
      { printf '%s' "$head"; printf '\0'; printf '%s' "$rest"; } >"$d/hostile/in.ans"
      if [ "$i" = 0 ]; then printf '%s' "$small"; else printf '%s%s' "$head" "$after_esc"; fi >"$d/rule/in.ans"
    fi
    run_zux "$sanitized" "$d/hostile" in.ans
    run_zux "$sanitized" "$d/rule" in.ans
    same_run "$d/hostile" "$d/rule" || bad+=" $kind@$i"
  done
done
[ -z "$bad" ] && ok=1 || ok=0
verdict $ok nul-and-sub-everywhere "${#small} positions each; runs equal to the rules' equivalent files${bad:+; differ:$bad}"

# A CR, SUB or NUL at the edges of the pieces a long segment is held in (ESC [ m, then letters):
# a CR is dropped and every letter drawn; a SUB ends the input and a NUL the converted text, so
# only the letters before it are drawn.
bad=""
tail_letters=70000
for offset in 65535 65536 65537 131071 131072 131073; do
  before=$((offset - 2)) # the segment's "[m" comes first
  for kind in cr sub nul; do
    d=$work/piece-$kind-$offset
    mkdir -p "$d"
    case $kind in
      cr) byte='\r' want=$((before + tail_letters)) ;;
      sub) byte='\x1a' want=$before ;;
      nul) byte='\0' want=$before ;;
    esac
    { printf '\e[m'; head -c "$before" /dev/zero | tr '\0' q; printf "$byte"
      head -c "$tail_letters" /dev/zero | tr '\0' q; } >"$d/in.ans"
    run_zux "$sanitized" "$d" in.ans
    "$tool" check --trailer <"$d/in.RIP" >"$d/report" || true
    [ "$(cat "$d/status")" = 0 ] && [ ! -s "$d/stderr" ] &&
      [ "$(field text_letters "$d/report")" = "$want" ] || bad+=" $kind@$offset"
  done
done
[ -z "$bad" ] && ok=1 || ok=0
verdict $ok piece-edges "CR, SUB and NUL at segment offsets 65535..65537 and 131071..131073: status 0, the letters the rules give${bad:+; differ:$bad}"

# --- Failing files. ---

dir=$work/files
mkdir "$dir"
"$tool" gen art $((1 << 20)) 6 "$work/files.letters" >"$dir/BIG.ANS"
(cd "$dir" && "$release" BIG.ANS >/dev/null && mv BIG.RIP want.RIP)

# A file-size limit: the write fails with EFBIG once SIGXFSZ is ignored.
status=0
(cd "$dir" && bash -c 'trap "" XFSZ; ulimit -f 8; exec "$0" BIG.ANS' "$release" >stdout 2>stderr) || status=$?
grep -qx "$FILE_ERROR" "$dir/stdout" && [ "$status" = 1 ] && [ ! -s "$dir/stderr" ] &&
  [ "$(head -c 26 "$dir/BIG.RIP")" = '!|1K|w0010271610|Y00000100' ] && ok=1 || ok=0
verdict $ok write-fails-file-size-limit "status $status (rules: 1), $(grep -c "$FILE_ERROR" "$dir/stdout") file-error message, RIP kept $(wc -c <"$dir/BIG.RIP") bytes"
rm -f "$dir/BIG.RIP"

# A full device.
ln -s /dev/full "$dir/BIG.RIP"
run_zux "$release" "$dir" BIG.ANS
status=$(cat "$dir/status")
grep -qx "$FILE_ERROR" "$dir/stdout" && [ "$status" = 1 ] && ok=1 || ok=0
verdict $ok write-fails-full-device "status $status (rules: 1), $(grep -c "$FILE_ERROR" "$dir/stdout") file-error message"
rm -f "$dir/BIG.RIP"

# A read error: reading a process's own memory from address 0 fails with EIO.
ln -s /proc/self/mem "$dir/MEM.ANS"
run_zux "$release" "$dir" MEM.ANS
status=$(cat "$dir/status")
grep -qx "$FILE_ERROR" "$dir/stdout" && [ "$status" = 1 ] && ok=1 || ok=0
verdict $ok read-fails "status $status (rules: 1), $(grep -c "$FILE_ERROR" "$dir/stdout") file-error message, RIP kept $(wc -c <"$dir/MEM.RIP") bytes"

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
[ "$status" = 3 ] && [ "$(cat "$dir/LONG.RIP")" = '!|1K|w0010271610|Y00000100' ] && ok=1 || ok=0
verdict $ok console-descriptors-closed "status $status (rules: 3), RIP of $(wc -c <"$dir/LONG.RIP") bytes (header: 26)"

# --- valgrind on a handful of runs. ---

vdir=$work/valgrind
mkdir "$vdir"
cp "$repo_root/tests/golden/cases/hello-road/in/HELLO.ANS" "$vdir/"
cp "$(find "$corpus" -maxdepth 1 -type f -name '*.ans' | sort | head -1)" "$vdir/corpus.ans"
"$tool" gen long $((1 << 20)) >"$vdir/long.ans"
"$tool" gen segments $((1 << 20)) 7 >"$vdir/segments.ans"
cp "$here/seeds/parse-error.ans" "$vdir/parse.ans"
for args in HELLO.ANS corpus.ans long.ans segments.ans parse.ans missing.ans "two args"; do
  status=0
  (cd "$vdir" && valgrind -q --error-exitcode=99 --leak-check=full "$release" $args >stdout 2>stderr) || status=$?
  [ "$status" != 99 ] && [ ! -s "$vdir/stderr" ] && ok=1 || ok=0
  verdict $ok "valgrind/${args// /-}" "status $status$( [ -s "$vdir/stderr" ] && echo ", $(head -c 300 "$vdir/stderr")")"
done

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
