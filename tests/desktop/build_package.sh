#!/usr/bin/env bash
# Builds the Debian packages and the source package twice at once, from two copies of the source
# at different paths, into PACKAGE_DIR/a and PACKAGE_DIR/b/twice, and checks that the two builds
# are byte for byte the same: packages that anyone can rebuild and compare.
# Usage: build_package.sh SCRIPTS_PACKAGE PACKAGE_DIR
set -euo pipefail
package=$1
packages=$2
rm -rf "$packages"
mkdir -p "$packages"
# Half the processors each, so the two builds together use what one would.
PACKAGE_JOBS=3 "$package" "$packages/a" >"$packages/a.log" 2>&1 &
first=$!
code=0
PACKAGE_JOBS=3 "$package" "$packages/b/twice" >"$packages/b.log" 2>&1 || code=$?
wait "$first" || code=$?
if [ "$code" -ne 0 ]; then
  cat "$packages/a.log" "$packages/b.log" >&2
  exit 1
fi
status=0
for file in "$packages"/a/*.deb "$packages"/a/*.dsc "$packages"/a/*.tar.*; do
  name=$(basename "$file")
  echo "$name: $(sha256sum <"$file" | cut -c1-16)"
  if ! cmp -s "$file" "$packages/b/twice/$name"; then
    echo "FAIL: $name differs between two builds of the same source" >&2
    status=1
  fi
done
dbgsym=("$packages"/a/forkdraw-dbgsym_*.deb)
[ -f "${dbgsym[0]}" ] || {
  echo "FAIL: no -dbgsym package beside the program's" >&2
  status=1
}
exit "$status"
