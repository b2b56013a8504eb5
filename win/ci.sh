#!/usr/bin/env bash
# The Windows build, tested under Wine: cross-builds a static zux.exe with mingw-w64, runs the
# golden cases against it, then the Windows paths of win/paths.tsv, whose RIP files must match
# the native build's byte for byte.
#
#   win/ci.sh
#
# Needs the Debian packages g++-mingw-w64-x86-64-posix, wine and wine64 (it installs nothing).
# Wine runs headless in a prefix of its own, removed afterwards. Only when Wine itself cannot
# start here does the script say so and exit 0 without testing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

WINE_START_SECONDS=240 # the first start builds the prefix, slow on a small machine
CASE_SECONDS=60
GOLDEN_SECONDS=600

die() {
  echo "win/ci.sh: $*" >&2
  exit 1
}

first_command() {
  local c
  for c in "$@"; do
    if command -v "$c" >/dev/null; then
      command -v "$c"
      return 0
    fi
  done
  return 1
}

build() {
  command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
    die "x86_64-w64-mingw32-g++-posix not found: install g++-mingw-w64-x86-64-posix"
  cmake --no-warn-unused-cli -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF -DZUX_TOOLS=OFF >/dev/null
  cmake --build build-win --target zux -j"$(nproc)" >/dev/null
  # The reference for the Windows paths: the same sources built for this machine.
  cmake -S . -B build-win-native -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF -DZUX_TOOLS=OFF \
    >/dev/null
  cmake --build build-win-native --target zux -j"$(nproc)" >/dev/null
}

# zux.exe must run on its own: no runtime DLL of the compiler beside it.
check_static() {
  local dlls
  dlls=$(x86_64-w64-mingw32-objdump -p build-win/zux.exe | sed -n 's/^\s*DLL Name: //p')
  if grep -iE 'libstdc|libgcc|libwinpthread' <<<"$dlls"; then
    die "zux.exe needs the DLLs above: it is not linked statically"
  fi
  echo "zux.exe imports only: $(tr '\n' ' ' <<<"$dlls")"
}

stop_wine() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}

cleanup() {
  stop_wine
  rm -rf "$scratch"
}

# Finds Wine and sets it up headless, with a prefix and a scratch folder of its own that
# cleanup removes when the script ends.
prepare_wine() {
  wine=$(first_command wine64 /usr/lib/wine/wine64 wine) ||
    die "wine64 not found: install wine and wine64"
  wineserver=$(first_command wineserver /usr/lib/wine/wineserver64) ||
    die "wineserver not found: install wine"
  scratch=$(mktemp -d)
  export WINEPREFIX
  WINEPREFIX=$(mktemp -d)
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer to ask about
  unset DISPLAY WAYLAND_DISPLAY
  trap cleanup EXIT
}

# Builds the prefix and runs one builtin program. False, with the log kept, when Wine cannot
# start: no test has run then.
start_wine() {
  local log=$scratch/wine-start.log
  local status=0
  timeout "$WINE_START_SECONDS" "$wine" wineboot -i </dev/null >"$log" 2>&1 || status=$?
  if [ "$status" != 0 ]; then
    echo "wineboot -i ended with status $status (124: still running after ${WINE_START_SECONDS}s)" \
      >>"$log"
    return 1
  fi
  timeout "$CASE_SECONDS" "$wine" cmd /c echo wine-started </dev/null >"$scratch/probe.out" \
    2>>"$log" || true
  grep -q wine-started "$scratch/probe.out"
}

# One row of win/paths.tsv on a fresh drive X:. Prints a FAIL line and returns 1 on a mismatch.
run_path_case() {
  local cwd=$1 input=$2 arg=$3 printed=$4 rip=$5
  local drive out status
  drive=$(mktemp -d "$scratch/drive.XXXX")
  mkdir -p "$drive/V1.5/SUB" "$drive/$(dirname "$input")"
  cp "$example" "$drive/$input"
  ln -sfn "$drive" "$WINEPREFIX/dosdevices/x:"
  out=$drive.out
  status=0
  (cd "$drive/$cwd" &&
    timeout "$CASE_SECONDS" "$wine" "$zux_exe" "$arg" >"$out.stdout" 2>"$out.stderr" </dev/null) ||
    status=$?
  local fault=""
  if [ "$status" != 0 ]; then
    fault="exit status $status"
  elif ! cat tests/golden/banner - <<<"Output Filename --> $printed" | cmp -s - "$out.stdout"; then
    fault="standard output: $(tail -n 1 "$out.stdout")"
  elif [ -s "$out.stderr" ]; then
    fault="standard error: $(head -c 500 "$out.stderr")"
  elif [ "$(cd "$drive" && find . -type f | sort)" != "$(printf './%s\n' "$input" "$rip" | sort)" ]; then
    fault="files left: $(cd "$drive" && find . -type f | sort | tr '\n' ' ')"
  elif ! cmp -s "$native_rip" "$drive/$rip"; then
    fault="$rip differs from the native build's RIP file"
  fi
  if [ -n "$fault" ]; then
    echo "FAIL zux.exe $arg (in X:\\${cwd//\//\\}): $fault"
    return 1
  fi
}

run_path_cases() {
  local native_dir passed=0 failed=0 cwd input arg printed rip
  local zux_native=$PWD/build-win-native/zux
  native_dir=$(mktemp -d "$scratch/native.XXXX")
  cp "$example" "$native_dir/LOGO.ANS"
  (cd "$native_dir" && "$zux_native" LOGO.ANS >/dev/null)
  native_rip=$native_dir/LOGO.RIP
  while IFS=$'\t' read -r cwd input arg printed rip; do
    case $cwd in '#'* | '') continue ;; esac
    if run_path_case "$cwd" "$input" "$arg" "$printed" "$rip"; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
    fi
  done <win/paths.tsv
  echo "windows paths: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

main() {
  build
  check_static

  prepare_wine

  if ! start_wine; then
    echo "win/ci.sh: wine cannot start here; the Windows build was not tested. What Wine said:"
    cat "$scratch/wine-start.log" "$scratch/probe.out" 2>/dev/null || true
    exit 0
  fi

  zux_exe=$PWD/build-win/zux.exe
  example=$PWD/examples/WELCOME.ANS
  local golden=0 paths=0
  timeout "$GOLDEN_SECONDS" bash tests/golden/run.sh --launcher "$wine" build-win/zux.exe ||
    golden=$?
  run_path_cases || paths=$?
  [ "$golden" -eq 0 ] && [ "$paths" -eq 0 ]
}

# Sourced (by .ci/packages.sh), the script only defines its functions.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
