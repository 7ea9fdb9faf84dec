// The desktop's session bus, which Qt's accessibility bridge connects to while the first window
// is made, and waits for without a bound: a bus that accepts and never answers would hold the
// start for ever.
#pragma once

#include <optional>
#include <string>

// Asks the session bus, where it is a local socket, for its greeting, and waits a moment for it.
// Where none comes, the process goes on without a session bus (DBUS_SESSION_BUS_ADDRESS is set
// to disabled:) and the line to print says so. Run before Qt starts.
[[nodiscard]] std::optional<std::string> LeaveOutSilentSessionBus();
