#!/usr/bin/env bash
# The Windows .zip: cross-builds zux.exe and ansiflat.exe with mingw-w64 and packs them, with
# the README and the licence, into BUILD_DIR/packages/zux-VERSION-win64.zip.
#
#   win/zip.sh [BUILD_DIR]      BUILD_DIR defaults to build-win beside the sources
#
# Needs cmake and g++-mingw-w64-x86-64-posix (it installs nothing).
set -euo pipefail
build=$(realpath -m "${1:-$(dirname "${BASH_SOURCE[0]}")/../build-win}")
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=$(($(nproc) < 8 ? $(nproc) : 8)) # the machine is shared

command -v x86_64-w64-mingw32-g++-posix >/dev/null || {
  echo "win/zip.sh: x86_64-w64-mingw32-g++-posix not found: install g++-mingw-w64-x86-64-posix" >&2
  exit 1
}
# Packaging installs only what is built here (the two programs), not every target.
cmake --no-warn-unused-cli -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF -DZUX_TOOLS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build "$build" --target zux ansiflat -j"$jobs"
rm -rf "$build/packages"
(cd "$build" && cpack -B packages)
