#!/usr/bin/env bash
# The Windows .zip: cross-builds zux.exe, ansiflat.exe and rip2png.exe with mingw-w64 and packs
# them, with the README and the licence, into BUILD_DIR/packages/zux-VERSION-win64.zip.
#
#   win/zip.sh [BUILD_DIR]      BUILD_DIR defaults to build-win beside the sources
#
# rip2png.exe links a libpng built for Windows by win/libpng.sh (into BUILD_DIR/libpng, kept
# for later runs), and its font is drawn by rip2png_fontgen built for this machine (in
# BUILD_DIR/host). Needs cmake, g++-mingw-w64-x86-64-posix, libz-mingw-w64-dev, dpkg-dev, and
# for the font libpng-dev and libansilove-dev (it installs nothing).
set -euo pipefail
build=$(realpath -m "${1:-$(dirname "${BASH_SOURCE[0]}")/../build-win}")
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=$(($(nproc) < 8 ? $(nproc) : 8)) # the machine is shared

command -v x86_64-w64-mingw32-g++-posix >/dev/null || {
  echo "win/zip.sh: x86_64-w64-mingw32-g++-posix not found: install g++-mingw-w64-x86-64-posix" >&2
  exit 1
}
bash win/libpng.sh "$build/libpng"
cmake -S . -B "$build/host" -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF >/dev/null
cmake --build "$build/host" --target rip2png_fontgen -j"$jobs" >/dev/null
# Packaging installs only what is built here (the three programs), not every target.
cmake --no-warn-unused-cli -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF -DZUX_MINGW_PREFIX="$build/libpng" \
  -DZUX_HOST_FONTGEN="$build/host/rip2png/rip2png_fontgen" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build "$build" --target zux ansiflat rip2png -j"$jobs"
rm -rf "$build/packages"
(cd "$build" && cpack -B packages)
