#!/usr/bin/env bash
# The Windows build, tested under Wine: cross-builds the static zux.exe, ansiflat.exe and
# rip2png.exe with win/zip.sh, runs the golden cases against zux.exe, then the Windows paths of
# win/paths.tsv, whose RIP files must match the native build's byte for byte, then ansiflat.exe
# on the file patterns of win/patterns.tsv, passed unexpanded as cmd.exe passes them, the three
# programs on the Cyrillic and Japanese names of win/names.tsv, against the native build on the
# same names, and rip2png.exe on RIP files of the project, whose pictures must have the native
# build's pixels.
#
#   win/ci.sh
#
# Needs what win/zip.sh needs, wine, wine64 and script (bsdutils); it installs nothing. Wine
# runs headless in a prefix of its own (win/wine.sh), removed afterwards. A missing tool, or a
# Wine that cannot start, fails the run: nothing has been tested then.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source win/wine.sh
source tests/run_in.sh

jobs=$(($(nproc) < 8 ? $(nproc) : 8)) # the machine is shared
GOLDEN_SECONDS=600
SCREEN_PIXELS=224000  # 640 by 350: every pixel of a drawing at its own size
DISTINCT_PICTURES=8   # of the RIP files drawn, at least this many different pictures

die() {
  echo "win/ci.sh: $*" >&2
  exit 1
}

build() {
  bash win/zip.sh build-win >/dev/null
  # The reference for the Windows programs: the same sources built for this machine.
  cmake -S . -B build-win-native -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF >/dev/null
  cmake --build build-win-native --target zux ansiflat rip2png png_sheet -j"$jobs" >/dev/null
}

# Each program must run on its own: no runtime DLL of the compiler or of a library beside it.
check_static() {
  local exe dlls
  for exe in zux.exe ansiflat/ansiflat.exe rip2png/rip2png.exe; do
    dlls=$(x86_64-w64-mingw32-objdump -p "build-win/$exe" | sed -n 's/^\s*DLL Name: //p')
    if grep -viE '^(kernel32|msvcrt|user32|advapi32|ws2_32|shell32)\.dll$' <<<"$dlls"; then
      die "$exe needs the DLLs above: it is not linked statically"
    fi
    echo "$(basename "$exe") imports only: $(tr '\n' ' ' <<<"$dlls")"
  done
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

# run_table TABLE LABEL CHECK: runs CHECK on the tab-separated fields of every row of TABLE
# that is not a comment, and says under LABEL how many rows passed.
run_table() {
  local table=$1 label=$2 check=$3 passed=0 failed=0 row fields
  while IFS= read -r row; do
    case $row in '#'* | '') continue ;; esac
    IFS=$'\t' read -r -a fields <<<"$row"
    if "$check" "${fields[@]}"; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
    fi
  done <"$table"
  echo "$label: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

run_path_cases() {
  local native_dir
  local zux_native=$native_bin/zux
  native_dir=$(mktemp -d "$scratch/native.XXXX")
  cp "$example" "$native_dir/LOGO.ANS"
  (cd "$native_dir" && "$zux_native" LOGO.ANS >/dev/null)
  native_rip=$native_dir/LOGO.RIP
  run_table win/paths.tsv "windows paths" run_path_case
}

# The art folder of win/patterns.tsv, in FOLDER: the same picture under names of every case.
make_art_folder() {
  local folder=$1 name
  mkdir -p "$folder/out"
  for name in A.ANS b.ans c.Ans dd.ans NOTES.TXT; do cp "$example" "$folder/$name"; done
}

# What the native ansiflat --rip writes for each file of the art folder, into $native_flat.
native_flat_outputs() {
  native_flat=$(mktemp -d "$scratch/native-flat.XXXX")
  make_art_folder "$native_flat"
  (cd "$native_flat" && "$native_bin/ansiflat/ansiflat" --rip -d out \
    A.ANS b.ans c.Ans dd.ans 2>/dev/null) ||
    die "the native ansiflat cannot convert the art folder"
}

# One row of win/patterns.tsv. Prints a FAIL line and returns 1 on a mismatch.
run_pattern_case() {
  local args=$1 want_status=$2 want_files=$3 want_message=$4
  local drive out fault="" files file words
  drive=$(mktemp -d "$scratch/drive.XXXX")
  make_art_folder "$drive/ART"
  ln -sfn "$drive" "$WINEPREFIX/dosdevices/x:"
  out=$drive.out
  read -r -a words <<<"$args"
  run_in "$drive/ART" "$out" timeout "$WINE_CASE_SECONDS" "$wine" "$ansiflat_exe" "${words[@]}"
  files=$(cd "$drive/ART/out" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
  if [ "$(cat "$out.status")" != "$want_status" ]; then
    fault="exit status $(cat "$out.status"): $(tail -n 2 "$out.stderr")"
  elif [ "${files% }" != "${want_files#-}" ]; then
    fault="files written: ${files:-none}"
  elif [ "$want_message" != - ] && ! tr -d '\r' <"$out.stderr" | grep -qxF "$want_message"; then
    fault="standard error: $(head -c 500 "$out.stderr")"
  fi
  for file in ${want_files#-}; do
    [ -n "$fault" ] || cmp -s "$native_flat/out/$file" "$drive/ART/out/$file" ||
      fault="out\\$file differs from the native build's"
  done
  [ -z "$fault" ] || { echo "FAIL ansiflat.exe $args (in X:\\ART): $fault"; return 1; }
}

run_pattern_cases() {
  native_flat_outputs
  run_table win/patterns.tsv "ansiflat.exe file patterns" run_pattern_case
}

# The README's folder command for cmd.exe, typed into Wine's cmd.exe in the folder of the art
# with ansiflat.exe beside it: every .ans file, whatever its case, converted as natively.
run_readme_commands() {
  local drive out fault="" name
  drive=$(mktemp -d "$scratch/drive.XXXX")
  make_art_folder "$drive/ART"
  rmdir "$drive/ART/out"
  cp "$ansiflat_exe" "$drive/ART/"
  ln -sfn "$drive" "$WINEPREFIX/dosdevices/x:"
  out=$drive.out
  run_in "$drive/ART" "$out" timeout "$WINE_CASE_SECONDS" "$wine" cmd /c "mkdir rip"
  run_in "$drive/ART" "$out" timeout "$WINE_CASE_SECONDS" "$wine" cmd /c \
    "ansiflat --rip -d rip *.ans"
  [ "$(cat "$out.status")" = 0 ] || fault="exit status $(cat "$out.status")"
  for name in A.RIP b.RIP c.RIP dd.RIP; do
    [ -n "$fault" ] || cmp -s "$native_flat/out/$name" "$drive/ART/rip/$name" ||
      fault="rip\\$name is missing or differs from the native build's"
  done
  [ -z "$fault" ] || { echo "FAIL cmd.exe: ansiflat --rip -d rip *.ans: $fault"; return 1; }
  echo "the README's cmd.exe commands: passed"
}

# The art folder of win/names.tsv, in FOLDER.
make_names_folder() {
  local folder=$1 name
  mkdir -p "$folder/out" "$folder/Папка/日本"
  for name in Привет.ANS 日本語.ANS café.ANS 🎨.ANS Папка/日本/絵.ANS; do
    cp "$example" "$folder/$name"
  done
  cp "$names_rip" "$folder/Рисунок.RIP"
}

# The words of ARGS, each holding * or ? replaced by the names it matches in the current folder,
# as a shell on Linux passes them (the word itself when it matches none).
expand_words() {
  local word matches
  for word in $1; do
    if [[ $word == *[*?]* ]] && matches=$(compgen -G "$word"); then
      printf '%s\n' "$matches"
    else
      printf '%s\n' "$word"
    fi
  done
}

# The files below FOLDER, one a line, sorted.
files_below() {
  (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

# Standard output and standard error of a run, their lines sorted, line ends made LF.
printed_lines() {
  cat "$1.stdout" "$1.stderr" | tr -d '\r' | LC_ALL=C sort
}

# Where the build puts PROGRAM (zux, ansiflat or rip2png), below the build folder.
program_path() {
  case $1 in
    zux) echo zux ;;
    *) echo "$1/$1" ;;
  esac
}

# Whether a line of the run REPORT begins with TEXT.
prints_line_starting() {
  local line
  while IFS= read -r line; do
    [[ $line == "$2"* ]] && return 0
  done < <(printed_lines "$1")
  return 1
}

# What PROGRAM.exe WORDS... shows on a console, run in the folder X:\ART of DRIVE: Wine's
# console on a pseudo-terminal (script, of util-linux), its cursor moves taken out.
console_text() {
  local drive=$1 program=$2 command
  shift 2
  command=$(printf '%q ' timeout "$WINE_CASE_SECONDS" "$wine" \
    "$PWD/build-win/$(program_path "$program").exe" "$@")
  (cd "$drive/ART" && script -qec "$command" /dev/null </dev/null) |
    sed -E $'s/\e\\[1C/ /g; s/\e\\[[?0-9;]*[a-zA-Z]//g; s/\r//g'
}

# One row of win/names.tsv, natively and under Wine, in fresh folders. Prints a FAIL line and
# returns 1 on a mismatch.
run_name_case() {
  local program=$1 args=$2 native_args=$3 want_status=$4 want_files=$5 want_line=$6
  local native windows fault="" before new file words native_words shown
  native=$(mktemp -d "$scratch/names-native.XXXX")
  windows=$(mktemp -d "$scratch/drive.XXXX")
  make_names_folder "$native"
  make_names_folder "$windows/ART"
  before=$(files_below "$windows/ART")
  ln -sfn "$windows" "$WINEPREFIX/dosdevices/x:"
  [ "$native_args" = = ] && native_args=$args
  mapfile -t native_words < <(cd "$native" && expand_words "$native_args")
  read -r -a words <<<"$args"
  run_in "$native" "$native.out" "$native_bin/$(program_path "$program")" "${native_words[@]}"
  run_in "$windows/ART" "$windows.out" timeout "$WINE_CASE_SECONDS" "$wine" \
    "$PWD/build-win/$(program_path "$program").exe" "${words[@]}"
  new=$(LC_ALL=C comm -13 <(echo "$before") <(files_below "$windows/ART") | tr '\n' ' ')
  if [ "$(cat "$windows.out.status")" != "$want_status" ]; then
    fault="exit status $(cat "$windows.out.status"): $(tail -n 2 "$windows.out.stderr")"
  elif [ "$(cat "$native.out.status")" != "$want_status" ]; then
    fault="the native build's exit status is $(cat "$native.out.status")"
  elif [ "${new% }" != "$want_files" ]; then
    fault="new files: ${new:-none}"
  # A name that a folder run finds has Windows's separator, \, where the native build has /.
  elif ! cmp -s <(printed_lines "$native.out") <(printed_lines "$windows.out" | tr '\\' /); then
    fault="it printed: $(printed_lines "$windows.out" | head -c 500); natively: $(printed_lines "$native.out" | head -c 500)"
  elif [ "$want_line" != - ] && ! prints_line_starting "$windows.out" "$want_line"; then
    fault="no line begins with: $want_line"
  fi
  for file in $want_files; do
    [ -n "$fault" ] || cmp -s "$native/$file" "$windows/ART/$file" ||
      fault="$file differs from the native build's"
  done
  if [ -z "$fault" ] && [ "$want_line" != - ]; then
    rm -rf "$windows/ART" && make_names_folder "$windows/ART"
    shown=$(console_text "$windows" "$program" "${words[@]}")
    grep -qF -- "$want_line" <<<"$shown" || fault="a console shows: $(tail -n 3 <<<"$shown")"
  fi
  [ -z "$fault" ] || { echo "FAIL $program.exe $args (in X:\\ART): $fault"; return 1; }
}

run_name_cases() {
  local art
  command -v script >/dev/null ||
    { echo "FAIL: script not found: install bsdutils, for the console cases"; return 1; }
  art=$(mktemp -d "$scratch/names-rip.XXXX")
  cp "$example" "$art/A.ANS"
  (cd "$art" && "$native_bin/zux" A.ANS >/dev/null)
  names_rip=$art/A.RIP
  run_table win/names.tsv "names in other languages" run_name_case
}

# RIP files to draw, into FOLDER: the golden cases' and those the native ansiflat --rip makes
# of the example and of ansiflat's fixtures.
gather_rip_files() {
  local folder=$1 art
  art=$(mktemp -d "$scratch/art.XXXX")
  mkdir -p "$folder"
  cp tests/golden/cases/*/out/*.RIP "$folder/"
  cp "$example" "$art/EXAMPLE.ANS"
  cp art/tests/fixtures/*.ans "$art/"
  (cd "$art" && "$native_bin/ansiflat/ansiflat" --rip -d "$folder" ./*.ANS ./*.ans 2>/dev/null) ||
    die "the native ansiflat cannot convert the example and the fixtures"
  rm -f "$folder"/*.FLAT.ANS
}

# One RIP file drawn by the native rip2png and by rip2png.exe: the same status, messages and
# pixels. Prints a FAIL line and returns 1 on a mismatch.
compare_drawing() {
  local folder=$1 rip=$2 name fault=""
  name=$(basename "$rip" .RIP)
  run_in "$folder" "$folder/$name.native" "$native_bin/rip2png/rip2png" "$rip" "$name.native.png"
  run_in "$folder" "$folder/$name.win" timeout "$WINE_CASE_SECONDS" "$wine" "$rip2png_exe" \
    "$rip" "$name.win.png"
  if ! cmp -s "$folder/$name.native.status" "$folder/$name.win.status"; then
    fault="exit status $(cat "$folder/$name.win.status"), native $(cat "$folder/$name.native.status")"
  elif ! tr -d '\r' <"$folder/$name.win.stderr" | cmp -s "$folder/$name.native.stderr" -; then
    fault="standard error: $(head -c 500 "$folder/$name.win.stderr")"
  elif [ -f "$folder/$name.native.png" ] &&
    ! "$native_bin/bench/png_sheet" "$folder/$name.native.png" "$folder/$name.win.png" \
      "$folder/$name.sheet.png" | grep -q "($SCREEN_PIXELS of $SCREEN_PIXELS)"; then
    fault="its pixels differ from the native drawing's"
  fi
  [ -z "$fault" ] || { echo "FAIL rip2png.exe $rip: $fault"; return 1; }
}

# Every drawing compared; the native pictures must not all be one picture, or the check is kind.
run_drawing_cases() {
  local folder passed=0 failed=0 rip pictures
  folder=$(mktemp -d "$scratch/draw.XXXX")
  gather_rip_files "$folder"
  for rip in "$folder"/*.RIP; do
    if compare_drawing "$folder" "$(basename "$rip")"; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
    fi
  done
  pictures=$(md5sum "$folder"/*.native.png | cut -d' ' -f1 | sort -u | wc -l)
  [ "$pictures" -ge "$DISTINCT_PICTURES" ] ||
    { echo "FAIL rip2png.exe: the native drawings are only $pictures pictures"; failed=$((failed + 1)); }
  echo "rip2png.exe drawings: $passed passed, $failed failed ($pictures different pictures)"
  [ "$failed" -eq 0 ]
}

main() {
  build
  check_static

  scratch=$(mktemp -d)
  trap cleanup EXIT
  wine_start || die "Wine cannot start, so the Windows build was not tested"

  native_bin=$PWD/build-win-native
  zux_exe=$PWD/build-win/zux.exe
  ansiflat_exe=$PWD/build-win/ansiflat/ansiflat.exe
  rip2png_exe=$PWD/build-win/rip2png/rip2png.exe
  example=$PWD/examples/WELCOME.ANS
  local golden=0 paths=0 patterns=0 names=0 drawings=0
  timeout "$GOLDEN_SECONDS" bash tests/golden/run.sh --launcher "$wine" build-win/zux.exe ||
    golden=$?
  run_path_cases || paths=$?
  run_pattern_cases || patterns=$?
  run_readme_commands || patterns=$?
  run_name_cases || names=$?
  run_drawing_cases || drawings=$?
  [ "$golden" -eq 0 ] && [ "$paths" -eq 0 ] && [ "$patterns" -eq 0 ] && [ "$names" -eq 0 ] &&
    [ "$drawings" -eq 0 ]
}

main "$@"
