#include "platform/widgets/Edit.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>
#include <limits>

#include "platform/kernel/Guard.h"
#include "platform/widgets/FieldContextMenu.h"
#include "platform/widgets/KeyStroke.h"

namespace {

constexpr char16_t kBackspace = 8;
constexpr int kBorderHeight = 8;

bool KeepsFocusControl(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
    // Fields take text of any length; QLineEdit would cut it at 32767.
    setMaxLength(std::numeric_limits<int>::max());
    // The fields take numbers: on-screen keyboards show their number pad.
    // Only a hint: every typed character still passes OnKeyPress.
    setInputMethodHints(Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText);
    // The selection shows only while the field has the focus.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                     colours.brush(QPalette::Inactive, QPalette::Base));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
}

void TEdit::SetText(const QString& value) {
    if (value != text()) setText(value);
}

int TEdit::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

bool TEdit::event(QEvent* event) {
    if (event->type() == QEvent::Polish) AdjustHeightToFont();
    return QLineEdit::event(event);
}

void TEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) AdjustHeightToFont();
}

void TEdit::AdjustHeightToFont() {
    resize(width(), QFontMetrics(font()).height() + kBorderHeight);
}

void TEdit::EnterOnEarlyKey() {
    // The focus control of a window that has not been activated yet can get
    // keys before its focus-in: on Wayland keyboard focus and activation come
    // separately. The first key is where the field is entered then, so that
    // it replaces the selected text as it does after the focus-in.
    if (entered_ || hasFocus() || window()->focusWidget() != this) return;
    entered_ = true;
    selectAll();
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    EnterOnEarlyKey();
    const KeyStroke stroke = TranslateKeyStroke(event->key(), event->modifiers(), event->text());
    switch (stroke.kind) {
        case KeyStroke::Kind::FieldKey:
            QLineEdit::keyPressEvent(event);
            return;
        case KeyStroke::Kind::Nothing:
            event->ignore();
            return;
        case KeyStroke::Kind::Characters:
            event->accept();
            // One event per UTF-16 unit, as the characters arrive one by one.
            for (QChar c : stroke.characters) TypeCharacter(c.unicode());
            return;
    }
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    // As QLineEdit opens it, with only the keys that work here named.
    QMenu* menu = createStandardContextMenu();
    if (menu == nullptr) return;
    NameWorkingKeys(*menu);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    EnterOnEarlyKey();
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The committed text is typed character by character; the composition
    // still in progress goes on as the input method left it.
    for (QChar c : committed) TypeCharacter(c.unicode());
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    event->accept();
}

void TEdit::TypeCharacter(char16_t typed) {
    char16_t key = typed;
    const bool handled = GuardedCall(this, [&] {
        if (OnKeyPress) OnKeyPress(this, key);
    });
    if (!handled || key == 0) return;
    if (key == kBackspace) {
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QLineEdit::keyPressEvent(&backspace);
    } else if (key >= 32 && key != 127) {
        QKeyEvent character(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(key)));
        QLineEdit::keyPressEvent(&character);
    }
    // Other control characters (Enter, Esc, ...) mean nothing to a single-line field.
}

void TEdit::focusInEvent(QFocusEvent* event) {
    const bool entering = !entered_;
    entered_ = true;
    QLineEdit::focusInEvent(event);
    // Entered by keyboard or by the program, the whole text is selected.
    if (entering && event->reason() != Qt::MouseFocusReason) selectAll();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    if (!KeepsFocusControl(event->reason())) entered_ = false;
    // The menu bar takes the keys for a trip through the menu and gives them
    // back; the field keeps its selection meanwhile, as it does for an open
    // drop-down (QLineEdit drops it for the bar alone).
    if (event->reason() == Qt::MenuBarFocusReason) {
        QFocusEvent forMenu(QEvent::FocusOut, Qt::PopupFocusReason);
        QLineEdit::focusOutEvent(&forMenu);
        return;
    }
    QLineEdit::focusOutEvent(event);
}
