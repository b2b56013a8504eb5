# flat_match (bench/flat_match.cpp), built in Release in build-flat-match/ for the scripts
# that measure with it. Sourced, not run.
#
#   flat_match ARG...                           the program on its arguments
#   flat_match_on_folder NAME COMMAND [CORPUS_DIR]
#                                               flat_match COMMAND CORPUS_DIR; CORPUS_DIR
#                                               defaults to ../shared/corpus beside the repo,
#                                               and NAME heads the message when it is no folder
flat_match_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$flat_match_root/bench/release_build.sh"

flat_match() {
  release_build "$flat_match_root/build-flat-match" ON flat_match
  "$flat_match_root/build-flat-match/bench/flat_match" "$@"
}

flat_match_on_folder() {
  local name=$1 command=$2 corpus=${3:-$flat_match_root/../shared/corpus}
  [ -d "$corpus" ] || { echo "$name: no folder $corpus" >&2; exit 2; }
  flat_match "$command" "$corpus"
}
