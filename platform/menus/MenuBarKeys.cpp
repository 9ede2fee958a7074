#include "platform/menus/MenuBarKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcut>

#include "platform/kernel/Guard.h"

namespace {

class F10Key final : public QObject {
public:
    explicit F10Key(QMenuBar& bar) : QObject(&bar), bar_(bar) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F10), bar.window());
        shortcut->setContext(Qt::WindowShortcut);
        GuardedConnect(shortcut, &QShortcut::activated, this, &F10Key::F10Press);
    }

    // F10 selects the first menu, or leaves the bar when it is selected.
    void F10Press(QObject*) {
        const bool select = bar_.activeAction() == nullptr;
        // The bar may have kept its keyboard mode with nothing selected
        // (after a drop-down was closed); then the first toggle only ends it.
        for (int attempt = 0; attempt < 2 && (bar_.activeAction() == nullptr) == select; ++attempt)
            TellAltPressedAlone();
    }

private:
    // Qt's menu bar enters (or leaves) its keyboard mode when Alt is pressed
    // and released with no other key between; F10 is told to it as exactly
    // that, so the bar keeps one keyboard mode whichever key started it.
    void TellAltPressedAlone() {
        QWidget* window = bar_.window();
        QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
        // Not taken yet, so it goes up from the focus widget to the window,
        // where the bar watches for it, as a real key's does.
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
        override.ignore();
        QCoreApplication::sendEvent(target, &override);
        QKeyEvent pressed(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(target, &pressed);
        QKeyEvent released(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &released);
    }

    QMenuBar& bar_;
};

}  // namespace

void SelectFirstMenuOnF10(QMenuBar& bar) {
    new F10Key(bar);
}
