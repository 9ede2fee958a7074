// X11 and Wayland.

#include "platform/System.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <QWidget>

#include "platform/linux/CompositorMaximize.h"

QString UserDecimalSymbol() {
    // QLocale() is the user's locale (LANG, LC_NUMERIC): the program never
    // sets another default.
    return QLocale().decimalPoint();
}

// Nothing to set: UserDecimalSymbol reads the user's locale afresh at each call.
void FollowRegionalSettings(QCoreApplication&) {}

void ShellOpen(QWidget&, const QString& address) {
    // xdg-open, or the desktop portal inside a sandbox.
    QDesktopServices::openUrl(QUrl(address));
}

bool FollowsSystemMaximize(QWidget& window) {
    return FollowCompositorMaximize(window);
}

StartShowCommand StartedShowCommand() {
    return StartShowCommand::AsDeclared;
}

namespace {

// Before a QCoreApplication exists, the name comes from the /proc/self/exe link, as the part after
// its last slash. If the link can't be read, the name is empty.
QString ExecutableFileName() {
    if (QCoreApplication::instance() != nullptr) {
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(u'/', -1);
}

}  // namespace

// dladdr finds the loaded object holding `address`. The result is that object's file name and the
// offset from its load base, so 0x7f001234 in an object loaded at 0x7f000000 gives 0x1234. A null
// address or failed lookup gives the executable's name and offset 0.
CodeLocation LocateCode(const void* address) {
    Dl_info info{};
    if (address != nullptr && dladdr(address, &info) != 0 && info.dli_fname != nullptr) {
        const auto start = reinterpret_cast<quintptr>(info.dli_fbase);
        return {QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName(),
                reinterpret_cast<quintptr>(address) - start};
    }
    return {ExecutableFileName(), 0};
}
