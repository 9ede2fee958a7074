/*
 * Gives two platform exceptions their German messages and class names. Each records as its raise
 * address the return address of its constructor, which is the code that constructs the error.
 */
#include "platform/Errors.h"

// The raise address is the code that builds the error, as for the calc errors.
#if defined(__GNUC__) || defined(__clang__)
#define DRAVOMAT_NOINLINE __attribute__((noinline))
#define DRAVOMAT_CALLER_ADDRESS() __builtin_extract_return_addr(__builtin_return_address(0))
#elif defined(_MSC_VER)
#include <intrin.h>
#define DRAVOMAT_NOINLINE __declspec(noinline)
#define DRAVOMAT_CALLER_ADDRESS() _ReturnAddress()
#else
#define DRAVOMAT_NOINLINE
// Without a known intrinsic, no raise address is recorded.
#define DRAVOMAT_CALLER_ADDRESS() nullptr
#endif

// noinline keeps the constructor a real call, so the return address is the constructing code and
// not some caller further out.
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
