#!/usr/bin/env bash
# Runs lintian with every tag shown (experimental, informational and pedantic ones too) on the
# Debian packages; the packages pass only if it names no tag at all.
# Usage: lintian.sh PACKAGE_DIR
set -euo pipefail
packages=$1
debs=("$packages"/*.deb)
[ -f "${debs[0]}" ] || {
  echo "FAIL: no package in $packages" >&2
  exit 1
}
output=$(lintian -EvIL +pedantic "${debs[@]}" 2>&1) || true
echo "lintian -EvIL +pedantic ${debs[*]##*/}:"
echo "$output"
# Besides tags, lintian says only that it runs as root, and with -v which package it reads.
tags=$(grep -Ev '^(running with root privileges is not recommended!|N: .*)$' <<<"$output" || true)
if [ -n "$tags" ]; then
  echo "FAIL: lintian reports:" >&2
  echo "$tags" >&2
  exit 1
fi
