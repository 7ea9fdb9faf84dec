#!/usr/bin/env bash
# Checks the manual page: groff formats it without a warning, man shows it, and it names every
# option that --help lists.
# Usage: manual_page.sh FORKDRAW.1 FORKDRAW
set -euo pipefail
page=$1
forkdraw=$2
status=0
if ! output=$(groff -ww -z -man "$page" 2>&1) || [ -n "$output" ]; then
  echo "FAIL: groff -ww -z -man $page:" >&2
  echo "$output" >&2
  status=1
fi
text=$(MANWIDTH=80 man -l "$page" 2>&1) || true
for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT "EXIT STATUS"; do
  grep -q "^$section\$" <<<"$text" || {
    echo "FAIL: the page has no $section section" >&2
    status=1
  }
done
for variable in DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR; do
  grep -q "^ *$variable\$" <<<"$text" || {
    echo "FAIL: the page's environment names no $variable" >&2
    status=1
  }
done
# The program's own options, as --help spells them ("-h, --help"), each heading an entry.
while read -r option; do
  grep -Eq -- "^ +$option\$" <<<"$text" || {
    echo "FAIL: the page has no entry for $option, which --help lists" >&2
    status=1
  }
done < <("$forkdraw" --help | grep -Eo -- '^  -[a-z], --[a-z]+' | sed 's/^  //')
exit "$status"
