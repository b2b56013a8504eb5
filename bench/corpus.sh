# The folder of art that a measurement reads. Sourced, not run.
#
#   corpus_dir NAME [CORPUS_DIR]   sets $corpus to CORPUS_DIR or, when it is not given, to
#                                  $ZUX_CORPUS; exits with status 2, the message headed NAME,
#                                  when neither names a folder
corpus_dir() {
  local name=$1 given=${2:-${ZUX_CORPUS:-}}
  if [ -z "$given" ]; then
    echo "$name: give a folder of ANSI art as CORPUS_DIR, or set ZUX_CORPUS to one" >&2
    exit 2
  fi
  [ -d "$given" ] || { echo "$name: no folder $given" >&2; exit 2; }
  corpus=$(cd "$given" && pwd)
}
