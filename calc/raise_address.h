// Where an error was raised, for the start-up failure box.
//
// An error class's constructor is kept out of line, so the address it returns
// to lies in the code that raised the error. Error classes outside calc/ use
// the same two macros.

#ifndef DRAVOMAT_CALC_RAISE_ADDRESS_H_
#define DRAVOMAT_CALC_RAISE_ADDRESS_H_

#if defined(__GNUC__) || defined(__clang__)
#define DRAVOMAT_NOINLINE __attribute__((noinline))
#define DRAVOMAT_CALLER_ADDRESS() __builtin_extract_return_addr(__builtin_return_address(0))
#elif defined(_MSC_VER)
#include <intrin.h>
#define DRAVOMAT_NOINLINE __declspec(noinline)
#define DRAVOMAT_CALLER_ADDRESS() _ReturnAddress()
#else
#define DRAVOMAT_NOINLINE
#define DRAVOMAT_CALLER_ADDRESS() nullptr
#endif

#endif  // DRAVOMAT_CALC_RAISE_ADDRESS_H_
