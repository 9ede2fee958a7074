// A small unsigned big integer on the stack, with only the operations the
// exact decimal scaling of FormatGeneral needs. No heap, no exceptions.

#ifndef DRAVOMAT_CALC_FIXED_BIG_UINT_H_
#define DRAVOMAT_CALC_FIXED_BIG_UINT_H_

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace calc_detail {

class FixedBigUint {
public:
    // 1024 bits. The largest intermediate is a 53-bit significand times
    // 5^342 (the scale of the smallest subnormal), below 2^848.
    static constexpr std::size_t kLimbs = 32;

    explicit FixedBigUint(std::uint64_t value) {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
        used_ = 2;
        Trim();
    }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < used_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            assert(used_ < kLimbs);
            limbs_[used_++] = static_cast<std::uint32_t>(carry);
        }
    }

    // Divides by `divisor` (not zero), rounding down; returns the remainder.
    std::uint32_t DivideBy(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = used_; i-- > 0;) {
            const std::uint64_t dividend = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(dividend / divisor);
            remainder = dividend % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(remainder);
    }

    void ShiftLeft(unsigned bits) {
        if (used_ == 0) return;
        const std::size_t limbShift = bits / 32;
        const unsigned bitShift = bits % 32;
        assert(used_ + limbShift + 1 <= kLimbs);
        limbs_[used_ + limbShift] = 0;
        for (std::size_t i = used_; i-- > 0;) {
            const std::uint64_t wide = std::uint64_t{limbs_[i]} << bitShift;
            limbs_[i + limbShift + 1] |= static_cast<std::uint32_t>(wide >> 32);
            limbs_[i + limbShift] = static_cast<std::uint32_t>(wide);
        }
        for (std::size_t i = 0; i < limbShift; ++i) limbs_[i] = 0;
        used_ += limbShift + 1;
        Trim();
    }

    // Divides by 2^bits, rounding down; returns whether any 1 bit was dropped.
    bool ShiftRight(unsigned bits) {
        const std::size_t limbShift = bits / 32;
        const unsigned bitShift = bits % 32;
        if (limbShift >= used_) {
            const bool dropped = used_ != 0;
            used_ = 0;
            return dropped;
        }
        bool dropped = (limbs_[limbShift] & ((std::uint32_t{1} << bitShift) - 1)) != 0;
        for (std::size_t i = 0; i < limbShift; ++i) dropped = dropped || limbs_[i] != 0;
        const std::size_t newUsed = used_ - limbShift;
        for (std::size_t i = 0; i < newUsed; ++i) {
            const std::uint64_t upper = i + limbShift + 1 < used_ ? limbs_[i + limbShift + 1] : 0;
            const std::uint64_t pair = (upper << 32) | limbs_[i + limbShift];
            limbs_[i] = static_cast<std::uint32_t>(pair >> bitShift);
        }
        used_ = newUsed;
        Trim();
        return dropped;
    }

    bool FitsInUint64() const { return used_ <= 2; }

    // The value; only when FitsInUint64().
    std::uint64_t ToUint64() const {
        assert(FitsInUint64());
        const std::uint64_t low = used_ > 0 ? limbs_[0] : 0;
        const std::uint64_t high = used_ > 1 ? limbs_[1] : 0;
        return (high << 32) | low;
    }

private:
    void Trim() {
        while (used_ > 0 && limbs_[used_ - 1] == 0) --used_;
    }

    std::array<std::uint32_t, kLimbs> limbs_{};  // least significant first
    std::size_t used_ = 0;                       // limbs in use, the top one not zero
};

}  // namespace calc_detail

#endif  // DRAVOMAT_CALC_FIXED_BIG_UINT_H_
