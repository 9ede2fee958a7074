/*
 * Cuts the title from the path by scanning back to the last separator, which on Windows is either
 * slash.
 */
#include "platform/kernel/Title.h"

namespace {

constexpr qsizetype kPathBufferChars = 255;

bool IsPathSeparator(QChar c) {
#ifdef Q_OS_WIN
    return c == u'\\' || c == u'/';
#else
    return c == u'/';
#endif
}

}  // namespace

QString ApplicationTitle(const QString& executablePath) {
    // A path longer than 255 characters loses the end of its file name.
    const QString path = executablePath.left(kPathBufferChars);
    qsizetype nameStart = path.size();
    while (nameStart > 0 && !IsPathSeparator(path[nameStart - 1])) --nameStart;
    QString name = path.mid(nameStart);
    // Cut at the first dot, so ".profile" gives an empty title.
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) name.truncate(dot);
    if (name.isEmpty()) return name;
    return name.left(1) + name.mid(1).toLower();
}
