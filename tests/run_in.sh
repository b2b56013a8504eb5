# Runs a command in a folder as the tests run the converter: standard input from /dev/null,
# standard output and standard error into files, the exit status kept. Sourced, not run.
#
#   run_in DIR REPORT COMMAND...   leaves REPORT.stdout, REPORT.stderr and REPORT.status
#
# REPORT is an absolute path prefix, outside DIR where the files left in DIR are checked.
run_in() {
  local dir=$1 report=$2 status=0
  shift 2
  (cd "$dir" && "$@" </dev/null >"$report.stdout" 2>"$report.stderr") || status=$?
  echo "$status" >"$report.status"
}

# Prints the banner every run of the converter starts with, its version line taken from the
# project's one version, in the root CMakeLists.txt.
golden_banner() {
  local root version
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  version=$(sed -n 's/^project(zux VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
  [ -n "$version" ] || { echo "golden_banner: no project version in $root/CMakeLists.txt" >&2; return 1; }
  sed "s/@PROJECT_VERSION@/$version/" "$root/tests/golden/banner"
}
