# A desktop session of its own, a private X server and openbox on it, for the shell scripts that
# drive the real program (scripts/screenshot, tests/desktop/session.sh and command_line.sh); the
# C++ of the tests and the benchmarks does the same in tests/support/DesktopSession.cpp,
# tests/support/Xvfb.cpp and tests/window/XSession.cpp. Sourced, not run: the caller calls
# x_session_scratch first.
# shellcheck shell=bash

# Usage: x_session_scratch; sets scratch to a private folder and pids to an empty array, makes
# the folder a desktop session of its own (x_session_desktop), and on exit ends every process in
# pids and removes the folder.
x_session_scratch() {
  scratch=$(mktemp -d)
  chmod 700 "$scratch"
  pids=()
  trap x_session_cleanup EXIT
  x_session_desktop
}

# What a desktop gives every program of a session, private to this one: a home with its XDG
# folders, a runtime folder, and a session bus there; nothing of the user's own home or session.
x_session_desktop() {
  export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export XDG_STATE_HOME=$HOME/.local/state XDG_CACHE_HOME=$HOME/.cache
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" \
    "$XDG_CACHE_HOME"
  chmod 700 "$HOME" "$XDG_RUNTIME_DIR"
  unset DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID DBUS_SESSION_BUS_WINDOWID \
    AT_SPI_BUS_ADDRESS SESSION_MANAGER XDG_SESSION_ID XDG_SESSION_TYPE XDG_SESSION_DESKTOP \
    XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION
  # The daemon writes its address once it accepts connections.
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$XDG_RUNTIME_DIR/bus" \
    --print-address=3 3>"$scratch/bus-address" >"$scratch/dbus.log" 2>&1 &
  pids+=($!)
  if ! within 20 grep -q . "$scratch/bus-address"; then
    echo "the session bus did not start:" >&2
    cat "$scratch/dbus.log" >&2
    return 1
  fi
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
}

x_session_cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$scratch"
}

# Usage: within SECONDS COMMAND...; true once COMMAND succeeds.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Usage: start_xvfb [XVFB-OPTION...]; exports DISPLAY once the server serves, or shows its log
# and returns 1. Xvfb picks a free display and writes its number, a line, to the file.
start_xvfb() {
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
  pids+=($!)
  if ! within 20 grep -q '^[0-9][0-9]*$' "$scratch/display"; then
    echo "Xvfb did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    return 1
  fi
  DISPLAY=:$(cat "$scratch/display")
  export DISPLAY
}

# Usage: start_openbox; returns once openbox frames new windows, or shows its log and returns 1.
start_openbox() {
  # openbox's own look, so that a window has the frame a desktop gives it.
  cat >"$scratch/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew></focus>
</openbox_config>
XML
  openbox --sm-disable --config-file "$scratch/rc.xml" >"$scratch/openbox.log" 2>&1 &
  pids+=($!)
  # openbox names itself before it manages windows, and a window mapped in between stays
  # hidden; it is ready once it has framed a probe window, mapped again until it has.
  local probe
  if within 20 x_session_announced; then
    xmessage -name forkdraw-probe probe >/dev/null 2>&1 &
    probe=$!
    pids+=("$probe")
    if within 20 x_session_framed; then
      kill "$probe"
      wait "$probe" 2>/dev/null || true
      return 0
    fi
  fi
  echo "openbox did not start:" >&2
  cat "$scratch/openbox.log" >&2
  return 1
}

x_session_announced() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

x_session_framed() {
  local id
  id=$(xdotool search --classname '^forkdraw-probe$' 2>/dev/null | head -n 1)
  [ -n "$id" ] || return 1
  xprop -id "$id" _NET_FRAME_EXTENTS | grep -q '=' && return 0
  xdotool windowmap "$id" 2>/dev/null || true
  return 1
}
