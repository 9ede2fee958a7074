/*
 * Turns a Qt key press (key, modifiers, text) into a KeyStroke through checks taken in order:
 * AltGr text is kept, other Alt and Meta chords give nothing, Ctrl chords become control codes,
 * and plain keys give a control code or their printable text.
 */
#include "platform/widgets/KeyStroke.h"

namespace {

KeyStroke Characters(char16_t code) {
    return {KeyStroke::Kind::Characters, QString(QChar(code))};
}

bool IsPrintableText(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text) {
        // Control codes and DEL make text unprintable, so Tab's "\t" (9) falls through to
        // FieldKey.
        if (c.unicode() < 32 || c.unicode() == 127) return false;
    }
    return true;
}

}  // namespace

KeyStroke TranslateKeyStroke(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const bool meta = modifiers.testFlag(Qt::MetaModifier);

    // AltGr arrives as Ctrl+Alt, so this must come before the Alt test, which would otherwise drop
    // its text.
    if (ctrl && alt && IsPrintableText(text)) return {KeyStroke::Kind::Characters, text};
    if (alt || meta) return {KeyStroke::Kind::Nothing, {}};
    if (ctrl) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            // Ctrl+A gives 1 and Ctrl+Z gives 26; Shift is not consulted.
            return Characters(static_cast<char16_t>(key - Qt::Key_A + 1));
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return Characters(10);
        if (key == Qt::Key_Backspace) return Characters(127);
        return {KeyStroke::Kind::FieldKey, {}};
    }
    switch (key) {
        case Qt::Key_Backspace:
            return Characters(8);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Characters(13);
        case Qt::Key_Escape:
            return Characters(27);
        default:
            break;
    }
    if (IsPrintableText(text)) return {KeyStroke::Kind::Characters, text};
    return {KeyStroke::Kind::FieldKey, {}};
}
