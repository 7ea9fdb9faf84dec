// The displays as the user named them, for the probe before Qt starts and for the line that
// says one was lost.
#pragma once

#include <QString>

// The X display: the one -display named (requested), else DISPLAY; empty where neither is set.
QString XDisplayName(const QString& requested);

// The Wayland display: WAYLAND_DISPLAY, else wayland-0, where libwayland looks without it.
QString WaylandDisplayName();
