// Errors the platform layer itself raises.

#ifndef DRAVOMAT_PLATFORM_ERRORS_H_
#define DRAVOMAT_PLATFORM_ERRORS_H_

#include "calc/calc.h"

// The silent abort: an error that ends an event but is never shown.
class EAbort : public Exception {
public:
    EAbort();
    const char* ClassName() const noexcept override;
};

// A type-tested conversion of an object that is not of the expected class.
class EInvalidCast : public Exception {
public:
    EInvalidCast();
    const char* ClassName() const noexcept override;
};

#endif  // DRAVOMAT_PLATFORM_ERRORS_H_
