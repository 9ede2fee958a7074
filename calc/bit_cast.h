// An object's bits read as another type of the same size: how the core reads
// and writes a double's layout.
//
// On the compiler's builtin, of which std::bit_cast is made, because not
// every standard library the program is built with has std::bit_cast yet
// (emscripten's libc++ 13 has none). Like std::bit_cast it is constexpr.

#ifndef DRAVOMAT_CALC_BIT_CAST_H_
#define DRAVOMAT_CALC_BIT_CAST_H_

#include <type_traits>

namespace calc_detail {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace calc_detail

#endif  // DRAVOMAT_CALC_BIT_CAST_H_
