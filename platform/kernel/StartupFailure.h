// The box for an error that escapes the start-up sequence.

#ifndef DRAVOMAT_PLATFORM_STARTUP_FAILURE_H_
#define DRAVOMAT_PLATFORM_STARTUP_FAILURE_H_

#include <QString>
#include <QtGlobal>

#include "platform/System.h"

// The start-up failure box's text:
//   "Exception <class> in Modul <module> bei <offset>.\n<message>.\n"
// where the message gets a "." unless it is empty or ends in one, and the
// offset is written as %p writes it: upper-case hex, as wide as a pointer.
QString StartupFailureText(const QString& className, const QString& module, quintptr offset,
                           const QString& message);

// The start-up failure text for the error being handled: its class, module,
// offset and message (call it inside a catch block).
QString CurrentStartupFailureText();

// Shows "Anwendungsfehler" with class, module, offset and message of the
// error being handled (call it inside a catch block).
void ShowStartupFailure();

// Runs the start-up sequence; returns the exit code: 0 when it ends
// normally, 1 after the start-up failure box for an error that escapes it.
int RunStartUp(void (*startUp)());

#endif  // DRAVOMAT_PLATFORM_STARTUP_FAILURE_H_
