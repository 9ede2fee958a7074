#include "platform/MessageDialog.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "platform/DialogPlacement.h"

namespace {

QScreen* ScreenNearest(const QWidget* owner) {
    if (owner != nullptr) {
        const QWidget* window = owner->window();
        if (QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center())) {
            return screen;
        }
        return window->screen();
    }
    return QGuiApplication::primaryScreen();
}

}  // namespace

TMessageDialog::TMessageDialog(const QString& caption, const QString& text, QWidget* owner, int x,
                               int y)
    : QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, owner), x_(x), y_(y) {
    setTextFormat(Qt::PlainText);
    // Its own "OK", whatever the language of Qt's standard buttons.
    QPushButton* ok = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    setDefaultButton(ok);
    setEscapeButton(ok);
}

void TMessageDialog::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    Place();
}

bool TMessageDialog::event(QEvent* event) {
    const bool handled = QMessageBox::event(event);
    const QEvent::Type type = event->type();
    // Moving it to the same place again changes nothing, so this ends; a
    // dialog the user moved keeps its frame size and stays where it was put.
    if ((type == QEvent::Move || type == QEvent::Resize) && isVisible() &&
        !placedFrame_.isEmpty() && frameGeometry().size() != placedFrame_) {
        Place();
    }
    return handled;
}

void TMessageDialog::Place() {
    QScreen* screen = ScreenNearest(parentWidget());
    if (screen == nullptr) return;
    placedFrame_ = frameGeometry().size();
    move(DialogOrigin(screen->availableGeometry(), placedFrame_, x_, y_));
}
