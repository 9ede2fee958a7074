/*
 * Turns the error being handled into the start-up failure box. DetailsOfCurrentError rethrows the
 * error to read its class and message, and for an Exception also the address it was raised at.
 * LocateCode maps that address to a module and an offset, StartupFailureText lays them out, and
 * ShowStartupFailure shows the result in a copyable, application-modal box. ShowStartupFailure
 * must run inside a catch block, because the bare rethrow needs a current exception.
 */
#include "platform/StartupFailure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <exception>
#include <typeinfo>

#include "calc/calc.h"
#include "platform/CopyableMessageBox.h"
#include "platform/MessageText.h"

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace {

// Without an application object, the name comes from the target of the /proc/self/exe link, and
// section(u'/', -1) keeps the part after its last slash.
QString ExecutableFileName() {
    if (QCoreApplication::instance() != nullptr) {
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(u'/', -1);
}

struct FailureDetails {
    QString className;
    QString message;
    const void* raiseAddress = nullptr;
};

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
    // Two hex digits per byte of a pointer, so on a 64-bit build the offset 0x1a2b becomes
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

CodeLocation LocateCode(const void* address) {
#if defined(Q_OS_UNIX)
    Dl_info info{};
    if (address != nullptr && dladdr(address, &info) != 0 && info.dli_fname != nullptr) {
        // dli_fbase is the base address the module was loaded at, so subtracting it gives the
        // address's offset within the module, whatever that base is.
        const auto start = reinterpret_cast<quintptr>(info.dli_fbase);
        return {QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName(),
                reinterpret_cast<quintptr>(address) - start};
    }
#endif
    return {ExecutableFileName(), 0};
}

void ShowStartupFailure() {
    const FailureDetails details = DetailsOfCurrentError();
    const CodeLocation location = LocateCode(details.raiseAddress);
    const QString text =
        StartupFailureText(details.className, location.module, location.offset, details.message);
    TCopyableMessageBox box(QMessageBox::Critical, QStringLiteral("Anwendungsfehler"), text,
                            QMessageBox::Ok, nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
