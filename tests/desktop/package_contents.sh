#!/usr/bin/env bash
# Unpacks the Debian package as dpkg would install it and checks its tree, its control fields,
# its debug symbols package and that the packed executable starts.
# Usage: package_contents.sh PACKAGE_DIR VERSION
set -euo pipefail
packages=$1
version=$2
here=$(dirname "$0")
deb=$packages/forkdraw_${version}_$(dpkg --print-architecture).deb
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}
if [ ! -f "$deb" ]; then
  echo "FAIL: no package $deb; found:" >&2
  ls "$packages" >&2
  exit 1
fi
scratch=$(mktemp -d)
program=
cleanup() {
  if [ -n "$program" ]; then
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

dpkg-deb -x "$deb" "$scratch/root"
# Everything lives under /usr: nothing in /usr/local, /opt or the build folder's prefix.
[ "$(ls -A "$scratch/root")" = usr ] || fail "the package installs outside /usr: $(ls -A "$scratch/root")"
"$here/check_tree.sh" "$scratch/root" "$version" debian || status=1

# Field, and a pattern that its value must match.
fields=(
  "Package=^forkdraw$"
  "Version=^$version$"
  "Architecture=^$(dpkg --print-architecture)$"
  "Section=^graphics$"
  "Maintainer=^[^<]+ <[^@> ]+@[^@> ]+>$"
  "Description=^[a-z]"
)
# dpkg-shlibdeps must have found the Qt 6 libraries the executable links against.
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
  fields+=("Depends=(^|, )$library( |,|$)")
done
for entry in "${fields[@]}"; do
  name=${entry%%=*}
  pattern=${entry#*=}
  value=$(dpkg-deb -f "$deb" "$name")
  [[ $value =~ $pattern ]] || fail "$name is '$value', expected to match '$pattern'"
done

# Package managers show the first line in lists and the rest on the package's own page.
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 2 ] || fail "the Description has no long part"

executable=$scratch/root/usr/bin/forkdraw
[[ $(file -b "$executable") =~ ", stripped" ]] || fail "the packed executable is not stripped"
# Debian's hardening: full RELRO with immediate binding, a position-independent executable.
# (Each tool's output is read whole: grep -q would end the pipe before the tool is done.)
dynamic=$(readelf -d "$executable")
grep -Eq 'FLAGS.*BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "the executable binds lazily"
[[ $(readelf -h "$executable") =~ DYN ]] || fail "the executable is not position-independent"
[[ $(readelf --dyn-syms --wide "$executable") =~ __[a-z]+_chk@ ]] ||
  fail "the executable calls no fortified function: built without _FORTIFY_SOURCE"

# Debian's machine-readable copyright file, with the licence of the repository's LICENSE.
copyright=$scratch/root/usr/share/doc/forkdraw/copyright
if [ -f "$copyright" ]; then
  head -n 1 "$copyright" |
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "the copyright file is not in Debian's machine-readable format"
  grep -q '^License: Expat$' "$copyright" || fail "the copyright file names no Expat (MIT) licence"
fi

# The stripped debug information is in the -dbgsym package, under the executable's build id.
dbgsym=$packages/forkdraw-dbgsym_${version}_$(dpkg --print-architecture).deb
build_id=$(readelf -n "$executable" | sed -n 's/.*Build ID: *//p')
if [ ! -f "$dbgsym" ]; then
  fail "no $dbgsym"
elif [ -z "$build_id" ]; then
  fail "the executable has no build id for its debug symbols to be found by"
else
  debug=usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
  grep -q "\./$debug$" <<<"$(dpkg-deb -c "$dbgsym")" || fail "$dbgsym holds no $debug"
fi
# A run path into the build folder would load its libraries from a folder users do not have.
if grep -Eq "RPATH|RUNPATH" <<<"$dynamic"; then
  fail "the packed executable keeps a run path: $(readelf -d "$executable" | grep -E 'RPATH|RUNPATH')"
fi

# Still running after two seconds counts as started: a missing library or plugin ends it first.
QT_QPA_PLATFORM=offscreen "$executable" 2>"$scratch/stderr" &
program=$!
for _ in $(seq 20); do
  sleep 0.1
  if ! kill -0 "$program" 2>/dev/null; then
    code=0
    wait "$program" || code=$?
    program=
    fail "the packed executable ended with status $code within 2 s; it printed:"
    cat "$scratch/stderr" >&2
    break
  fi
done
exit "$status"
