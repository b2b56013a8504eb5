#!/usr/bin/env bash
# libpng for the Windows build: Debian ships no mingw-w64 libpng, so this fetches Debian's own
# source package of libpng (with Debian's patches applied), cross-builds it as a static
# library with mingw-w64 against Debian's libz-mingw-w64-dev, and installs it into PREFIX,
# where the Windows build of rip2png finds it.
#
#   win/libpng.sh PREFIX
#
# The source comes from the Debian archives this machine's apt already uses (their Debian
# suites, as `apt-get indextargets` lists them after `apt-get update`), through an apt state of
# its own below PREFIX.src: the machine's apt configuration is not changed. Once built, PREFIX is kept and a later run does nothing.
# Needs apt-get, dpkg-source (dpkg-dev), cmake, g++-mingw-w64-x86-64-posix and
# libz-mingw-w64-dev (it installs nothing).
set -euo pipefail
[ $# = 1 ] || {
  echo "usage: win/libpng.sh PREFIX" >&2
  exit 2
}
prefix=$(realpath -m "$1")
cd "$(dirname "${BASH_SOURCE[0]}")/.."
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
work=$prefix.src
SOURCE_PACKAGE=libpng1.6
KEYRING=/usr/share/keyrings/debian-archive-keyring.gpg
MINGW_ZLIB=/usr/x86_64-w64-mingw32/lib/libz.a

fail() {
  echo "win/libpng.sh: $*" >&2
  exit 1
}

[ -f "$prefix/lib/libpng16.a" ] && [ -f "$prefix/include/png.h" ] && exit 0

command -v dpkg-source >/dev/null || fail "dpkg-source not found: install dpkg-dev"
command -v x86_64-w64-mingw32-gcc-posix >/dev/null ||
  fail "x86_64-w64-mingw32-gcc-posix not found: install gcc-mingw-w64-x86-64-posix"
[ -f "$MINGW_ZLIB" ] || fail "$MINGW_ZLIB not found: install libz-mingw-w64-dev"
[ -f "$KEYRING" ] || fail "$KEYRING not found: install debian-archive-keyring"
# "URI SUITE COMPONENT" for each Debian suite the machine installs packages from.
archives=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
  'Identifier: Packages' 'Label: Debian' | sort -u)
[ -n "$archives" ] || fail "apt knows no Debian archive here: run apt-get update first"

# apt_private ARGS...: apt-get with the source lists and state below $work only.
apt_private() {
  apt-get -q -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=- \
    -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" \
    -o APT::Sandbox::User=root "$@"
}

fetch_source() {
  rm -rf "$work"
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/get"
  sed "s|^|deb-src [signed-by=$KEYRING] |" <<<"$archives" >"$work/sources.list"
  apt_private update >"$work/update.log" 2>&1 ||
    fail "apt-get update of Debian's source lists failed: $(tail -n 3 "$work/update.log")"
  (cd "$work/get" && apt_private source --download-only "$SOURCE_PACKAGE") >"$work/get.log" 2>&1 ||
    fail "apt-get source $SOURCE_PACKAGE failed: $(tail -n 3 "$work/get.log")"
  dpkg-source -x "$work"/get/*.dsc "$work/libpng" >"$work/unpack.log" 2>&1 ||
    fail "dpkg-source could not unpack $SOURCE_PACKAGE: $(tail -n 3 "$work/unpack.log")"
  echo "libpng source: $(basename "$work"/get/*.dsc .dsc)"
}

build_static() {
  cmake --no-warn-unused-cli -S "$work/libpng" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$MINGW_ZLIB" \
    -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include >"$work/build.log" 2>&1 &&
    cmake --build "$work/build" -j"$(($(nproc) < 8 ? $(nproc) : 8))" >>"$work/build.log" 2>&1 &&
    cmake --install "$work/build" >>"$work/build.log" 2>&1 ||
    fail "the build of libpng failed: $(tail -n 5 "$work/build.log")"
}

fetch_source
build_static
rm -rf "$work"
echo "libpng for mingw-w64 installed in $prefix"
