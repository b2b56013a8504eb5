# The line that heads a measurement's figures: what was measured, on what, and when. Sourced,
# not run.
#
#   bench_stamp BUILD_DIR   prints the source's commit ("+ changes" when the files differ
#                           from it), BUILD_DIR's build type and compiler, the machine's
#                           cores and the date and time in UTC
bench_stamp() {
  local cache=$1/CMakeCache.txt root commit type compiler
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  commit=$(git -C "$root" describe --always --dirty=' + changes' 2>/dev/null || echo "no commit")
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache")
  compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
  printf 'build: %s, %s, %s; %s cores; %s\n' "$commit" "${type:-no build type}" \
    "$("$compiler" --version | head -n 1)" "$(nproc)" "$(date -u '+%Y-%m-%d %H:%M UTC')"
}
