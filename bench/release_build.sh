# Builds targets of the project in Release, for measuring. Sourced, not run.
#
#   release_build DIR TOOLS TARGET...   TOOLS is ON to build the preview tools (libpng), else OFF
release_build() {
  local dir=$1 tools=$2
  shift 2
  local root jobs
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  jobs=$(($(nproc) < 8 ? $(nproc) : 8))
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DZUX_TESTS=OFF -DZUX_TOOLS="$tools" >/dev/null
  cmake --build "$dir" -j"$jobs" --target "$@" >/dev/null
}
