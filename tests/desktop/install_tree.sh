#!/usr/bin/env bash
# Installs a build folder into a temporary prefix, as `cmake --install` would for a user, and
# checks the tree that results.
# Usage: install_tree.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake=$1
build=$2
version=$3
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cmake" --install "$build" --prefix "$scratch/root/usr" >"$scratch/install.log" || {
  cat "$scratch/install.log" >&2
  exit 1
}
"$here/check_tree.sh" "$scratch/root" "$version"
