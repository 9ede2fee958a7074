// The texts of the application's boxes.

#ifndef DRAVOMAT_PLATFORM_MESSAGE_TEXT_H_
#define DRAVOMAT_PLATFORM_MESSAGE_TEXT_H_

#include <QString>

// The error box's text: a full stop is appended when the last character's code
// is above that of '.', so "!", ")", "'", a blank or "." itself end a message
// as they stand. An empty message stays empty.
QString WithErrorBoxFullStop(const QString& message);

// The start-up failure box's text:
//   "Exception <class> in Modul <module> bei <offset>.\n<message>.\n"
// where the message gets a "." unless it is empty or ends in one, and the
// offset is written as %p writes it: upper-case hex, as wide as a pointer.
QString StartupFailureText(const QString& className, const QString& module, quintptr offset,
                           const QString& message);

#endif  // DRAVOMAT_PLATFORM_MESSAGE_TEXT_H_
