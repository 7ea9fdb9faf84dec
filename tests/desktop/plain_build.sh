#!/usr/bin/env bash
# Configures the source as a plain CMake build would, with no preset and no build type, and
# with BUILD_TESTING off: it must register no test and default to an optimised build with
# debug information.
# Usage: plain_build.sh CMAKE CTEST SOURCE_DIR GENERATOR
set -euo pipefail
cmake=$1
ctest=$2
source=$3
generator=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
if ! "$cmake" -S "$source" -B "$scratch" -G "$generator" -DBUILD_TESTING=OFF >"$scratch.log" 2>&1; then
  cat "$scratch.log" >&2
  rm -f "$scratch.log"
  exit 1
fi
rm -f "$scratch.log"
type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$scratch/CMakeCache.txt")
[ "$type" = RelWithDebInfo ] || {
  echo "FAIL: the build type with none given is '$type', expected RelWithDebInfo" >&2
  status=1
}
listed=$("$ctest" --test-dir "$scratch" -N 2>&1 || true)
if grep -q "Test *#" <<<"$listed"; then
  echo "FAIL: with BUILD_TESTING=OFF the build still registers tests:" >&2
  echo "$listed" >&2
  status=1
fi
# Nor does it build them: no target of a test suite.
targets=$("$cmake" --build "$scratch" --target help 2>&1 || true)
if grep -Eq '(_tests|window_tests)(:|$| )' <<<"$targets"; then
  echo "FAIL: with BUILD_TESTING=OFF the build still has test targets:" >&2
  grep -E '_tests' <<<"$targets" >&2
  status=1
fi
exit "$status"
