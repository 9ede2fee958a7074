#include "platform/Guard.h"

#include "platform/Application.h"

void HandleEscapedError(QObject* sender) {
    if (Application == nullptr) throw;  // no application object to show it: let it go on
    Application->HandleException(sender);
}
