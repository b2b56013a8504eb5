#!/usr/bin/env bash
# web/ci.sh [BUILD_DIR]: builds the web page, which installs the npm packages of the lock file
# too, and runs the browser test against the native programs in BUILD_DIR (default build).
set -euo pipefail
web=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$web/../build}" && pwd)

fail() {
  echo "web/ci.sh: $*" >&2
  exit 1
}
command -v node >/dev/null || fail "node not found: install Debian's nodejs package"

"$web/build.sh"
node "$web/test.mjs" --page "$web/build/page" --build "$build"
