#!/usr/bin/env bash
# Checks an installed forkdraw: every file where desktops look for it, and the files naming
# each other by the same id, so the menu entry, its icon and the software centre's page join up.
# Usage: check_tree.sh ROOT VERSION [debian]   (ROOT stands for /, so ROOT/usr holds bin/ and
# share/; debian: as the Debian package lays it out, with its documents and compressed pages)
set -euo pipefail
root=$1
version=$2
layout=${3:-install}
prefix=$root/usr
id=io.github.forkdraw.Forkdraw
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

# Each file to install, and a pattern for what `file` says about it.
expected=(
  "bin/forkdraw=ELF .*executable"
  "share/applications/$id.desktop=text"
  "share/metainfo/$id.metainfo.xml=XML"
  "share/icons/hicolor/scalable/apps/$id.svg=SVG"
)
if [ "$layout" = debian ]; then
  expected+=(
    "share/man/man1/forkdraw.1.gz=gzip compressed"
    "share/doc/forkdraw/changelog.gz=gzip compressed"
    "share/doc/forkdraw/copyright=text"
  )
else
  expected+=("share/man/man1/forkdraw.1=troff")
fi
# The print dialog's module, in the program's own folder of the library folder (lib, or a
# multiarch one under it), which the program finds relative to bin/.
module=$(cd "$prefix" && find lib -path '*/forkdraw/forkdraw-print-dialog.so' 2>/dev/null | head -n 1)
expected+=("${module:-lib/forkdraw/forkdraw-print-dialog.so}=ELF .*shared object")
# Themes look a size up in the folder of that name: a PNG of another size there is ignored.
for size in 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png=PNG image data, $size x $size,")
done

for entry in "${expected[@]}"; do
  path=${entry%%=*}
  kind=${entry#*=}
  if [ ! -f "$prefix/$path" ]; then
    fail "missing $path"
    continue
  fi
  description=$(file -b "$prefix/$path")
  [[ $description =~ $kind ]] || fail "$path is '$description', expected '$kind'"
done
[ -x "$prefix/bin/forkdraw" ] || fail "bin/forkdraw is not executable"

# A file anywhere else is one that no desktop finds.
wanted=$(printf '%s\n' "${expected[@]%%=*}" | sort)
actual=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
if [ "$actual" != "$wanted" ]; then
  fail "the installed files differ from the expected ones (< expected, > installed):"
  diff <(echo "$wanted") <(echo "$actual") >&2 || true
fi

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [ -f "$desktop" ] && [ -f "$metainfo" ]; then
  key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
  element() { sed -n "s:.*<$1[^>]*>\(.*\)</$1>.*:\1:p" "$metainfo" | head -n 1; }

  # A launcher runs Exec through PATH, which holds PREFIX/bin once forkdraw is installed there.
  program=$(key Exec)
  program=${program%% *}
  case $program in
  /*) fail "Exec=$program is an absolute path: the package could not be installed elsewhere" ;;
  *) [ -x "$prefix/bin/$program" ] || fail "Exec=$program is not an executable in $prefix/bin" ;;
  esac
  [ "$(key Icon)" = "$id" ] || fail "Icon=$(key Icon) names no installed icon; expected $id"

  [ "$(element id)" = "$id" ] || fail "the metainfo's id is '$(element id)', expected $id"
  [ "$(element launchable)" = "$id.desktop" ] ||
    fail "the metainfo launches '$(element launchable)', but the entry is $id.desktop"
  release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
  [ "$release" = "$version" ] ||
    fail "the newest release in the metainfo is '$release', but the program is $version"
fi

# AppStream's own view of the tree: the metainfo, and the entry and icons it refers to.
if ! output=$(appstreamcli validate-tree --no-net --explain "$root" 2>&1) ||
  grep -Eq '^ *[EW]:' <<<"$output"; then
  fail "appstreamcli validate-tree $root:"
  echo "$output" >&2
fi
exit "$status"
