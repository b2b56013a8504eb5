# Joins a folder of art into one input for zux. Sourced, not run.
#
#   corpus_stream ZUX CORPUS_DIR OUT   writes OUT and prints how many files it kept
#
# Each file is cut at its first SUB (where the art ends) and kept when ZUX converts it on its
# own without an error, so that one failing file does not end the joined run.
corpus_stream() {
  local zux=$1 corpus=$2 out=$3 parts kept=0 all=0 file
  parts=$(mktemp -d)
  : >"$parts/once"
  for file in "$corpus"/*; do
    case $file in *.tsv) continue ;; esac
    all=$((all + 1))
    perl -0777 -pe 's/\x1a.*//s' "$file" >"$parts/piece.ans"
    if "$zux" "$parts/piece.ans" >/dev/null 2>&1; then
      cat "$parts/piece.ans" >>"$parts/once"
      kept=$((kept + 1))
    fi
  done
  mv "$parts/once" "$out"
  rm -rf "$parts"
  echo "$kept of $all files kept"
}
