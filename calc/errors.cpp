// The error classes and their messages.

#include <string>
#include <utility>

#include "calc/calc.h"
#include "calc/checked_arithmetic.h"
#include "calc/raise_address.h"

namespace {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD so what() is always
// valid UTF-8.
std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one joins into one code point: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the low unit is then skipped.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        // Encodes as one to four bytes by range. The leading byte carries the length marker, and
        // each continuation byte carries 6 bits.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Reached only for paired surrogates, at most 0x10FFFF, so c >> 18 is at most 4.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string ConvertMessage(std::u16string_view text) {
    std::u16string message;
    // Reserves the exact total, so the three appends never reallocate.
    message.reserve(kConversionMessageBefore.size() + text.size() + kConversionMessageAfter.size());
    message += kConversionMessageBefore;
    message += text;
    message += kConversionMessageAfter;
    return message;
}

}  // namespace

// Out of line, so DRAVOMAT_CALLER_ADDRESS() is taken within a call of its own and not folded into
// the raising code.
DRAVOMAT_NOINLINE Exception::Exception(std::u16string message)
    : Exception(std::move(message), DRAVOMAT_CALLER_ADDRESS()) {}

// utf8_ converts message_, not the moved-from parameter, so message_ must be declared before
// utf8_.
Exception::Exception(std::u16string message, const void* raiseAddress)
    : message_(std::move(message)), utf8_(ToUtf8(message_)), raiseAddress_(raiseAddress) {}

const char* Exception::ClassName() const noexcept {
    return "Exception";
}

// Wraps the rejected text between the two fixed message parts.
DRAVOMAT_NOINLINE EConvertError::EConvertError(std::u16string_view rejectedText)
    : Exception(ConvertMessage(rejectedText), DRAVOMAT_CALLER_ADDRESS()) {}

EConvertError::EConvertError(std::u16string message, const void* raiseAddress)
    : Exception(std::move(message), raiseAddress) {}

const char* EConvertError::ClassName() const noexcept {
    return "EConvertError";
}
const char* EExternal::ClassName() const noexcept {
    return "EExternal";
}
const char* EMathError::ClassName() const noexcept {
    return "EMathError";
}

DRAVOMAT_NOINLINE EInvalidOp::EInvalidOp()
    : EMathError(u"Ungültige Gleitkommaoperation", DRAVOMAT_CALLER_ADDRESS()) {}
const char* EInvalidOp::ClassName() const noexcept {
    return "EInvalidOp";
}

DRAVOMAT_NOINLINE EZeroDivide::EZeroDivide()
    : EMathError(u"Gleitkommadivision durch Null", DRAVOMAT_CALLER_ADDRESS()) {}
const char* EZeroDivide::ClassName() const noexcept {
    return "EZeroDivide";
}

DRAVOMAT_NOINLINE EOverflow::EOverflow()
    : EMathError(u"Gleitkommaüberlauf", DRAVOMAT_CALLER_ADDRESS()) {}
const char* EOverflow::ClassName() const noexcept {
    return "EOverflow";
}

namespace calc_detail {

// Throws from a separate function, so callers need only a call where they detect overflow.
DRAVOMAT_NOINLINE void RaiseOverflow() {
    throw EOverflow();
}

}  // namespace calc_detail
