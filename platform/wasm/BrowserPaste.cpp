/*
 * Installs one application-wide filter that turns a plain Ctrl+V on a writable QLineEdit into the
 * field's paste and consumes the key; every other event passes on.
 */
#include "platform/wasm/BrowserPaste.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class BrowserPasteWatch final : public QObject {
public:
    explicit BrowserPasteWatch(QApplication& application) : QObject(&application) {
        application.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* field = qobject_cast<QLineEdit*>(watched);
        // Ctrl together with Shift or any other modifier does not match.
        if (field == nullptr || key->key() != Qt::Key_V ||
            key->modifiers() != Qt::ControlModifier || field->isReadOnly()) {
            return false;
        }
        field->paste();
        return true;
    }
};

}  // namespace

void PasteOnBrowserPaste() {
    new BrowserPasteWatch(*qApp);
}
