// The browser (WebAssembly).

#include "platform/System.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "dravomat_version.h"
#include "platform/wasm/Page.h"

namespace {

using emscripten::val;

// The application object that hears of language changes, while it exists.
QPointer<QCoreApplication> languageListener;

// Called by the browser on "languagechange", with the event.
void LanguageChanged(val) {
    if (languageListener != nullptr) {
        QCoreApplication::postEvent(languageListener, new QEvent(QEvent::LocaleChange));
    }
}

}  // namespace

EMSCRIPTEN_BINDINGS(dravomat_system) {
    emscripten::function("dravomatLanguageChanged", &LanguageChanged);
}

QString UserDecimalSymbol() {
    // The browser's own number format for its first language: what the user
    // chose in the browser's settings (or the system's language, which the
    // browser takes when the user chose none).
    const val language = val::global("navigator")["language"];
    const val format = val::global("Intl")["NumberFormat"].new_(language);
    const val parts = format.call<val>("formatToParts", val(1.5));
    const int count = parts["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        const val part = parts[i];
        if (part["type"].as<std::string>() == "decimal") {
            return QString::fromStdString(part["value"].as<std::string>());
        }
    }
    return QString();
}

void FollowRegionalSettings(QCoreApplication& application) {
    // The browser tells the page when the user changes its languages; the
    // application object builds its format settings again on the event.
    languageListener = &application;
    val::global("window").call<void>("addEventListener", val("languagechange"),
                                     val::module_property("dravomatLanguageChanged"));
}

void ShellOpen(QWidget&, const QString& address) {
    // A new tab, with no way back to this page from it.
    val::global("window").call<val>("open", val(address.toStdString()), val("_blank"),
                                    val("noopener"));
}

bool FollowsSystemMaximize(QWidget&) {
    return false;
}

StartShowCommand StartedShowCommand() {
    // A page has no show command: the window opens as its form declares.
    return StartShowCommand::AsDeclared;
}

CodeLocation LocateCode(const void* address) {
    // One module, the program's .wasm file; a code address is an offset into
    // its code already.
    return {QStringLiteral(DRAVOMAT_EXECUTABLE ".wasm"), reinterpret_cast<quintptr>(address)};
}

bool DrawsFaceBitmaps() {
    return false;
}

void RunEventLoop() {}

QString ProgramFilePath() {
    // The program is the page's .wasm file; the browser gives it no path.
    return QStringLiteral("/" DRAVOMAT_EXECUTABLE ".wasm");
}

void EndProgram() {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    AnnounceActiveWindow(QString());
    AnnounceEnded();
}
