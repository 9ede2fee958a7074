/*
 * Turns an error that escapes start-up into the "Anwendungsfehler" box. RunStartUp catches it, and
 * ShowStartupFailure, still inside that catch, rethrows it in DetailsOfCurrentError to read its
 * class, message and raise address. LocateCode maps that address to a module and offset, and
 * StartupFailureText lays them out.
 */
#include "platform/kernel/StartupFailure.h"

#include <exception>
#include <typeinfo>

#include "calc/calc.h"
#include "platform/dialogs/CopyableMessageBox.h"
#include "platform/dialogs/MessageText.h"

namespace {

struct FailureDetails {
    QString className;
    QString message;
    const void* raiseAddress = nullptr;
};

// Rethrowing lets each catch pick the error's kind; only Exception carries a raise address, so the
// others pass null to LocateCode.
FailureDetails DetailsOfCurrentError() {
    try {
        throw;
    } catch (const Exception& error) {
        return {QString::fromLatin1(error.ClassName()), QString::fromStdU16String(error.Message()),
                error.RaiseAddress()};
    } catch (const std::exception& error) {
        return {QString::fromLatin1(typeid(error).name()), QString::fromUtf8(error.what()),
                nullptr};
    } catch (...) {
        return {QStringLiteral("Exception"), QString(), nullptr};
    }
}

}  // namespace

QString StartupFailureText(const QString& className, const QString& module, quintptr offset,
                           const QString& message) {
    // A pointer's width in hex digits: 16 on a 64-bit build, so offset 0x1a2b is written
    // "0000000000001A2B".
    constexpr int kPointerDigits = static_cast<int>(sizeof(void*) * 2);
    const QString address = QString::number(static_cast<qulonglong>(offset), 16)
                                .rightJustified(kPointerDigits, u'0')
                                .toUpper();
    QString text =
        QStringLiteral("Exception %1 in Modul %2 bei %3.\n").arg(className, module, address);
    text += message;
    // "Datei fehlt" becomes "Datei fehlt."; an empty message leaves an empty line before the final
    // break.
    if (!message.isEmpty() && !message.endsWith(u'.')) text += u'.';
    text += u'\n';
    return text;
}

QString CurrentStartupFailureText() {
    const FailureDetails details = DetailsOfCurrentError();
    const CodeLocation location = LocateCode(details.raiseAddress);
    return StartupFailureText(details.className, location.module, location.offset, details.message);
}

void ShowStartupFailure() {
    const QString text = CurrentStartupFailureText();
    TCopyableMessageBox box(QMessageBox::Critical, QStringLiteral("Anwendungsfehler"), text,
                            QMessageBox::Ok, nullptr);
    // Plain text, so a '<' in the message is not read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

int RunStartUp(void (*startUp)()) {
    try {
        startUp();
    } catch (...) {
        ShowStartupFailure();
        return 1;
    }
    return 0;
}
