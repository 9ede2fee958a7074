// What the fuzz targets share: reporting a violated property, and reading
// the fuzzer's bytes as values and UTF-16 texts.

#ifndef DRAVOMAT_FUZZ_FUZZ_SUPPORT_H_
#define DRAVOMAT_FUZZ_FUZZ_SUPPORT_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

// Whether two texts hold the same code units. memcmp, not a loop over the
// units: the fuzzer's instrumentation would trace every unit compared.
inline bool SameUnits(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

[[noreturn]] inline void Fail(const char* what) {
    std::fputs("property violated: ", stderr);
    std::fputs(what, stderr);
    std::fputs("\n", stderr);
    std::abort();
}

// Takes values off the front of the fuzzer's input; past its end, zeros.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() {
        if (size_ == 0) return 0;
        --size_;
        return *data_++;
    }
    template <class T>
    T Bits() {
        unsigned char bytes[sizeof(T)] = {};
        for (unsigned char& b : bytes) b = Byte();
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    // The rest as UTF-16, little endian (an odd last byte is dropped).
    std::u16string RestAsText() {
        std::u16string text(size_ / 2, u'\0');
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(text.data(), data_, text.size() * sizeof(char16_t));
        } else {
            for (std::size_t k = 0; k < text.size(); ++k) {
                text[k] = static_cast<char16_t>(data_[2 * k] | (data_[2 * k + 1] << 8));
            }
        }
        data_ += size_;
        size_ = 0;
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

#endif  // DRAVOMAT_FUZZ_FUZZ_SUPPORT_H_
