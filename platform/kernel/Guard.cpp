#include "platform/kernel/Guard.h"

#include "platform/kernel/Application.h"

void HandleEscapedError(QObject* sender) {
    if (Application == nullptr) throw;  // no application object to show it: let it go on
    Application->HandleException(sender);
}
