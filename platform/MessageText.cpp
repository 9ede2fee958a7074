/*
 * Builds the texts of the error box and the start-up failure box.
 */
#include "platform/MessageText.h"

QString WithErrorBoxFullStop(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

QString StartupFailureText(const QString& className, const QString& module, quintptr offset,
                           const QString& message) {
    // Two hex digits per byte give 16 digits on a 64-bit build, so an offset of 0x1a2b is written
    // 0000000000001A2B.
    constexpr int kPointerDigits = static_cast<int>(sizeof(void*) * 2);
    const QString address = QString::number(static_cast<qulonglong>(offset), 16)
                                .rightJustified(kPointerDigits, u'0')
                                .toUpper();
    QString text =
        QStringLiteral("Exception %1 in Modul %2 bei %3.\n").arg(className, module, address);
    text += message;
    if (!message.isEmpty() && !message.endsWith(u'.')) text += u'.';
    text += u'\n';
    return text;
}
