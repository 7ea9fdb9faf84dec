#!/usr/bin/env bash
# Runs lintian with every tag shown (experimental, informational and pedantic ones too) on the
# Debian packages and on the source package; each passes only if lintian names no tag at all.
# Usage: lintian.sh PACKAGE_DIR
set -euo pipefail
packages=$1
status=0

# lint WHAT FILE...: a pattern that matched nothing stays as it is, and is no file.
lint() {
  local what=$1 file output tags
  shift
  for file in "$@"; do
    if [ ! -f "$file" ]; then
      echo "FAIL: $what: no $file" >&2
      status=1
      return
    fi
  done
  output=$(lintian -EvIL +pedantic "$@" 2>&1) || true
  echo "lintian -EvIL +pedantic ${*##*/}:"
  echo "$output"
  # Besides tags, lintian says only that it runs as root, and with -v which package it reads.
  tags=$(grep -Ev '^(running with root privileges is not recommended!|N: .*)$' <<<"$output" || true)
  if [ -n "$tags" ]; then
    echo "FAIL: lintian reports on $what:" >&2
    echo "$tags" >&2
    status=1
  fi
}

lint "the packages" "$packages"/*.deb
lint "the source package" "$packages"/*.dsc "$packages"/*_source.changes
exit "$status"
