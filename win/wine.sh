# A headless Wine of its own for the Windows tests (sourced, not run).
#
#   wine_start      finds wine64 and wineserver, builds a fresh prefix and runs a builtin
#                   program in it; prints what Wine said and returns 1 when it cannot start.
#                   Then "$wine" PROGRAM.exe ARGS... runs a Windows program.
#   wine_stop       ends the Wine server and removes the prefix (safe to call twice).
#
# Needs the Debian packages wine and wine64; it installs nothing.

WINE_START_SECONDS=240 # the first start builds the prefix, slow on a small machine
WINE_CASE_SECONDS=60 # one run of a Windows program, the probe too

first_command() {
  local c
  for c in "$@"; do
    if command -v "$c" >/dev/null; then
      command -v "$c"
      return 0
    fi
  done
  return 1
}

wine_start() {
  wine=$(first_command wine64 /usr/lib/wine/wine64 wine) ||
    { echo "wine64 not found: install the Debian packages wine and wine64" >&2; return 1; }
  wineserver=$(first_command wineserver /usr/lib/wine/wineserver64) ||
    { echo "wineserver not found: install the Debian package wine" >&2; return 1; }
  export WINEPREFIX
  WINEPREFIX=$(mktemp -d)
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer to ask about
  unset DISPLAY WAYLAND_DISPLAY
  local log=$WINEPREFIX.log status=0
  timeout "$WINE_START_SECONDS" "$wine" wineboot -i </dev/null >"$log" 2>&1 || status=$?
  if [ "$status" = 0 ]; then
    timeout "$WINE_CASE_SECONDS" "$wine" cmd /c echo wine-started </dev/null >>"$log" 2>&1 || true
  else
    echo "wineboot -i ended with status $status (124: still running after ${WINE_START_SECONDS}s)" >>"$log"
  fi
  if ! grep -q wine-started "$log"; then
    echo "Wine cannot start here. What it said:" >&2
    cat "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}

wine_stop() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX" "$WINEPREFIX.log"
  WINEPREFIX=
}
