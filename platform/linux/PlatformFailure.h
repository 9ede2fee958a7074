// When Qt cannot start its window system.
//
// Qt ends the process with qFatal (an abort, with its own English advice to
// reinstall) when no platform plugin can be loaded or the display cannot be
// opened. While the application object is built, its messages are watched:
// on the fatal one the program writes one German line naming what failed and
// ends with exit code 1 instead. The watch is one message handler, so it
// costs nothing when start-up goes well.

#ifndef DRAVOMAT_PLATFORM_LINUX_PLATFORM_FAILURE_H_
#define DRAVOMAT_PLATFORM_LINUX_PLATFORM_FAILURE_H_

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <string>

#include "platform/linux/Display.h"

// One attempt of Qt to load a platform plugin that did not succeed.
struct FailedPlatform {
    QString name;        // "xcb", "wayland", ...
    bool found = false;  // the plugin exists but could not start
};

// The attempts Qt reported, in order, read from its plugin-loading messages.
QList<FailedPlatform> FailedPlatforms(const QStringList& qtMessages);

// The line (UTF-8, ending in a line break) for these failed attempts.
std::string PlatformFailureLine(const QList<FailedPlatform>& failed,
                                const DisplayEnvironment& environment);

// Watches Qt's messages from construction to destruction; keep it alive
// exactly while the application object is being constructed.
class PlatformFailureWatch {
public:
    PlatformFailureWatch();
    ~PlatformFailureWatch();

    PlatformFailureWatch(const PlatformFailureWatch&) = delete;
    PlatformFailureWatch& operator=(const PlatformFailureWatch&) = delete;

private:
    QtMessageHandler previous_;
};

#endif  // DRAVOMAT_PLATFORM_LINUX_PLATFORM_FAILURE_H_
