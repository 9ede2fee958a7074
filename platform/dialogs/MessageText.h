// The texts of the application's boxes.

#ifndef DRAVOMAT_PLATFORM_MESSAGE_TEXT_H_
#define DRAVOMAT_PLATFORM_MESSAGE_TEXT_H_

#include <QString>
#include <QStringList>

// The error box's text: a full stop is appended when the last character's code
// is above that of '.', so "!", ")", "'", a blank or "." itself end a message
// as they stand. An empty message stays empty.
QString WithErrorBoxFullStop(const QString& message);

// A message as the error box shows it. A field text that a conversion error
// quotes ("'<text>' ist kein gültiger Gleitkommawert") is isolated for
// bidirectional display (U+2068 ... U+2069), so that pasted right-to-left
// text or a direction override cannot turn the rest of the message around;
// beyond kShownFieldTextLimit UTF-16 units it is shortened to its beginning
// and an ellipsis, and its control characters show as their pictures, so
// that the box fits the screen. Other messages stay as they are.
inline constexpr int kShownFieldTextLimit = 200;
QString ShownMessage(const QString& message);

// What copying a box gives, in the layout of a Windows message box:
//   ---------------------------
//   <caption>
//   ---------------------------
//   <text>
//   ---------------------------
//   <button>   <button>   ...
//   ---------------------------
QString BoxClipboardText(const QString& caption, const QString& text, const QStringList& buttons);

#endif  // DRAVOMAT_PLATFORM_MESSAGE_TEXT_H_
