# flat_match (bench/flat_match/), built in Release in build-flat-match/ for the scripts that
# measure with it. Sourced, not run.
#
#   flat_match ARG...                           the program on its arguments
#   flat_match_on_folder NAME COMMAND [CORPUS_DIR]
#                                               the build and the date, then flat_match
#                                               COMMAND CORPUS_DIR; CORPUS_DIR defaults to
#                                               $ZUX_CORPUS, and NAME heads the message when
#                                               there is no folder
flat_match_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
flat_match_build=$flat_match_root/build-flat-match
source "$flat_match_root/bench/release_build.sh"
source "$flat_match_root/bench/corpus.sh"
source "$flat_match_root/bench/stamp.sh"

flat_match() {
  release_build "$flat_match_build" ON flat_match
  "$flat_match_build/bench/flat_match" "$@"
}

flat_match_on_folder() {
  corpus_dir "$1" "${3:-}"
  release_build "$flat_match_build" ON flat_match
  bench_stamp "$flat_match_build"
  "$flat_match_build/bench/flat_match" "$2" "$corpus"
}
