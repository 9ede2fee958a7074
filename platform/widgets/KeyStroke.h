// How a key stroke reaches an edit field: as typed characters, which pass the
// field's key-press event first, or as a key the field handles itself.

#ifndef DRAVOMAT_PLATFORM_KEY_STROKE_H_
#define DRAVOMAT_PLATFORM_KEY_STROKE_H_

#include <QString>
#include <Qt>

struct KeyStroke {
    enum class Kind {
        Characters,  // `characters`, one key-press event each
        FieldKey,    // caret movement, Delete, Shift+Insert, ...: the field's own
        Nothing,     // Alt and Meta chords: for the menu or for nobody
    };
    Kind kind;
    QString characters;
};

// Printable text, Backspace (8), Enter (13), Esc (27) and Ctrl+letter (1..26,
// with or without Shift; so Ctrl+H is 8) are characters, as are Ctrl+Enter
// (10) and Ctrl+Backspace (127). Ctrl+Alt with text is AltGr: its text.
KeyStroke TranslateKeyStroke(int key, Qt::KeyboardModifiers modifiers, const QString& text);

#endif  // DRAVOMAT_PLATFORM_KEY_STROKE_H_
