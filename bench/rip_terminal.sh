#!/usr/bin/env bash
# How closely rip2png draws RIP files as SyncTERM, a caller's terminal, draws them: for every
# hand-made RIP file of the project (rip2png/tests/rips/, one a behaviour, and the RIP files
# of FOLDER... when given), the share of the 640 by 350 screen's pixels on which the two
# pictures hold the same colour. Prints each file's share, the median and the share of files
# at 99% or more, and each program's time a file.
#
#   SYNCTERM_REF=DIR SYNCTERM_HOME=DIR bench/rip_terminal.sh [FOLDER...]
#
# SyncTERM is no part of the project: SYNCTERM_REF names the folder of the scripts that run it
# headless under Xvfb and save its screen (rip/render.py), SYNCTERM_HOME its build; comparing
# needs python3-pil. RIP2PNG names another rip2png to measure (by default a Release build of
# this source in build-rip-terminal/).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/release_build.sh"
source "$root/bench/stamp.sh"
render=${SYNCTERM_REF:-}/rip/render.py
[ -n "${SYNCTERM_REF:-}" ] && [ -f "$render" ] || {
  echo "rip_terminal: set SYNCTERM_REF to the folder of SyncTERM's scripts (rip/render.py)" >&2
  exit 2
}
[ -n "${SYNCTERM_HOME:-}" ] && [ -d "$SYNCTERM_HOME" ] || {
  echo "rip_terminal: set SYNCTERM_HOME to SyncTERM's build folder" >&2
  exit 2
}
/usr/bin/python3 -c 'import PIL' 2>/dev/null || {
  echo "rip_terminal: comparing the pictures needs Debian's python3-pil" >&2
  exit 1
}

build=$root/build-rip-terminal
release_build "$build" ON rip2png
rip2png=$(realpath "${RIP2PNG:-$build/rip2png/rip2png}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/ours" "$work/terminal"

mapfile -t files < <(find "$root/rip2png/tests/rips" "$@" -maxdepth 1 -type f -iname '*.rip' | sort)
[ "${#files[@]}" -gt 0 ] || { echo "rip_terminal: no RIP file found" >&2; exit 1; }
pairs=()
for f in "${files[@]}"; do pairs+=("$f" "$work/terminal/$(basename "$f").png"); done

start=$(date +%s.%N)
JOBS=1 /usr/bin/python3 "$render" "${pairs[@]}" 2>"$work/terminal.log" || true
terminal_time=$(echo "$(date +%s.%N) - $start" | bc)
start=$(date +%s.%N)
for f in "${files[@]}"; do
  "$rip2png" "$f" "$work/ours/$(basename "$f").png" 2>/dev/null || true
done
ours_time=$(echo "$(date +%s.%N) - $start" | bc)
missing=$(find "$work/terminal" -name '*.png' | wc -l)
[ "$missing" -gt 0 ] || {
  echo "rip_terminal: SyncTERM drew no picture; it said:" >&2
  cat "$work/terminal.log" >&2
  exit 1
}

bench_stamp "$build"
echo "rip2png: $rip2png"
/usr/bin/python3 - "$work" "${#files[@]}" "$ours_time" "$terminal_time" "${files[@]}" <<'PY'
import os, sys
from PIL import Image
work, count, ours, terminal = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
shares = []
for path in sys.argv[5:]:
    name = os.path.basename(path) + ".png"
    try:
        a = Image.open(os.path.join(work, "ours", name)).convert("RGB").crop((0, 0, 640, 350))
        b = Image.open(os.path.join(work, "terminal", name)).convert("RGB").crop((0, 0, 640, 350))
    except OSError:
        print("  missing  %s (a program drew no picture)" % os.path.basename(path))
        shares.append(0.0)
        continue
    same = sum(p == q for p, q in zip(a.getdata(), b.getdata()))
    share = 100.0 * same / (640 * 350)
    shares.append(share)
    print("  %7.2f%%  %s" % (share, os.path.basename(path)))
s = sorted(shares)
n = len(s)
median = s[n // 2] if n % 2 else (s[n // 2 - 1] + s[n // 2]) / 2
print("%d files: median %.2f%%, %.1f%% at 99%% or more, lowest %.2f%%" %
      (n, median, 100.0 * sum(x >= 99 for x in s) / n, s[0]))
print("time a file: rip2png %.1f ms, SyncTERM %.1f ms" % (1000 * ours / count, 1000 * terminal / count))
PY
