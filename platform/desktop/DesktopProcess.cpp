// What X11, Wayland and Windows do alike, and the browser its own way: the
// program is a process of its own that runs Qt's event loop until it ends.

#include <QCoreApplication>
#include <QString>

#include "platform/System.h"

bool DrawsFaceBitmaps() {
    return true;
}

void RunEventLoop() {
    QCoreApplication::exec();
}

QString ProgramFilePath() {
    return QCoreApplication::applicationFilePath();
}

void EndProgram() {}
