#!/usr/bin/env bash
# Renders each manual page as man shows it and fails on any warning from groff.
#
#   doc/check-pages.sh PAGE...
#
# Needs man (Debian's man-db, which brings groff-base).
set -u
command -v man >/dev/null || { echo "check-pages: man not found: install man-db"; exit 1; }
command -v groff >/dev/null || { echo "check-pages: groff not found: install groff-base"; exit 1; }
[ $# -gt 0 ] || { echo "usage: check-pages.sh PAGE..." >&2; exit 2; }

failed=0
for page in "$@"; do
  status=0
  # man exits 0 after a warning: the warnings on standard error are what count.
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || status=$?
  if [ "$status" != 0 ] || [ -n "$warnings" ]; then
    echo "FAIL $page (man status $status)"
    [ -n "$warnings" ] && echo "$warnings"
    failed=1
  else
    echo "ok $page"
  fi
done
exit "$failed"
