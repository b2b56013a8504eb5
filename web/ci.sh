#!/usr/bin/env bash
# web/ci.sh [BUILD_DIR]: builds the web page, installs the browser test's npm packages from
# the lock file and runs the test against the native programs in BUILD_DIR (default build).
set -euo pipefail
web=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$web/../build}" && pwd)

fail() {
  echo "web/ci.sh: $*" >&2
  exit 1
}
command -v node >/dev/null || fail "node not found: install Debian's nodejs package"
command -v npm >/dev/null || fail "npm not found: install Debian's npm package"

"$web/build.sh"
(cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
node "$web/test.mjs" --page "$web/build/page" --build "$build"
