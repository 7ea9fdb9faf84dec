#!/usr/bin/env bash
# Starts forkdraw in a desktop session of its own, a headless weston or an Xvfb server, and
# checks that the session can match the window to its menu entry (and so to its icon and name).
# On Wayland the compositor then closes the window as a user's click on its close button would,
# and the program must end with status 0; a second compositor is then ended under a running
# forkdraw, which must end with status 1 and one line naming the display.
# Usage: session.sh wayland|x11 FORKDRAW FILE.desktop WESTON_MODULE
set -euo pipefail
session=$1
forkdraw=$2
desktop=$3
module=$4
id=$(basename "$desktop" .desktop)
# within, the X server of the x11 session, and a desktop session of its own, whose runtime folder
# only its user can read, as Wayland clients require.
# shellcheck source=../support/x-session.sh
source "$(dirname "$0")/../support/x-session.sh"
x_session_scratch
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}
show() {
  echo "--- $1:" >&2
  cat "$1" >&2 || true
}
# The session under test is the only one forkdraw may reach.
unset DISPLAY WAYLAND_DISPLAY

wayland() {
  local socket=forkdraw-test events=$scratch/events code=0
  # The module prints a line for each window it sees map, asks to close, and sees go, and one
  # for each thing it checks of what its pointer and keyboard did; it reads the screen through
  # the pixman renderer.
  weston --backend=headless-backend.so --use-pixman --socket="$socket" --no-config \
    --idle-time=0 --modules="$module" >"$events" 2>"$scratch/weston.log" &
  pids+=($!)
  if ! within 10 test -S "$XDG_RUNTIME_DIR/$socket"; then
    fail "weston did not open its socket"
    show "$scratch/weston.log"
    return
  fi

  # Without a frame of Qt's own the client area starts where the surface does.
  WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 \
    timeout 30 "$forkdraw" 2>"$scratch/forkdraw.log" || code=$?
  within 2 grep -q '^destroyed ' "$events" || true
  echo "weston saw:" && cat "$events"

  if grep -q 'Failed to create wl_display' "$scratch/forkdraw.log"; then
    fail "Qt could not connect to weston"
  fi
  [ "$code" -eq 0 ] || fail "forkdraw ended with status $code (124: still open after 30 s)"
  # The app id is what a Wayland desktop matches against the names of the menu entries.
  if ! grep -q '^mapped ' "$events"; then
    fail "no window of forkdraw mapped"
  else
    grep -Eq "^mapped title=.+ app_id=$id$" "$events" ||
      fail "the window has no title, or an app id other than $id"
    # Double, triple and right double clicks, and typing on after a press in the drawing.
    for check in double-click triple-click double-right-click typing-around-a-press; do
      grep -q "^input $check ok$" "$events" || fail "input $check: $(sed -n "s/^input $check //p" "$events")"
    done
    grep -q '^close-sent ' "$events" || fail "the window went before it had been up for 2 s"
    grep -q '^destroyed ' "$events" || fail "the window stayed after it was asked to close"
  fi
  [ "$status" -eq 0 ] || {
    show "$scratch/forkdraw.log"
    show "$scratch/weston.log"
  }
}

# The compositor going away under the program, as when the user's session ends: once the window
# is on its screen, the compositor is ended.
wayland_lost() {
  local socket=forkdraw-lost compositor code=0 events=$scratch/events-lost
  FORKDRAW_WESTON_WATCH_ONLY=1 weston --backend=headless-backend.so --use-pixman \
    --socket="$socket" --no-config --idle-time=0 --modules="$module" >"$events" \
    2>"$scratch/weston-lost.log" &
  compositor=$!
  pids+=("$compositor")
  if ! within 10 test -S "$XDG_RUNTIME_DIR/$socket"; then
    fail "the second weston did not open its socket"
    return
  fi
  WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$forkdraw" 2>"$scratch/forkdraw-lost.log" &
  local program=$!
  within 30 grep -q '^mapped ' "$events" || fail "no window of forkdraw mapped on the second weston"
  kill "$compositor"
  within 10 sh -c "! kill -0 $program 2>/dev/null" || true
  wait "$program" || code=$?
  [ "$code" -eq 1 ] || fail "forkdraw ended with status $code when its compositor went away"
  grep -qx "forkdraw: lost the connection to Wayland display '$socket'" "$scratch/forkdraw-lost.log" &&
    [ "$(grep -c . "$scratch/forkdraw-lost.log")" -eq 1 ] ||
    fail "not one line naming the display"
  [ "$status" -eq 0 ] || show "$scratch/forkdraw-lost.log"
}

x11() {
  local expected window wmclass
  expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
  [ -n "$expected" ] || expected=$id
  # shellcheck disable=SC2119 # the server needs no options of its own here
  if ! start_xvfb; then
    fail "Xvfb did not start"
    return
  fi

  QT_QPA_PLATFORM=xcb "$forkdraw" 2>"$scratch/forkdraw.log" &
  pids+=($!)
  if ! window=$(timeout 10 xdotool search --sync --onlyvisible --pid "${pids[-1]}" | head -n 1) ||
    [ -z "$window" ]; then
    fail "no window of forkdraw appeared"
    show "$scratch/forkdraw.log"
    return
  fi
  # An X11 desktop matches the class half of WM_CLASS against StartupWMClass, or the entry's name.
  wmclass=$(xprop -id "$window" WM_CLASS)
  echo "$wmclass"
  if [[ ! $wmclass =~ \"([^\"]*)\"$ ]] || [ "${BASH_REMATCH[1]}" != "$expected" ]; then
    fail "the window's $wmclass does not name the entry's class $expected"
  fi
}

case $session in
wayland)
  wayland
  wayland_lost
  ;;
x11) x11 ;;
*)
  echo "usage: $0 wayland|x11 FORKDRAW FILE.desktop WESTON_MODULE" >&2
  exit 2
  ;;
esac
exit "$status"
