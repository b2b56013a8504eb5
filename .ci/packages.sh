#!/usr/bin/env bash
# The packages as a user gets them. Builds the Debian package and the .tar.gz with CPack,
# installs the package with apt, converts the bundled example with the installed zux from
# another folder, finds the manual pages with man and removes the package again. Then builds
# the Windows .zip from the mingw-w64 build and converts the example with its zux.exe under
# Wine: the RIP file and the console text must be the native build's, byte for byte.
#
#   .ci/packages.sh
#
# Runs as root on Debian (it installs and removes the package `zux`). Needs cmake, g++,
# dpkg-dev and file (for the package's library dependencies), man-db, libpng-dev,
# console-setup-linux, g++-mingw-w64-x86-64-posix, wine and wine64; it installs none of them.
set -euo pipefail
cd "$(dirname "$0")/.."
# Wine is found and started as the Windows build's own test does it.
source win/wine.sh

LINUX_BUILD=build-pkg
WINDOWS_BUILD=build-pkg-win
APT_LOCK_SECONDS=300

fail() {
  echo ".ci/packages.sh: $*" >&2
  exit 1
}

need() {
  command -v "$1" >/dev/null || fail "$1 not found: install $2"
}

build_linux_packages() {
  cmake -S . -B "$LINUX_BUILD" -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF >/dev/null
  cmake --build "$LINUX_BUILD" -j"$(nproc)" >/dev/null
  rm -rf "$LINUX_BUILD/packages"
  (cd "$LINUX_BUILD" && cpack -B packages >/dev/null)
  deb=$(echo "$LINUX_BUILD"/packages/zux_*.deb)
  tgz=$(echo "$LINUX_BUILD"/packages/zux-*-Linux.tar.gz)
  [ -f "$deb" ] || fail "no Debian package in $LINUX_BUILD/packages"
  [ -f "$tgz" ] || fail "no .tar.gz in $LINUX_BUILD/packages"
  version=$(dpkg-deb -f "$deb" Version)
  echo "built $deb and $tgz (version $version)"
}

# The archive holds the files of the package, below a folder of its own instead of /usr.
check_archive_matches_package() {
  local in_deb in_tgz
  in_deb=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | sort)
  in_tgz=$(tar tzf "$tgz" | grep -v '/$' | sed 's|^[^/]*/||' | sort)
  [ "$in_deb" = "$in_tgz" ] ||
    fail "the .tar.gz and the Debian package differ: $(diff <(echo "$in_deb") <(echo "$in_tgz"))"
  echo "the .tar.gz holds the package's files: $(tr '\n' ' ' <<<"$in_deb")"
}

# Debian's container images often keep the manual pages out of every package they install
# (a path-exclude=/usr/share/man/* rule in /etc/dpkg/dpkg.cfg.d/), and then `man -w zux` fails
# for a reason of the image, not of the package. In CI the rule is turned into a comment
# before the package is installed; elsewhere the script stops and names the file.
allow_manual_pages() {
  local rules
  rules=$(grep -ls '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/* 2>/dev/null) || return 0
  if [ "${CI:-}" != true ]; then
    fail "dpkg leaves manual pages out here (see $rules): man -w zux cannot find the page"
  fi
  echo "lifting the exclusion of /usr/share/man in $rules"
  sed -i 's|^path-exclude\(.*/usr/share/man\)|# lifted by .ci/packages.sh: path-exclude\1|' $rules
}

remove_package() {
  apt-get remove -y -qq -o DPkg::Lock::Timeout="$APT_LOCK_SECONDS" zux >/dev/null
}

# Console text and RIP file of a zux run on a copy of the bundled example in a fresh folder.
convert_example() {
  local launcher=$1 program=$2 folder=$3
  mkdir -p "$folder"
  cp examples/WELCOME.ANS "$folder/"
  (cd "$folder" && $launcher "$program" WELCOME.ANS >stdout </dev/null) ||
    fail "$program WELCOME.ANS ended with status $?"
}

test_debian_package() {
  [ "$(id -u)" = 0 ] || fail "needs root: it installs the package with apt-get"
  need man "man-db"
  if dpkg-query -W -f '${Status}' zux 2>/dev/null | grep -q 'ok installed'; then
    fail "a package zux is installed already; remove it first"
  fi
  allow_manual_pages
  local work
  work=$(mktemp -d)
  convert_example "" "$PWD/$LINUX_BUILD/zux" "$work/reference"

  apt-get install -y -qq -o DPkg::Lock::Timeout="$APT_LOCK_SECONDS" "./$deb" >/dev/null
  trap 'remove_package; rm -rf "$work"' EXIT
  [ "$(command -v zux)" = /usr/bin/zux ] || fail "zux is not /usr/bin/zux: $(command -v zux)"
  convert_example "" zux "$work/installed"
  cmp "$work/reference/WELCOME.RIP" "$work/installed/WELCOME.RIP" ||
    fail "the installed zux writes other bytes than the build's"
  cmp "$work/reference/stdout" "$work/installed/stdout" ||
    fail "the installed zux prints other text than the build's"
  sed -n 3p "$work/installed/stdout" | grep -qx "Version $version" ||
    fail "zux's banner does not show version $version: $(sed -n 3p "$work/installed/stdout")"
  [ "$(rip2png --version)" = "rip2png $version" ] ||
    fail "rip2png --version says: $(rip2png --version)"
  rip2png "$work/installed/WELCOME.RIP" "$work/welcome.png" 2>/dev/null ||
    fail "the installed rip2png cannot draw the example"
  local program page
  for program in zux rip2png; do
    page=$(man -w "$program") || fail "man -w $program finds no manual page"
    echo "man -w $program: $page"
  done
  man zux 2>/dev/null | tail -n 1 | grep -q "zux $version" ||
    fail "the manual page does not show version $version"

  remove_package
  trap - EXIT
  rm -rf "$work"
  [ ! -e /usr/bin/zux ] || fail "/usr/bin/zux is left after removing the package"
  echo "the Debian package installs, converts the example, has its manual pages and removes cleanly"
}

build_windows_archive() {
  need x86_64-w64-mingw32-g++-posix "g++-mingw-w64-x86-64-posix"
  # Packaging installs only what is built here, not every target of the project.
  cmake --no-warn-unused-cli -S . -B "$WINDOWS_BUILD" \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DZUX_TESTS=OFF -DZUX_TOOLS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
  cmake --build "$WINDOWS_BUILD" --target zux -j"$(nproc)" >/dev/null
  rm -rf "$WINDOWS_BUILD/packages"
  (cd "$WINDOWS_BUILD" && cpack -B packages >/dev/null)
  zip=$(echo "$WINDOWS_BUILD"/packages/zux-*-win64.zip)
  [ -f "$zip" ] || fail "no .zip in $WINDOWS_BUILD/packages"
  echo "built $zip"
}

test_windows_archive() {
  local unpacked top expected listed root=$PWD
  unpacked=$(mktemp -d)
  (cd "$unpacked" && cmake -E tar xf "$root/$zip")
  top=$(basename "$zip" .zip)
  expected=$(printf '%s\n' LICENSE README.md zux.exe)
  listed=$(cd "$unpacked/$top" && find . -type f | sed 's|^\./||' | sort)
  [ "$listed" = "$expected" ] || fail "the .zip holds: $(tr '\n' ' ' <<<"$listed")"

  wine_start ||
    fail "Wine cannot start here (what it said is above): the Windows archive was not tested"
  trap 'wine_stop; rm -rf "$unpacked"' EXIT
  local reference=$unpacked/reference windows=$unpacked/windows
  convert_example "" "$PWD/$LINUX_BUILD/zux" "$reference"
  convert_example "timeout $WINE_CASE_SECONDS $wine" "$unpacked/$top/zux.exe" "$windows"
  cmp "$reference/WELCOME.RIP" "$windows/WELCOME.RIP" ||
    fail "zux.exe from the .zip writes other bytes than the native build"
  cmp "$reference/stdout" "$windows/stdout" ||
    fail "zux.exe from the .zip prints other text than the native build"
  wine_stop
  trap - EXIT
  rm -rf "$unpacked"
  echo "zux.exe from the .zip converts the example to the native build's bytes under Wine"
}

main() {
  need cpack "cmake"
  need dpkg-shlibdeps "dpkg-dev"
  need file "file"
  build_linux_packages
  check_archive_matches_package
  test_debian_package
  build_windows_archive
  test_windows_archive
}

main "$@"
