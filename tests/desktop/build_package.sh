#!/usr/bin/env bash
# Builds the Debian package of a build folder into PACKAGE_DIR, replacing any older one, for
# the tests that unpack it.
# Usage: build_package.sh CPACK BUILD_DIR PACKAGE_DIR
set -euo pipefail
cpack=$1
build=$2
packages=$3
rm -rf "$packages"
mkdir -p "$packages"
if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$packages" >"$packages/cpack.log" 2>&1; then
  cat "$packages/cpack.log" >&2
  exit 1
fi
