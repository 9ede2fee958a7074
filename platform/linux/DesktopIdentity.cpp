#include "platform/linux/DesktopIdentity.h"

#include <QGuiApplication>

#include "dravomat_version.h"

void DeclareDesktopIdentity() {
    // Qt's WM_CLASS class is the application name, which otherwise follows
    // the name the program was started by (a symlink, a renamed copy).
    QCoreApplication::setApplicationName(QStringLiteral(DRAVOMAT_WM_CLASS));
    QGuiApplication::setDesktopFileName(QStringLiteral(DRAVOMAT_APP_ID));
}
