#!/usr/bin/env bash
# The program's answers on its command line, from a table of cases: each runs the built
# program with a display (a private Xvfb) or without one, and checks its exit status, its
# standard output and its standard error. "runs" means still running after 1.5 s: the window
# is up, as with no option at all.
# Usage: command_line.sh FORKDRAW VERSION
set -euo pipefail
forkdraw=$1
version=$2
# shellcheck source=../support/x-session.sh
source "$(dirname "$0")/../support/x-session.sh"
x_session_scratch
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM XDG_SESSION_TYPE

start_xvfb || exit 1
# Each case chooses whether the program sees this display.
display=$DISPLAY
unset DISPLAY
# A display number no server holds, for the one that cannot be reached.
n=200
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
unreachable=:$n
# A Wayland socket that is not there, and a file in its place that is no socket.
: >"$scratch/not-a-socket"

usage="^Usage: forkdraw \[options\]"
# GNU's form: the version, then the copyright and the licence; the help ends with where to report
# bugs and the home page.
version_text="^forkdraw $version\\\\Copyright \\(C\\) [0-9]+ The forkdraw developers\\.\\\\License MIT: [^\\\\]*\\\\This is free software[^\\\\]*\\\\There is NO WARRANTY[^\\\\]*\$"
help_end="Report bugs to: https://[^\\\\]+\\\\forkdraw home page: <https://[^\\\\]+>\$"
hint="Try 'forkdraw --help' for more information."

# name | display (x or none) | environment | arguments | status | stdout | stderr
# stdout and stderr are extended regular expressions over the whole text, lines joined by "\";
# "" means empty.
cases=(
  "help|none||--help|0|$usage.*-platform <name>.*-display <display>.*-style <style>.*-nograb.*$help_end|"
  "help under X|x||--help|0|$usage.*--version|"
  "short help|none||-h|0|$usage|"
  "version|none||--version|0|$version_text|"
  "version under X|x||--version|0|$version_text|"
  "short version|none||-v|0|$version_text|"
  "unknown option|none||--bogus|2||^forkdraw: unknown option '--bogus'\\\\$hint\$"
  "unknown option under X|x||--bogus|2||^forkdraw: unknown option '--bogus'\\\\$hint\$"
  "unknown single-dash option|x||-bogus|2||^forkdraw: unknown option '-bogus'\\\\$hint\$"
  "option without its value|none||-platform|2||^forkdraw: missing value after '-platform'\\\\$hint\$"
  "stray argument|none||picture.png|2||^forkdraw: unexpected argument 'picture.png'\\\\$hint\$"
  "geometry that is none|none||-geometry 600x|2||^forkdraw: invalid geometry '600x' \\(give WIDTHxHEIGHT\\+X\\+Y, [^\\\\]*\\)\\\\$hint\$"
  "geometry|x||-geometry 600x400+20+30|runs||"
  "no option|x|||runs||"
  "Qt options|x||-reverse -style fusion -name drawer|runs||"
  "Qt's X11 options|x||-nograb -dograb -sync|runs||"
  "offscreen platform|none||-platform offscreen|runs||"
  "offscreen platform under X|x||-platform offscreen|runs||"
  "no display|none|||1||^forkdraw: no display \(neither DISPLAY nor WAYLAND_DISPLAY is set\); run it on a desktop, or under Xvfb: xvfb-run -a forkdraw\$"
  "unreachable display|none|DISPLAY=$unreachable||1||^forkdraw: cannot open X display '$unreachable': [^\\\\]*\$"
  "unreachable -display|x||-display $unreachable|1||^forkdraw: cannot open X display '$unreachable': [^\\\\]*\$"
  "missing plugin|x|QT_QPA_PLATFORM=nosuch||1||^forkdraw: no Qt platform plugin 'nosuch' \(installed: [^\\\\]*xcb[^\\\\]*\)\$"
  "missing plugin by option|none||-platform nosuch|1||^forkdraw: no Qt platform plugin 'nosuch' [^\\\\]*\$"
  "missing Wayland socket|none|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=gone||1||^forkdraw: cannot connect to Wayland display 'gone' \($XDG_RUNTIME_DIR/gone\): No such file or directory\$"
  "Wayland socket that is no socket|none|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$scratch/not-a-socket||1||^forkdraw: cannot connect to Wayland display '$scratch/not-a-socket' [^\\\\]*: Connection refused\$"
  # Qt tries Wayland first, warns that it failed, and goes on with X.
  "broken Wayland, then X|x|WAYLAND_DISPLAY=gone||runs||^Failed to create wl_display"
)

# The text of a file with its lines joined by "\", so one pattern can span them.
joined() { sed ':a;N;$!ba;s/\n/\\/g' "$1"; }

status=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name where environment arguments want_status want_out want_err <<<"$entry"
  read -r -a argv <<<"$arguments"
  read -r -a env_argv <<<"$environment"
  [ "$where" = x ] && env_argv=("DISPLAY=$display" "${env_argv[@]}")
  out=$scratch/out
  err=$scratch/err
  env "${env_argv[@]}" "$forkdraw" "${argv[@]}" >"$out" 2>"$err" &
  pid=$!
  got=
  # A case that must end is waited for until it ends, however slow the machine; one that must run
  # counts as running once it has outlived the time a failed start takes on an idle machine.
  if [ "$want_status" = runs ]; then
    within 2 sh -c "! kill -0 $pid 2>/dev/null" || true
  elif ! within 60 sh -c "! kill -0 $pid 2>/dev/null"; then
    echo "FAIL: $name: still running after 60 s" >&2
  fi
  if kill -0 "$pid" 2>/dev/null; then
    got=runs
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  else
    code=0
    wait "$pid" || code=$?
    got=$code
  fi
  problems=()
  [ "$got" = "$want_status" ] || problems+=("status $got, expected $want_status")
  for stream in out err; do
    [ $stream = out ] && want=$want_out || want=$want_err
    text=$(joined "$scratch/$stream")
    if [ -z "$want" ]; then
      [ -z "$text" ] || problems+=("std$stream is not empty")
    elif ! grep -Eq -- "$want" <<<"$text"; then
      problems+=("std$stream does not match: $want")
    fi
  done
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $name ($where): ${environment:+$environment }forkdraw $arguments -> $got"
  else
    status=1
    echo "FAIL: $name ($where): ${environment:+$environment }forkdraw $arguments" >&2
    printf '  %s\n' "${problems[@]}" >&2
    echo "  stdout: $(joined "$out")" >&2
    echo "  stderr: $(joined "$err")" >&2
  fi
done
exit "$status"
