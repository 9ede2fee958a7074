// The box for an error that escapes the start-up sequence.

#ifndef DRAVOMAT_PLATFORM_STARTUP_FAILURE_H_
#define DRAVOMAT_PLATFORM_STARTUP_FAILURE_H_

#include <QString>
#include <QtGlobal>

// The module (file name without folder) holding a code address and the
// address's offset from that module's start. Without an address, or when it
// cannot be resolved, the executable itself and offset 0.
struct CodeLocation {
    QString module;
    quintptr offset = 0;
};
CodeLocation LocateCode(const void* address);

// The start-up failure box's text:
//   "Exception <class> in Modul <module> bei <offset>.\n<message>.\n"
// where the message gets a "." unless it is empty or ends in one, and the
// offset is written as %p writes it: upper-case hex, as wide as a pointer.
QString StartupFailureText(const QString& className, const QString& module, quintptr offset,
                           const QString& message);

// Shows "Anwendungsfehler" with class, module, offset and message of the
// error being handled (call it inside a catch block).
void ShowStartupFailure();

#endif  // DRAVOMAT_PLATFORM_STARTUP_FAILURE_H_
