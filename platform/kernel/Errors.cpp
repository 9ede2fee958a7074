/*
 * Gives each platform error a fixed German message, the address from DRAVOMAT_CALLER_ADDRESS and
 * the class name the error boxes show.
 */
#include "platform/kernel/Errors.h"

#include "calc/raise_address.h"

DRAVOMAT_NOINLINE EAbort::EAbort()
    : Exception(u"Operation abgebrochen", DRAVOMAT_CALLER_ADDRESS()) {}
const char* EAbort::ClassName() const noexcept {
    return "EAbort";
}

DRAVOMAT_NOINLINE EInvalidCast::EInvalidCast()
    : Exception(u"Ungültige Typumwandlung", DRAVOMAT_CALLER_ADDRESS()) {}
const char* EInvalidCast::ClassName() const noexcept {
    return "EInvalidCast";
}
