// Whether the program can expect a display before the toolkit tries to open one
// (Qt aborts the process when it cannot).

#ifndef DRAVOMAT_PLATFORM_LINUX_DISPLAY_H_
#define DRAVOMAT_PLATFORM_LINUX_DISPLAY_H_

#include <QByteArray>

struct DisplayEnvironment {
    QByteArray qpaPlatform;     // QT_QPA_PLATFORM
    QByteArray display;         // DISPLAY
    QByteArray waylandDisplay;  // WAYLAND_DISPLAY
};

DisplayEnvironment CurrentDisplayEnvironment();

// True when the chosen platform needs an X11 or Wayland display and neither
// DISPLAY nor WAYLAND_DISPLAY names one. A platform of its own such as
// "offscreen" needs none.
bool LacksDisplay(const DisplayEnvironment& environment);

// True when no platform is chosen and only a Wayland display is named: Qt's
// default, X11, could not open any display then.
bool OnlyWaylandNamed(const DisplayEnvironment& environment);

// The one line written to stderr in that case.
inline constexpr char kNoDisplayMessage[] =
    "dravomat: Keine grafische Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist "
    "gesetzt).\n";

#endif  // DRAVOMAT_PLATFORM_LINUX_DISPLAY_H_
