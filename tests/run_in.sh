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
