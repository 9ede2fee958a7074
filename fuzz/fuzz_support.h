// What the fuzz targets share: reporting a violated property, and reading
// the fuzzer's bytes as values and UTF-16 texts.

#ifndef DRAVOMAT_FUZZ_FUZZ_SUPPORT_H_
#define DRAVOMAT_FUZZ_FUZZ_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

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
        std::u16string text;
        text.reserve(size_ / 2);
        while (size_ >= 2) {
            text += static_cast<char16_t>(data_[0] | (data_[1] << 8));
            data_ += 2;
            size_ -= 2;
        }
        size_ = 0;
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

#endif  // DRAVOMAT_FUZZ_FUZZ_SUPPORT_H_
