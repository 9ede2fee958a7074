// Writes calc/power_of_ten_table.inc: the (hi, lo) pairs of the powers of ten
// that ScaleByPowerOfTen multiplies by.
//
// Every value is derived from its definition with exact integer arithmetic, so
// the table does not depend on the accuracy of pow, long double or a decimal
// conversion routine:
//   hi = the double nearest to 10^k, then the low 26 bits of its fraction field
//        cleared (a truncation, not a second rounding);
//   lo = the double nearest to the exact difference 10^k - hi.
// The pair of 10^-256 holds 10^-256 * 2^850 instead.
//
// Usage: make_power_of_ten_table [output file]   (standard output without one)

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/bit_cast.h"
#include "calc/double_parts.h"

namespace {

// A non-negative integer of any size, little-endian 32-bit limbs, no leading
// zero limbs. Only what deriving the table needs.
class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value) {
        while (value != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
            value >>= 32;
        }
    }

    static BigUnsigned PowerOfTwo(int exponent) { return BigUnsigned(1).ShiftedLeft(exponent); }

    static BigUnsigned PowerOfTen(int exponent) {
        BigUnsigned result(1);
        for (int i = 0; i < exponent; ++i) result.MultiplyBy(10);
        return result;
    }

    bool IsZero() const { return limbs_.empty(); }

    int BitLength() const {
        if (limbs_.empty()) return 0;
        return static_cast<int>(32 * (limbs_.size() - 1)) +
               static_cast<int>(std::bit_width(limbs_.back()));
    }

    bool Bit(int index) const {
        const auto limb = static_cast<std::size_t>(index / 32);
        return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1U) != 0;
    }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
        Trim();
    }

    BigUnsigned TimesSmall(std::uint64_t factor) const {
        // factor = high * 2^32 + low
        BigUnsigned low = *this;
        low.MultiplyBy(static_cast<std::uint32_t>(factor));
        BigUnsigned high = *this;
        high.MultiplyBy(static_cast<std::uint32_t>(factor >> 32));
        return low.Plus(high.ShiftedLeft(32));
    }

    BigUnsigned ShiftedLeft(int bits) const {
        if (IsZero()) return {};
        BigUnsigned result;
        result.limbs_.assign(static_cast<std::size_t>(bits / 32), 0);
        const int shift = bits % 32;
        std::uint32_t carry = 0;
        for (const std::uint32_t limb : limbs_) {
            result.limbs_.push_back((limb << shift) | carry);
            carry = shift == 0 ? 0 : limb >> (32 - shift);
        }
        if (carry != 0) result.limbs_.push_back(carry);
        return result;
    }

    BigUnsigned Plus(const BigUnsigned& other) const {
        BigUnsigned result;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < std::max(limbs_.size(), other.limbs_.size()); ++i) {
            const std::uint64_t sum = std::uint64_t{LimbAt(i)} + other.LimbAt(i) + carry;
            result.limbs_.push_back(static_cast<std::uint32_t>(sum));
            carry = sum >> 32;
        }
        if (carry != 0) result.limbs_.push_back(static_cast<std::uint32_t>(carry));
        result.Trim();
        return result;
    }

    // Requires *this >= other.
    BigUnsigned Minus(const BigUnsigned& other) const {
        BigUnsigned result;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t difference = std::int64_t{limbs_[i]} - other.LimbAt(i) - borrow;
            borrow = difference < 0 ? 1 : 0;
            if (difference < 0) difference += std::int64_t{1} << 32;
            result.limbs_.push_back(static_cast<std::uint32_t>(difference));
        }
        if (borrow != 0) throw std::logic_error("BigUnsigned::Minus: negative result");
        result.Trim();
        return result;
    }

    friend int Compare(const BigUnsigned& a, const BigUnsigned& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

    // Schoolbook binary long division: *this = quotient * divisor + remainder.
    void DivideBy(const BigUnsigned& divisor, BigUnsigned& quotient, BigUnsigned& remainder) const {
        quotient = {};
        remainder = {};
        for (int i = BitLength() - 1; i >= 0; --i) {
            remainder = remainder.ShiftedLeft(1);
            if (Bit(i)) remainder = remainder.Plus(BigUnsigned(1));
            quotient = quotient.ShiftedLeft(1);
            if (Compare(remainder, divisor) >= 0) {
                remainder = remainder.Minus(divisor);
                quotient = quotient.Plus(BigUnsigned(1));
            }
        }
    }

    std::uint64_t ToUint64() const {
        if (limbs_.size() > 2) throw std::logic_error("BigUnsigned::ToUint64: too large");
        return (std::uint64_t{LimbAt(1)} << 32) | LimbAt(0);
    }

private:
    std::uint32_t LimbAt(std::size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// An exact non-negative rational number numerator / denominator.
struct Rational {
    BigUnsigned numerator;
    BigUnsigned denominator;
};

// A finite double's magnitude as significand * 2^exponent, significand < 2^53.
calc_detail::DoubleParts DecomposeFinite(double value) {
    if (!std::isfinite(value)) throw std::logic_error("Decompose: not finite");
    return calc_detail::Decompose(value);
}

// The double nearest to value (ties to even). Only normal results are needed.
double NearestDouble(const Rational& value) {
    if (value.numerator.IsZero()) return 0.0;
    // Pick shift so that floor(value * 2^shift) has exactly 53 bits.
    int shift = 53 - (value.numerator.BitLength() - value.denominator.BitLength());
    BigUnsigned quotient;
    BigUnsigned remainder;
    for (;;) {
        const BigUnsigned scaledNumerator =
            shift >= 0 ? value.numerator.ShiftedLeft(shift) : value.numerator;
        const BigUnsigned scaledDenominator =
            shift >= 0 ? value.denominator : value.denominator.ShiftedLeft(-shift);
        scaledNumerator.DivideBy(scaledDenominator, quotient, remainder);
        const int length = quotient.BitLength();
        if (length == 53) {
            const int half = Compare(remainder.ShiftedLeft(1), scaledDenominator);
            std::uint64_t significand = quotient.ToUint64();
            if (half > 0 || (half == 0 && (significand & 1U) != 0)) ++significand;
            int exponent = -shift;
            if (significand == std::uint64_t{1} << 53) {
                significand >>= 1;
                ++exponent;
            }
            if (exponent + 52 < -1022 || exponent + 52 > 1023) {
                throw std::logic_error("NearestDouble: result outside the normal range");
            }
            // Exact: a 53-bit integer scaled by a power of two within the normal range.
            return std::ldexp(static_cast<double>(significand), exponent);
        }
        shift += 53 - length;
    }
}

double ClearLow26Bits(double value) {
    return calc_detail::BitCast<double>(calc_detail::BitCast<std::uint64_t>(value) &
                                        ~((std::uint64_t{1} << 26) - 1));
}

struct Pair {
    double hi;
    double lo;
};

Pair PairFor(const Rational& value) {
    const double hi = ClearLow26Bits(NearestDouble(value));
    // value - hi = (numerator * hiDenominator - hiNumerator * denominator)
    //              / (denominator * hiDenominator), with hi = significand * 2^exponent.
    const calc_detail::DoubleParts h = DecomposeFinite(hi);
    const int up = std::max(h.exponent, 0);
    const int down = std::max(-h.exponent, 0);
    const BigUnsigned left = value.numerator.ShiftedLeft(down);
    const BigUnsigned right = value.denominator.TimesSmall(h.significand).ShiftedLeft(up);
    const BigUnsigned denominator = value.denominator.ShiftedLeft(down);
    const int order = Compare(left, right);
    if (order == 0) return {hi, 0.0};
    if (order > 0) return {hi, NearestDouble({left.Minus(right), denominator})};
    return {hi, -NearestDouble({right.Minus(left), denominator})};
}

// C++ hexadecimal floating literal of a finite normal double (or zero), exact.
std::string HexLiteral(double value) {
    if (value == 0.0) return std::signbit(value) ? "-0x0p+0" : "0x0p+0";
    const auto bits = calc_detail::BitCast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) throw std::logic_error("HexLiteral: not a normal value");
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    std::string digits;
    for (int i = 0; i < 13 && fraction != 0; ++i) {
        digits += "0123456789abcdef"[(fraction >> 48) & 0xF];
        fraction = (fraction << 4) & ((std::uint64_t{1} << 52) - 1);
    }
    const int exponent = biased - 1023;
    std::string text = std::signbit(value) ? "-0x1" : "0x1";
    if (!digits.empty()) text += "." + digits;
    text += exponent < 0 ? "p-" : "p+";
    text += std::to_string(exponent < 0 ? -exponent : exponent);  // an int, not a double
    return text;
}

Rational TenToThe(int k) {
    if (k >= 0) return {BigUnsigned::PowerOfTen(k), BigUnsigned(1)};
    return {BigUnsigned(1), BigUnsigned::PowerOfTen(-k)};
}

struct Entry {
    std::string code;  // "{hi, lo},"
    std::string comment;
};

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict for
// "literal" + std::string.
Entry EntryFor(int k, const Pair& pair, const std::string& note) {
    Entry entry;
    entry.code.append("{").append(HexLiteral(pair.hi)).append(", ");
    entry.code.append(HexLiteral(pair.lo)).append("},");
    entry.comment.append("// 10^").append(std::to_string(k)).append(note);
    return entry;
}

// Lines of one brace block, trailing comments aligned the way clang-format
// aligns them, so formatting the file leaves it unchanged.
std::string Block(const std::vector<Entry>& entries, const std::string& indent) {
    std::size_t width = 0;
    for (const Entry& entry : entries) width = std::max(width, entry.code.size());
    std::string text;
    for (const Entry& entry : entries) {
        text += indent + entry.code + std::string(width - entry.code.size() + 2, ' ') +
                entry.comment + "\n";
    }
    return text;
}

// One PowerOfTenTable for sign +1 or -1: 10^(sign*j) for j = 0..31, 10^(sign*32*i)
// for i = 0..7 and 10^(sign*256).
std::string Table(const char* name, int sign) {
    std::vector<Entry> units;
    for (int j = 0; j < 32; ++j)
        units.push_back(EntryFor(sign * j, PairFor(TenToThe(sign * j)), ""));
    std::vector<Entry> thirtyTwos;
    for (int i = 0; i < 8; ++i) {
        thirtyTwos.push_back(EntryFor(sign * 32 * i, PairFor(TenToThe(sign * 32 * i)), ""));
    }
    const Entry last =
        sign > 0
            ? EntryFor(256, PairFor(TenToThe(256)), "")
            : EntryFor(-256, PairFor({BigUnsigned::PowerOfTwo(850), BigUnsigned::PowerOfTen(256)}),
                       " * 2^850");

    std::string text = std::string("inline constexpr PowerOfTenTable ") + name + " = {\n";
    text += "    {\n" + Block(units, "        ") + "    },\n";
    text += "    {\n" + Block(thirtyTwos, "        ") + "    },\n";
    text += Block({last}, "    ");
    text += "};\n";
    return text;
}

std::string TableFile() {
    std::string text =
        "// The (hi, lo) pairs of the powers of ten that ScaleByPowerOfTen multiplies by.\n"
        "// GENERATED by calc/tools/make_power_of_ten_table.cpp with exact integer\n"
        "// arithmetic; do not edit. Regenerate with the target\n"
        "// regenerate_power_of_ten_table; a test compares this file with the\n"
        "// generator's output.\n"
        "//\n"
        "// hi: the double nearest to 10^k with the low 26 bits of its fraction field\n"
        "//     then cleared. lo: the double nearest to 10^k - hi.\n"
        "// The entry of 10^-256 holds 10^-256 * 2^850.\n"
        "\n";
    text += Table("kPositivePowersOfTen", +1);
    text += "\n";
    text += Table("kNegativePowersOfTen", -1);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string text = TableFile();
        if (argc > 1) {
            std::ofstream out(argv[1], std::ios::binary);
            out << text;
            if (!out.flush()) {
                std::cerr << "make_power_of_ten_table: cannot write " << argv[1] << "\n";
                return 1;
            }
        } else {
            std::cout << text;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "make_power_of_ten_table: " << error.what() << "\n";
        return 1;
    }
}
