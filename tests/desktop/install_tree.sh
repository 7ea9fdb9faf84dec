#!/usr/bin/env bash
# Installs a build folder into a temporary prefix, as `cmake --install` would for a user, checks
# the tree that results, then uninstalls it as the README says and checks that the prefix is as
# it was, with a file of someone else's left where it was.
# Usage: install_tree.sh CMAKE BUILD_DIR VERSION UNINSTALL_SCRIPT
set -euo pipefail
cmake=$1
build=$2
version=$3
uninstall=$4
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/root/usr
mkdir -p "$prefix/share/applications"
echo "[Desktop Entry]" >"$prefix/share/applications/other.desktop"
before=$(cd "$scratch" && find . | sort)

"$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" || {
  cat "$scratch/install.log" >&2
  exit 1
}
mv "$prefix/share/applications/other.desktop" "$scratch/other.desktop"
status=0
"$here/check_tree.sh" "$scratch/root" "$version" || status=1
mv "$scratch/other.desktop" "$prefix/share/applications/other.desktop"

# An install elsewhere in between must not change what the uninstall removes.
"$cmake" --install "$build" --prefix "$scratch/elsewhere" >/dev/null
rm -rf "$scratch/elsewhere"
# As the README gives it: the build folder named relative to where the command runs.
(cd "$(dirname "$build")" &&
  "$cmake" -D BUILD="$(basename "$build")" -D PREFIX="$prefix" -P "$uninstall") \
  >"$scratch/uninstall.log" || {
  cat "$scratch/uninstall.log" >&2
  exit 1
}
after=$(cd "$scratch" && find . ! -name '*.log' | sort)
if [ "$after" != "$before" ]; then
  echo "FAIL: the uninstall left the prefix otherwise than it was (< before, > after):" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  status=1
fi
exit "$status"
