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
    : TCopyableMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, owner),
      x_(x),
      y_(y) {
    setTextFormat(Qt::PlainText);
    // Its own "OK", whatever the language of Qt's standard buttons.
    QPushButton* ok = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    setDefaultButton(ok);
    setEscapeButton(ok);
}

void TMessageDialog::showEvent(QShowEvent* event) {
    TCopyableMessageBox::showEvent(event);
    QScreen* screen = ScreenNearest(parentWidget());
    if (screen == nullptr) return;
    move(DialogOrigin(screen->availableGeometry(), frameGeometry().size(), x_, y_));
}
