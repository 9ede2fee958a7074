// Fuzzes the key filter of the edit fields.
//
// Input layout: bytes 0..1 are the typed character, bytes 2..5 the selection
// start (any int, also beyond the text), the rest is the field text (UTF-16,
// little endian). Property held: AcceptNumericKey answers exactly as its rules
// in calc.h, written out here, for every character, text and selection start,
// and it never reads outside the text.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "calc/calc.h"
#include "fuzz_support.h"

namespace {

bool Admits(char16_t key, const std::u16string& text, int selStart) {
    const bool digit = key >= u'0' && key <= u'9';
    if (!(key == 8 || key == u',' || key == u'-' || digit)) return false;
    if (key == u',' || key == u'-') {
        for (char16_t c : text) {
            if (c == key) return false;
        }
    }
    if (key == u'-' && selStart != 0) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const auto key = input.Bits<char16_t>();
    const auto selStart = input.Bits<std::int32_t>();
    const std::u16string text = input.RestAsText();
    // An allocation of exactly the text's size, so that a read past its end
    // is caught by AddressSanitizer.
    const auto exact = std::make_unique<char16_t[]>(text.size());
    std::copy(text.begin(), text.end(), exact.get());
    const std::u16string_view view(exact.get(), text.size());
    if (AcceptNumericKey(key, view, selStart) != Admits(key, text, selStart)) {
        Fail("the key filter differs from its rules");
    }
    return 0;
}
