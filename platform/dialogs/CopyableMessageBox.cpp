/*
 * Adds copying to Qt's message box. A Copy key sequence or Ctrl+Insert puts ClipboardText on the
 * clipboard: the title, the message and the button captions.
 */
#include "platform/dialogs/CopyableMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStringList>

#include "platform/dialogs/MessageText.h"
#include "platform/windowing/ScreenScale.h"

TCopyableMessageBox::TCopyableMessageBox(Icon icon, const QString& caption, const QString& text,
                                         StandardButtons buttons, QWidget* owner)
    : QMessageBox(icon, caption, text, buttons, owner) {
    FollowScreenScale(*this);
}

QString TCopyableMessageBox::ClipboardText() const {
    QStringList captions;
    // The '&' that marks a mnemonic is dropped, so '&OK' copies as 'OK'.
    for (QAbstractButton* button : buttons()) captions << button->text().remove(u'&');
    // Only a null copied text falls back to the shown one; an empty string set through
    // SetCopiedText copies an empty message.
    return BoxClipboardText(windowTitle(), copiedText_.isNull() ? text() : copiedText_, captions);
}

void TCopyableMessageBox::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Insert as well: the program's users copy with it in the fields.
    const bool copy = event->matches(QKeySequence::Copy) ||
                      (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier);
    if (copy) {
        QApplication::clipboard()->setText(ClipboardText());
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}
