#!/usr/bin/env bash
# The packages as a user gets them. Builds the Debian package and the .tar.gz with CPack,
# installs the package with apt, converts the bundled example with the installed zux and
# ansiflat from another folder, finds the manual pages with man and removes the package again.
# Then builds the Windows .zip with win/zip.sh and converts the example with its
# zux.exe and ansiflat.exe, and draws zux's RIP file with its rip2png.exe, under Wine: the files
# and the console text must be the native build's, byte for byte.
#
#   .ci/packages.sh
#
# Runs as root on Debian (it installs and removes the package `zux`). Needs cmake, g++,
# dpkg-dev and file (for the package's library dependencies), man-db, libpng-dev,
# libansilove-dev, g++-mingw-w64-x86-64-posix, libz-mingw-w64-dev, wine and wine64; it installs
# none of them.
set -euo pipefail
cd "$(dirname "$0")/.."
# Wine is found and started as the Windows build's own test does it.
source win/wine.sh

LINUX_BUILD=build-pkg
WINDOWS_BUILD=build-win # where win/zip.sh builds by default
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

# Runs zux, and ansiflat --rip, each on a copy of the bundled example in a folder of its own
# below FOLDER, then rip2png on zux's RIP file, keeping what they print:
# convert_example FOLDER LAUNCHER ZUX ANSIFLAT RIP2PNG, with an empty LAUNCHER or Wine's.
convert_example() {
  local folder=$1 launcher=$2 zux=$3 ansiflat=$4 rip2png=$5
  mkdir -p "$folder/zux" "$folder/ansiflat"
  cp examples/WELCOME.ANS "$folder/zux/"
  cp examples/WELCOME.ANS "$folder/ansiflat/"
  (cd "$folder/zux" && $launcher "$zux" WELCOME.ANS >stdout 2>stderr </dev/null) ||
    fail "$zux WELCOME.ANS ended with status $?"
  (cd "$folder/ansiflat" && $launcher "$ansiflat" --rip WELCOME.ANS >stdout 2>stderr </dev/null) ||
    fail "$ansiflat --rip WELCOME.ANS ended with status $?"
  mkdir -p "$folder/rip2png"
  cp "$folder/zux/WELCOME.RIP" "$folder/rip2png/"
  (cd "$folder/rip2png" && $launcher "$rip2png" WELCOME.RIP WELCOME.png >stdout 2>stderr \
    </dev/null) || fail "$rip2png WELCOME.RIP WELCOME.png ended with status $?"
}

# Both runs left the same files with the same bytes and printed the same. Messages on standard
# error may end their lines in CR LF on Windows, as its console expects.
same_results() {
  local reference=$1 other=$2 what=$3 file
  diff -rq -x stderr "$reference" "$other" >/dev/null ||
    fail "$what gives other files than the build: $(diff -rq -x stderr "$reference" "$other" |
      tr '\n' ' ')"
  for file in "$reference"/*/stderr; do
    file=${file#"$reference"/}
    cmp -s "$reference/$file" <(tr -d '\r' <"$other/$file") ||
      fail "$what prints other messages than the build: $(head -c 500 "$other/$file")"
  done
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
  convert_example "$work/reference" "" "$PWD/$LINUX_BUILD/zux" \
    "$PWD/$LINUX_BUILD/ansiflat/ansiflat" "$PWD/$LINUX_BUILD/rip2png/rip2png"

  apt-get install -y -qq -o DPkg::Lock::Timeout="$APT_LOCK_SECONDS" "./$deb" >/dev/null
  trap 'remove_package; rm -rf "$work"' EXIT
  [ "$(command -v zux)" = /usr/bin/zux ] || fail "zux is not /usr/bin/zux: $(command -v zux)"
  [ "$(command -v ansiflat)" = /usr/bin/ansiflat ] || fail "ansiflat is not /usr/bin/ansiflat"
  convert_example "$work/installed" "" zux ansiflat rip2png
  same_results "$work/reference" "$work/installed" "the installed zux, ansiflat and rip2png"
  sed -n 3p "$work/installed/zux/stdout" | grep -qx "Version $version" ||
    fail "zux's banner does not show version $version: $(sed -n 3p "$work/installed/zux/stdout")"
  local program
  for program in ansiflat rip2png; do
    [ "$($program --version)" = "$program $version" ] ||
      fail "$program --version says: $($program --version)"
  done
  local page
  for program in zux ansiflat rip2png; do
    page=$(man -w "$program") || fail "man -w $program finds no manual page"
    echo "man -w $program: $page"
  done
  man zux 2>/dev/null | tail -n 1 | grep -q "zux $version" ||
    fail "the manual page does not show version $version"

  remove_package
  trap - EXIT
  rm -rf "$work"
  for program in zux ansiflat rip2png; do
    [ ! -e "/usr/bin/$program" ] || fail "/usr/bin/$program is left after removing the package"
  done
  echo "the Debian package installs, converts the example, has its manual pages and removes cleanly"
}

# The .zip is made by the command CONTRIBUTING gives, as it is written there.
build_windows_archive() {
  bash win/zip.sh >/dev/null
  zip=$(echo "$WINDOWS_BUILD"/packages/zux-*-win64.zip)
  [ -f "$zip" ] || fail "no .zip in $WINDOWS_BUILD/packages"
  echo "built $zip with win/zip.sh"
}

test_windows_archive() {
  local unpacked top expected listed root=$PWD
  unpacked=$(mktemp -d)
  (cd "$unpacked" && cmake -E tar xf "$root/$zip")
  top=$(basename "$zip" .zip)
  expected=$(printf '%s\n' LICENSE README.md ansiflat.exe rip2png.exe zux.exe)
  listed=$(cd "$unpacked/$top" && find . -type f | sed 's|^\./||' | sort)
  [ "$listed" = "$expected" ] || fail "the .zip holds: $(tr '\n' ' ' <<<"$listed")"

  wine_start ||
    fail "Wine cannot start here (what it said is above): the Windows archive was not tested"
  trap 'wine_stop; rm -rf "$unpacked"' EXIT
  local reference=$unpacked/reference windows=$unpacked/windows
  convert_example "$reference" "" "$PWD/$LINUX_BUILD/zux" "$PWD/$LINUX_BUILD/ansiflat/ansiflat" \
    "$PWD/$LINUX_BUILD/rip2png/rip2png"
  convert_example "$windows" "timeout $WINE_CASE_SECONDS $wine" "$unpacked/$top/zux.exe" \
    "$unpacked/$top/ansiflat.exe" "$unpacked/$top/rip2png.exe"
  same_results "$reference" "$windows" "the programs of the .zip, under Wine,"
  wine_stop
  trap - EXIT
  rm -rf "$unpacked"
  echo "zux.exe, ansiflat.exe and rip2png.exe from the .zip give the native build's bytes under Wine"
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
