#!/usr/bin/env bash
# Runs the desktop's own validators on the menu entry and the AppStream data: any error or
# warning fails, since software centres and menus drop or mislabel entries that have them.
# Usage: metadata.sh FILE.desktop FILE.metainfo.xml
set -euo pipefail
desktop=$1
metainfo=$2
status=0

# desktop-file-validate prints nothing for a clean file, and its hints name real mistakes too.
if ! output=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$output" ]; then
  echo "FAIL: desktop-file-validate $desktop:" >&2
  echo "$output" >&2
  status=1
fi

# --no-net: the screenshot's address is checked for its form, not fetched.
if ! output=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1) ||
  grep -Eq '^[EW]:' <<<"$output"; then
  echo "FAIL: appstreamcli validate $metainfo:" >&2
  echo "$output" >&2
  status=1
fi
exit "$status"
