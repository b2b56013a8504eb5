#!/usr/bin/env bash
# The Windows build, tested under Wine: cross-builds a static zux.exe with mingw-w64, runs the
# golden cases against it, then the Windows paths of win/paths.tsv, whose RIP files must match
# the native build's byte for byte.
#
#   win/ci.sh
#
# Needs the Debian packages g++-mingw-w64-x86-64-posix, wine and wine64 (it installs nothing).
# Wine runs headless in a prefix of its own (win/wine.sh), removed afterwards. A missing tool,
# or a Wine that cannot start, fails the run: nothing has been tested then.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source win/wine.sh
source tests/run_in.sh

jobs=$(($(nproc) < 8 ? $(nproc) : 8)) # the machine is shared
GOLDEN_SECONDS=600

die() {
  echo "win/ci.sh: $*" >&2
  exit 1
}

build() {
  command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
    die "x86_64-w64-mingw32-g++-posix not found: install g++-mingw-w64-x86-64-posix"
  cmake --no-warn-unused-cli -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF -DZUX_TOOLS=OFF >/dev/null
  cmake --build build-win --target zux -j"$jobs" >/dev/null
  # The reference for the Windows paths: the same sources built for this machine.
  cmake -S . -B build-win-native -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF -DZUX_TOOLS=OFF \
    >/dev/null
  cmake --build build-win-native --target zux -j"$jobs" >/dev/null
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

cleanup() {
  wine_stop
  rm -rf "$scratch"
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
  run_in "$drive/$cwd" "$out" timeout "$WINE_CASE_SECONDS" "$wine" "$zux_exe" "$arg"
  status=$(cat "$out.status")
  local fault=""
  if [ "$status" != 0 ]; then
    fault="exit status $status"
  elif ! { golden_banner && cat; } <<<"Output Filename --> $printed" | cmp -s - "$out.stdout"; then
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

  scratch=$(mktemp -d)
  trap cleanup EXIT
  wine_start || die "Wine cannot start, so the Windows build was not tested"

  zux_exe=$PWD/build-win/zux.exe
  example=$PWD/examples/WELCOME.ANS
  local golden=0 paths=0
  timeout "$GOLDEN_SECONDS" bash tests/golden/run.sh --launcher "$wine" build-win/zux.exe ||
    golden=$?
  run_path_cases || paths=$?
  [ "$golden" -eq 0 ] && [ "$paths" -eq 0 ]
}

main "$@"
