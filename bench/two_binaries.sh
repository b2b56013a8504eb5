# The start of a comparison of two builds of one program, for same_output.sh and
# same_flat_output.sh. Sourced, not run.
#
#   two_binaries USAGE "$@"   with "$@" being OLD NEW FILE_OR_FOLDER...
#
# Sets `old` and `new`, the two binaries as whole paths; `inputs`, every file given or found
# in the folders given other than .tsv files (the corpus's MANIFEST.tsv), as whole paths in
# order, since the programs run on links to them made in another folder; and `work`, a scratch
# folder with an `old` and a `new` folder in it, removed when the script ends.
two_binaries() {
  local usage=$1
  shift
  [ $# -ge 3 ] || { echo "usage: $usage" >&2; exit 2; }
  old=$(realpath "$1")
  new=$(realpath "$2")
  shift 2
  local places=() place
  for place in "$@"; do places+=("$(realpath "$place")"); done
  mapfile -d '' inputs < <(find "${places[@]}" -type f ! -name '*.tsv' -print0 | sort -z)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/old" "$work/new"
}
