/*
 * Runs a test action and catches the first message box it opens. RunCatchingBox starts a 10 ms
 * timer and then runs the action. While the box's own modal loop runs, the timer looks for an
 * active, visible QMessageBox. Record copies what the box shows into a SeenBox: its texts,
 * buttons, icon, modality, owner, frame, font, and what two copy shortcuts put on the clipboard.
 * Close then dismisses the box in the chosen way. Once a box is seen, the timer ignores any later
 * box, so only the first one is recorded and closed.
 */
#include "ModalBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

namespace {

// The clipboard after `key` on the box's focused control; the clipboard's
// text is put back afterwards.
QString CopiedBy(QMessageBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QClipboard* clipboard = QApplication::clipboard();
    const QString before = clipboard->text();
    // A marker text is placed on the clipboard first, so a key press that copies nothing shows up
    // as the marker and not as leftover clipboard text.
    clipboard->setText(QStringLiteral("(nothing copied)"));
    // The key goes to the focused control, as a user's key press would; the box itself is used
    // when nothing has focus.
    QWidget* target = box.focusWidget() != nullptr ? box.focusWidget() : &box;
    QTest::keyClick(target, key, modifiers);
    const QString copied = clipboard->text();
    clipboard->setText(before);
    return copied;
}

SeenBox Record(QMessageBox& box) {
    SeenBox seen;
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.copiedByCtrlC = CopiedBy(box, Qt::Key_C, Qt::ControlModifier);
    seen.copiedByCtrlInsert = CopiedBy(box, Qt::Key_Insert, Qt::ControlModifier);
    seen.icon = box.icon();
    for (QAbstractButton* button : box.buttons()) seen.buttons << button->text();
    if (box.defaultButton() != nullptr) seen.defaultButton = box.defaultButton()->text();
    seen.hasStandardOk = box.button(QMessageBox::Ok) != nullptr;
    seen.modality = box.windowModality();
    seen.owner = box.parentWidget();
    seen.frame = box.frameGeometry();
    // The message label is found by the object name Qt gives it; without that label, textFont
    // keeps its default font.
    if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        seen.textFont = label->font();
    return seen;
}

void Close(QMessageBox& box, CloseBy how) {
    switch (how) {
        case CloseBy::DefaultButton:
            // With no default button set, the first button in buttons() is clicked.
            box.defaultButton() != nullptr ? box.defaultButton()->click()
                                           : box.buttons().front()->click();
            break;
        case CloseBy::Escape:
            QTest::keyClick(&box, Qt::Key_Escape);
            break;
        case CloseBy::Enter:
            QTest::keyClick(&box, Qt::Key_Return);
            break;
        case CloseBy::CloseBox:
            box.close();
            break;
    }
}

}  // namespace

std::optional<SeenBox> RunCatchingBox(const std::function<void()>& action, CloseBy how) {
    std::optional<SeenBox> seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Once seen is set, later timer ticks return here, so a second box is neither recorded nor
        // closed.
        if (box == nullptr || !box->isVisible() || seen) return;
        seen = Record(*box);
        Close(*box, how);
    });
    poll.start();
    // The action runs in this call. The timer can fire only while an event loop runs inside the
    // action, such as the loop of a modal box.
    action();
    poll.stop();
    return seen;
}
