/*
 * Reads the three environment variables that decide whether Qt can reach a display, and judges
 * them; outside desktop Unix both checks answer false.
 */
#include "platform/linux/Display.h"

#include <QtGlobal>

DisplayEnvironment CurrentDisplayEnvironment() {
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")};
}

bool LacksDisplay(const DisplayEnvironment& environment) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // QT_QPA_PLATFORM may list fall-backs ("wayland;xcb"); each of them needs a display.
    const QByteArray& platform = environment.qpaPlatform;
    const bool needsDisplay =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    return needsDisplay && environment.display.isEmpty() && environment.waylandDisplay.isEmpty();
#else
    Q_UNUSED(environment);
    return false;
#endif
}

bool OnlyWaylandNamed(const DisplayEnvironment& environment) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    return environment.qpaPlatform.isEmpty() && environment.display.isEmpty() &&
           !environment.waylandDisplay.isEmpty();
#else
    Q_UNUSED(environment);
    return false;
#endif
}
