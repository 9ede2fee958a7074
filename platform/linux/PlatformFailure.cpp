/*
 * Replaces Qt's fatal start-up failure with one German line. PlatformFailureWatch installs
 * WatchMessage as Qt's handler, and WatchMessage holds each non-fatal message in heldMessages. On
 * a fatal message it reads the failed plugin attempts from the held texts, writes
 * PlatformFailureLine to stderr and exits with 1. When the watch ends, it restores the previous
 * handler and replays the held messages to it in their order. If there is no previous handler, it
 * prints them formatted instead. heldMessages exists only while the watch lives.
 */
#include "platform/linux/PlatformFailure.h"

#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// A message Qt sent while the application object was being built.
struct HeldMessage {
    QtMsgType type;
    // The context's strings are copied so that the held message does not depend on Qt's pointers
    // after the call.
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// Held back until start-up has gone well, so that a failed start-up shows
// only the one German line.
QList<HeldMessage>* heldMessages = nullptr;

void WatchMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        QStringList texts;
        // The fatal message's own text is not searched; only the messages held before it are.
        for (const HeldMessage& held : *heldMessages) texts.append(held.text);
        const std::string line =
            PlatformFailureLine(FailedPlatforms(texts), CurrentDisplayEnvironment());
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        // No abort, so no core dump; nothing is left to clean up.
        std::_Exit(1);
    }
    heldMessages->append({type, QByteArray(context.file), context.line,
                          QByteArray(context.function), QByteArray(context.category), message});
}

QString Quoted(const QString& text) {
    // "xcb" becomes „xcb“.
    return QStringLiteral("\u201E") + text + QStringLiteral("\u201C");
}

QString Describe(const FailedPlatform& platform, const DisplayEnvironment& environment) {
    // A plugin that Qt could not find gets the "nicht vorhanden" wording, whatever its name.
    if (!platform.found) {
        return QStringLiteral("die Plattform %1 kann nicht geladen werden (nicht vorhanden)")
            .arg(Quoted(platform.name));
    }
    if (platform.name == u"xcb") {
        if (environment.display.isEmpty()) {
            return QStringLiteral(
                "die X11-Anzeige kann nicht ge\u00F6ffnet werden "
                "(DISPLAY ist nicht gesetzt)");
        }
        return QStringLiteral("die X11-Anzeige %1 kann nicht ge\u00F6ffnet werden")
            .arg(Quoted(QString::fromLocal8Bit(environment.display)));
    }
    if (platform.name == u"wayland") {
        // Without WAYLAND_DISPLAY a Wayland client looks for "wayland-0".
        const QString name = environment.waylandDisplay.isEmpty()
                                 ? QStringLiteral("wayland-0")
                                 : QString::fromLocal8Bit(environment.waylandDisplay);
        return QStringLiteral("die Wayland-Anzeige %1 kann nicht ge\u00F6ffnet werden")
            .arg(Quoted(name));
    }
    return QStringLiteral("die Plattform %1 kann nicht gestartet werden")
        .arg(Quoted(platform.name));
}

}  // namespace

// A message beginning Could not find the Qt platform plugin "wayland" gives {wayland, false};
// messages of any other form are skipped.
QList<FailedPlatform> FailedPlatforms(const QStringList& qtMessages) {
    static const QRegularExpression kAttempt(
        QStringLiteral("^Could not (find|load) the Qt platform plugin \"([^\"]*)\""));
    QList<FailedPlatform> failed;
    for (const QString& message : qtMessages) {
        const QRegularExpressionMatch match = kAttempt.match(message);
        if (match.hasMatch()) failed.append({match.captured(2), match.captured(1) == u"load"});
    }
    return failed;
}

std::string PlatformFailureLine(const QList<FailedPlatform>& failed,
                                const DisplayEnvironment& environment) {
    QString text;
    for (const FailedPlatform& platform : failed) {
        if (!text.isEmpty()) text += QStringLiteral("; ");
        text += Describe(platform, environment);
    }
    if (text.isEmpty()) {
        text = QStringLiteral("die grafische Oberfl\u00E4che kann nicht gestartet werden");
    }
    // Only the first letter is raised. With DISPLAY ":0", a failed xcb load followed by a missing
    // wayland gives "dravomat: Die X11-Anzeige „:0“ kann nicht geöffnet werden; die Plattform
    // „wayland“ kann nicht geladen werden (nicht vorhanden).\n".
    text[0] = text[0].toUpper();
    return (QStringLiteral("dravomat: ") + text + QStringLiteral(".\n")).toStdString();
}

PlatformFailureWatch::PlatformFailureWatch() {
    heldMessages = new QList<HeldMessage>();
    previous_ = qInstallMessageHandler(WatchMessage);
}

PlatformFailureWatch::~PlatformFailureWatch() {
    // The handler is restored first, so the replayed messages go to it rather than back into the
    // list.
    qInstallMessageHandler(previous_);
    const QList<HeldMessage> held = std::move(*heldMessages);
    delete heldMessages;
    heldMessages = nullptr;
    // Start-up went on: what Qt said meanwhile is said now, as Qt would have.
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        // Without a previous handler, each line is formatted by qFormatLogMessage, which follows
        // Qt's message pattern, and is ended with a break.
        if (previous_ != nullptr) {
            previous_(message.type, context, message.text);
        } else {
            std::fputs(qPrintable(qFormatLogMessage(message.type, context, message.text) + u'\n'),
                       stderr);
        }
    }
}
