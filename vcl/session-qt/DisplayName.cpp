// The display names, worked out as Qt's xcb and Wayland plugins work them out.
#include "DisplayName.h"

QString XDisplayName(const QString& requested) {
    return requested.isEmpty() ? qEnvironmentVariable("DISPLAY") : requested;
}

QString WaylandDisplayName() {
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    return name.isEmpty() ? QStringLiteral("wayland-0") : name;
}
