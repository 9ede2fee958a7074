// The one guard around every event handler.
//
// Qt does not carry exceptions through its event loop, so no error may leave a
// handler: the guard catches whatever escapes, passes it to the application
// object (which shows it in the error box) and lets the event end there.

#ifndef DRAVOMAT_PLATFORM_GUARD_H_
#define DRAVOMAT_PLATFORM_GUARD_H_

#include <QObject>
#include <utility>

// Passes the error being handled to the application object. Only valid inside
// a catch block.
void HandleEscapedError(QObject* sender);

// Runs `handler`; returns false when an error escaped it (and has been shown).
template <class Handler>
bool GuardedCall(QObject* sender, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        HandleEscapedError(sender);
        return false;
    }
}

// Connects `signal` of `sender` to the handler method `void Handler(QObject* Sender)`
// of `receiver`, through the guard. The signal's own arguments are not passed on.
template <class Emitter, class Signal, class Receiver>
QMetaObject::Connection GuardedConnect(Emitter* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(QObject* Sender)) {
    return QObject::connect(sender, signal, receiver, [sender, receiver, handler] {
        GuardedCall(receiver, [&] { (receiver->*handler)(sender); });
    });
}

#endif  // DRAVOMAT_PLATFORM_GUARD_H_
