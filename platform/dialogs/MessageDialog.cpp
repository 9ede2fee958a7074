#include "platform/dialogs/MessageDialog.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

QPoint DialogOrigin(const QRect& workArea, const QSize& dialogSize, int x, int y) {
    const int left = x == -1 ? workArea.left() + (workArea.width() - dialogSize.width()) / 2 : x;
    const int top = y == -1 ? workArea.top() + (workArea.height() - dialogSize.height()) / 2 : y;
    return {left, top};
}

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
    Place();
}

bool TMessageDialog::event(QEvent* event) {
    const bool handled = TCopyableMessageBox::event(event);
    const QEvent::Type type = event->type();
    // The frame may become known with any of these (the first paint comes
    // after the window manager has framed and mapped the dialog). Moving it
    // to the same place again changes nothing, so this ends; a dialog the
    // user moved keeps its frame size and stays where it was put.
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint) && isVisible() &&
        !placedFrame_.isEmpty() && FrameSize() != placedFrame_) {
        Place();
    }
    return handled;
}

QMargins TMessageDialog::FrameMargins() const {
    // Asked of the window itself: the widget's own idea of its frame is
    // updated only when its geometry changes.
    const QWindow* window = windowHandle();
    return window != nullptr ? window->frameMargins() : QMargins();
}

QSize TMessageDialog::FrameSize() const {
    return size().grownBy(FrameMargins());
}

void TMessageDialog::Place() {
    QScreen* screen = ScreenNearest(parentWidget());
    if (screen == nullptr) return;
    placedFrame_ = FrameSize();
    const QPoint frame = DialogOrigin(screen->availableGeometry(), placedFrame_, x_, y_);
    const QMargins margins = FrameMargins();
    const QPoint client = frame + QPoint(margins.left(), margins.top());
    // move() places the client area at the given point plus the frame as the
    // widget last saw it, which may still be none.
    move(client - (geometry().topLeft() - frameGeometry().topLeft()));
}
