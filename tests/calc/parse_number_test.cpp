// ParseNumber: the exact double it gives for the texts it accepts, the
// conversion error for the texts it rejects, agreement of its short-text path
// with the general reading, and a floating-point environment left as the
// caller had it. Agreement with the nearest double for every short decimal is
// in the exhaustive tests.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/checked_arithmetic.h"
#include "calc/general_reading.h"
#include "calc/reading_scale.h"
#include "test_support.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif
#ifdef _WIN32
#include <float.h>
#endif

namespace {

std::u16string Zeros(std::size_t count) {
    return std::u16string(count, u'0');
}

std::string SeparatorName(const TFormatSettings& settings) {
    switch (settings.DecimalSeparator) {
        case u',':
            return "comma";
        case u'.':
            return "point";
        case u' ':
            return "blank";
        default:
            return "separator " + Narrow(std::u16string(1, settings.DecimalSeparator));
    }
}

// ---------------------------------------------------------------------------
// Accepted texts: the result compared bit for bit, so the sign of zero counts.
// ---------------------------------------------------------------------------

struct Accepted {
    std::u16string text;
    double expected;
    TFormatSettings settings = kComma;
};

void PrintTo(const Accepted& c, std::ostream* os) {
    *os << '"' << Narrow(c.text) << "\" (" << SeparatorName(c.settings) << ')';
}

class ParseNumberAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(ParseNumberAccepts, GivesExactlyThisDouble) {
    const Accepted& c = GetParam();
    const double value = ParseNumber(c.text, c.settings);
    EXPECT_EQ(Bits(value), Bits(c.expected)) << ::testing::PrintToString(value) << " instead of "
                                             << ::testing::PrintToString(c.expected);
}

const double kBelowLargest = std::nextafter(std::numeric_limits<double>::max(), 0.0);
const double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(PlainTexts, ParseNumberAccepts,
                         ::testing::Values(Accepted{u"350", 350.0}, Accepted{u"28,5", 28.5},
                                           Accepted{u"1,45", 1.45}, Accepted{u"8,14", 8.14},
                                           Accepted{u"1234567,89", 1234567.89},
                                           Accepted{u",5", 0.5}, Accepted{u"5,", 5.0},
                                           Accepted{u"+5", 5.0}, Accepted{u"-28,5", -28.5},
                                           Accepted{u"0000000001", 1.0}, Accepted{u"007,50", 7.5},
                                           Accepted{u" 350 ", 350.0}, Accepted{u"   350", 350.0},
                                           Accepted{u"350   ", 350.0},
                                           Accepted{u"  -1,5  ", -1.5}));

INSTANTIATE_TEST_SUITE_P(SignedZeros, ParseNumberAccepts,
                         ::testing::Values(Accepted{u"0", 0.0}, Accepted{u"-0", -0.0},
                                           Accepted{u"+0", 0.0}, Accepted{u"-0,0", -0.0},
                                           Accepted{u"-,0", -0.0}, Accepted{u"-0E5", -0.0},
                                           Accepted{u"0E600", 0.0}, Accepted{u"0E631", 0.0},
                                           Accepted{u"0E-700", 0.0}, Accepted{u"-1E-400", -0.0}));

INSTANTIATE_TEST_SUITE_P(
    Exponents, ParseNumberAccepts,
    ::testing::Values(Accepted{u"1,5E2", 150.0}, Accepted{u"1,5e2", 150.0},
                      Accepted{u"1,5E+2", 150.0}, Accepted{u"1,5E-2", 0.015},
                      Accepted{u"12E-1", 1.2}, Accepted{u",5E1", 5.0}, Accepted{u"5,E1", 50.0},
                      Accepted{u"5E", 5.0}, Accepted{u"5E+", 5.0}, Accepted{u"5E-", 5.0},
                      Accepted{u"5e ", 5.0}, Accepted{u"1E0", 1.0}, Accepted{u"1E-0", 1.0},
                      Accepted{u"1E0000000000000000000003", 1000.0}, Accepted{u"1E22", 1e22},
                      Accepted{u"1E23", 1e23}, Accepted{u"1E308", 1e308}, Accepted{u"1E-400", 0.0},
                      Accepted{u"1E-99999", 0.0}, Accepted{u"1E-99999999999999999999999999", 0.0}));

// Where the one-double mantissa or the scaling leaves the nearest double.
INSTANTIATE_TEST_SUITE_P(ReproducibleNotNearest, ParseNumberAccepts,
                         ::testing::Values(
                             // Only clearing the low bits of 10^-2 (not rounding them) gives this.
                             Accepted{u"9244734,01", 9244734.010000002},
                             // The largest double's digits scale to the double just below it.
                             Accepted{u"1,7976931348623157E308", kBelowLargest},
                             Accepted{u"17976931348623157E292", kBelowLargest},
                             // Past 2^53 every digit step rounds, and the steps round differently
                             // from one conversion of the whole number (81058380606274121 would be
                             // 8.105838060627413e16).
                             Accepted{u"81058380606274121", 8.105838060627411e16},
                             Accepted{u"9029042776923700745", 9.029042776923699e18},
                             Accepted{u"1" + Zeros(308), 9.999999999999998e307}));

INSTANTIATE_TEST_SUITE_P(LongDigitStrings, ParseNumberAccepts,
                         ::testing::Values(
                             // Leading zeros cost nothing.
                             Accepted{Zeros(400) + u"1", 1.0},
                             Accepted{Zeros(400) + u"," + Zeros(5) + u"1", 1e-6},
                             Accepted{u"0," + Zeros(299) + u"1", 1e-300},
                             Accepted{u"0," + Zeros(400) + u"1", 0.0},
                             // An exponent above 1024 counts as 1024: 10^(-1000 + 1024), not 10^30.
                             Accepted{u"0," + Zeros(999) + u"1E1030", 1e24},
                             Accepted{u"0," + Zeros(999) + u"1E1024", 1e24}));

INSTANTIATE_TEST_SUITE_P(Subnormals, ParseNumberAccepts,
                         ::testing::Values(Accepted{u"1E-310", 1e-310},
                                           Accepted{u"-1E-310", -1e-310},
                                           Accepted{u"1E-320", 1e-320}, Accepted{u"1E-323", 1e-323},
                                           Accepted{u"123456789E-330", 1.24e-322},
                                           Accepted{u"0," + Zeros(320) + u"1", 1e-321},
                                           Accepted{u"3E-324", kSmallestSubnormal},
                                           Accepted{u"4,9406564584124654E-324", kSmallestSubnormal},
                                           Accepted{u"2E-324", 0.0}, Accepted{u"1E-631", 0.0}));

INSTANTIATE_TEST_SUITE_P(
    PointSeparator, ParseNumberAccepts,
    ::testing::Values(Accepted{u"12.5", 12.5, kPoint}, Accepted{u".5", 0.5, kPoint},
                      Accepted{u"5.", 5.0, kPoint}, Accepted{u"-1.5E-2", -0.015, kPoint},
                      Accepted{u"350", 350.0, kPoint}, Accepted{u"-0", -0.0, kPoint},
                      Accepted{u"9244734.01", 9244734.010000002, kPoint}));

// A locale may choose any character as its separator, also one the reading
// takes before the separator: blanks and the sign come first, so a leading
// blank or sign is never the separator, while the same character later is.
constexpr TFormatSettings kBlank{u' '};
constexpr TFormatSettings kPlus{u'+'};
constexpr TFormatSettings kMinus{u'-'};
constexpr TFormatSettings kLetterE{u'E'};

INSTANTIATE_TEST_SUITE_P(
    SeparatorTakenBeforeIt, ParseNumberAccepts,
    ::testing::Values(Accepted{u" 9", 9.0, kBlank}, Accepted{u" 5", 5.0, kBlank},
                      Accepted{u"  5", 5.0, kBlank}, Accepted{u"5 3", 5.3, kBlank},
                      Accepted{u" 5 3", 5.3, kBlank}, Accepted{u"5 ", 5.0, kBlank},
                      Accepted{u" 12345678", 12345678.0, kBlank}, Accepted{u"+695", 695.0, kPlus},
                      Accepted{u"+6+95", 6.95, kPlus}, Accepted{u"69+5", 69.5, kPlus},
                      Accepted{u"++5", 0.5, kPlus}, Accepted{u"-0", -0.0, kMinus},
                      Accepted{u"-1", -1.0, kMinus}, Accepted{u"-0-5", -0.5, kMinus},
                      Accepted{u"--5", -0.5, kMinus}, Accepted{u"1-5", 1.5, kMinus},
                      Accepted{u"+-5", 0.5, kMinus}, Accepted{u"-+5", -0.5, kPlus},
                      Accepted{u"5 3 ", 5.3, kBlank}, Accepted{u"E5", 0.5, kLetterE},
                      Accepted{u"1E5", 1.5, kLetterE}, Accepted{u"1E5E1", 15.0, kLetterE}));

// ---------------------------------------------------------------------------
// Rejected texts: always EConvertError (an EOverflow would escape the catch and
// fail the test), its message quoting the text exactly as it was passed.
// ---------------------------------------------------------------------------

struct Rejected {
    std::u16string text;
    TFormatSettings settings = kComma;
};

void PrintTo(const Rejected& c, std::ostream* os) {
    *os << '"' << Narrow(c.text) << "\" (" << SeparatorName(c.settings) << ')';
}

class ParseNumberRejects : public ::testing::TestWithParam<Rejected> {};

TEST_P(ParseNumberRejects, WithConvertErrorQuotingTheWholeText) {
    const Rejected& c = GetParam();
    try {
        const double value = ParseNumber(c.text, c.settings);
        ADD_FAILURE() << "accepted as " << ::testing::PrintToString(value);
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), EConvertError(c.text).Message());
        EXPECT_STREQ(error.ClassName(), "EConvertError");
    }
}

INSTANTIATE_TEST_SUITE_P(NoDigits, ParseNumberRejects,
                         ::testing::Values(Rejected{u""}, Rejected{u" "}, Rejected{u"   "},
                                           Rejected{u"+"}, Rejected{u"-"}, Rejected{u" - "},
                                           Rejected{u","}, Rejected{u" , "}, Rejected{u"-,"},
                                           Rejected{u"+,"}, Rejected{u"E5"}, Rejected{u"e5"},
                                           Rejected{u",E5"}, Rejected{u"-E5"}, Rejected{u"abc"}));

INSTANTIATE_TEST_SUITE_P(Malformed, ParseNumberRejects,
                         ::testing::Values(Rejected{u"- 5"}, Rejected{u"--5"}, Rejected{u"+-5"},
                                           Rejected{u"-+5"}, Rejected{u"5-"}, Rejected{u"5+"},
                                           Rejected{u"1.000"}, Rejected{u"12,5,3"},
                                           Rejected{u"1 000"}, Rejected{u"1,5E2,5"},
                                           Rejected{u"5E+-3"}, Rejected{u"5E 3"}, Rejected{u"5EE3"},
                                           Rejected{u"5E3E"}, Rejected{u"5E3,"},
                                           Rejected{std::u16string(u"5\0", 2)}));

INSTANTIATE_TEST_SUITE_P(OtherWhiteSpace, ParseNumberRejects,
                         ::testing::Values(Rejected{u"\t350"}, Rejected{u"350\t"},
                                           Rejected{u"\u00A0350"}, Rejected{u"350\u00A0"},
                                           Rejected{u"\u3000350"}, Rejected{u"\n350"}));

INSTANTIATE_TEST_SUITE_P(SpecialWordsAndHex, ParseNumberRejects,
                         ::testing::Values(Rejected{u"INF"}, Rejected{u"NAN"}, Rejected{u"inf"},
                                           Rejected{u"nan"}, Rejected{u"-INF"},
                                           Rejected{u"Infinity"}, Rejected{u"0x10"}));

INSTANTIATE_TEST_SUITE_P(
    Overflow, ParseNumberRejects,
    ::testing::Values(Rejected{u"1E309"}, Rejected{u"1E400"}, Rejected{u"1E631"},
                      Rejected{u"1E700"}, Rejected{u"1E99999"}, Rejected{u"-1E309"},
                      Rejected{u"1,7976931348623159E308"}, Rejected{u"0E632"}, Rejected{u"0E700"},
                      Rejected{u"-0E700"}, Rejected{u"0,0E99999"},
                      // The digits gathered as one whole number exceed the largest
                      // double, whatever the separator makes of them.
                      Rejected{u"1" + Zeros(309)}, Rejected{u"1," + Zeros(320)},
                      Rejected{u"-1," + Zeros(320) + u"E-400"}, Rejected{u"1" + Zeros(100000)}));

// Other scripts' decimal digits only arrive by pasting; they are not read.
INSTANTIATE_TEST_SUITE_P(
    OtherDigits, ParseNumberRejects,
    ::testing::Values(Rejected{u"\u0663\u0665\u0660"},  // Arabic-Indic 350
                      Rejected{u"\u06F3\u06F5\u06F0"},  // Extended Arabic-Indic 350
                      Rejected{u"\uFF13\uFF15\uFF10"},  // full-width 350
                      Rejected{u"3\u06650"}, Rejected{u"28,\u0665"}, Rejected{u"1E\uFF13"},
                      Rejected{u"\u0968"}));  // Devanagari 2

INSTANTIATE_TEST_SUITE_P(PointSeparator, ParseNumberRejects,
                         ::testing::Values(Rejected{u"12,5", kPoint}, Rejected{u"1,000", kPoint},
                                           Rejected{u"1.2.3", kPoint}, Rejected{u".", kPoint},
                                           Rejected{u"-.", kPoint}));

INSTANTIATE_TEST_SUITE_P(SeparatorTakenBeforeIt, ParseNumberRejects,
                         ::testing::Values(Rejected{u" ", kBlank}, Rejected{u"+", kPlus},
                                           Rejected{u"-", kMinus}, Rejected{u"--", kMinus},
                                           Rejected{u"++", kPlus}, Rejected{u"5 3 3", kBlank},
                                           Rejected{u"1-5-", kMinus}, Rejected{u"E", kLetterE}));

TEST(ParseNumberMessage, QuotesTheTextWithItsBlanks) {
    const struct {
        std::u16string text;
        std::u16string message;
    } cases[] = {
        {u"abc", U16("'abc' ist kein gültiger Gleitkommawert")},
        {u"", U16("'' ist kein gültiger Gleitkommawert")},
        {u"  1 000 ", U16("'  1 000 ' ist kein gültiger Gleitkommawert")},
        {u"1E400", U16("'1E400' ist kein gültiger Gleitkommawert")},
    };
    for (const auto& c : cases) {
        try {
            ParseNumber(c.text, kComma);
            ADD_FAILURE() << Narrow(c.text) << " accepted";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), c.message) << Narrow(c.text);
        }
    }
}

// ---------------------------------------------------------------------------
// The short-text path and the general reading give the same answer, for every
// separator: every text of up to five characters over the characters that
// make numbers, read both ways.
// ---------------------------------------------------------------------------

// The result of one reading: its bits, or that it was rejected.
struct Reading {
    bool accepted = false;
    std::uint64_t bits = 0;
    bool operator==(const Reading&) const = default;
};

template <class Reader>
Reading ReadWith(Reader read, const std::u16string& text, const TFormatSettings& settings) {
    try {
        return {true, Bits(read(text, settings))};
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), EConvertError(text).Message());
        return {};
    }
}

// Records a failure for the first few texts on which the two readings differ.
class PathComparison {
public:
    void Compare(const std::u16string& text, const TFormatSettings& settings) {
        const Reading fast = ReadWith(ParseNumber, text, settings);
        const Reading general = ReadWith(calc_detail::ParseNumberGeneral, text, settings);
        if (fast == general || ++differences_ > 10) return;
        ADD_FAILURE() << '"' << Narrow(text) << "\" (" << SeparatorName(settings)
                      << "): short path " << (fast.accepted ? "accepts" : "rejects")
                      << ", general reading " << (general.accepted ? "accepts" : "rejects")
                      << (fast.accepted && general.accepted ? ", bits differ" : "");
    }
    int Differences() const { return differences_; }

private:
    int differences_ = 0;
};

const std::u16string kNumberCharacters = u"059 +-,.Ee\u066B";
const std::u16string kSeparators = u",. +-E09\u066B";

TEST(ParseNumberPaths, AgreeOnEveryShortTextForEverySeparator) {
    constexpr std::size_t kLongest = 4;
    PathComparison comparison;
    for (char16_t separator : kSeparators) {
        const TFormatSettings settings{separator};
        std::vector<std::size_t> digits;
        std::u16string text;
        for (;;) {
            text.clear();
            for (std::size_t d : digits) text += kNumberCharacters[d];
            comparison.Compare(text, settings);
            // The next text, counting in base kNumberCharacters.size().
            std::size_t i = 0;
            while (i < digits.size() && ++digits[i] == kNumberCharacters.size()) digits[i++] = 0;
            if (i == digits.size()) {
                if (digits.size() == kLongest) break;
                digits.push_back(0);
            }
        }
    }
    EXPECT_EQ(comparison.Differences(), 0);
}

// Up to and just past the short path's nine characters, mostly digits so that
// many of the texts are numbers.
TEST(ParseNumberPaths, AgreeOnRandomTextsAroundTheShortLimit) {
    std::mt19937 random(20261217);
    std::uniform_int_distribution<std::size_t> length(5, 11);
    std::uniform_int_distribution<std::size_t> character(0, kNumberCharacters.size() - 1);
    std::uniform_int_distribution<int> digit(0, 9);
    std::bernoulli_distribution takeDigit(0.7);
    PathComparison comparison;
    for (char16_t separator : kSeparators) {
        const TFormatSettings settings{separator};
        for (int n = 0; n < 20000; ++n) {
            std::u16string text(length(random), u'0');
            for (char16_t& c : text) {
                c = takeDigit(random) ? static_cast<char16_t>(u'0' + digit(random))
                                      : kNumberCharacters[character(random)];
            }
            comparison.Compare(text, settings);
        }
    }
    EXPECT_EQ(comparison.Differences(), 0);
}

// The readings without the exception give the same double, or nothing where
// ParseNumber and ParseNumberGeneral raise EConvertError: short and long
// texts, accepted and rejected, an overflow of the digits and of the scaling.
TEST(ParseNumberPaths, TheReadingsWithoutTheExceptionGiveTheSameAnswers) {
    const std::u16string texts[] = {u"28,5",
                                    u"350",
                                    u" -0 ",
                                    u"9244734,01",
                                    u"1,5E-2",
                                    u"5E+",
                                    u"1E-400",
                                    u"1" + Zeros(400),
                                    Zeros(400) + u"1",
                                    u"0," + Zeros(299) + u"1",
                                    u"1E309",
                                    u"0E700",
                                    u"",
                                    u" ",
                                    u",",
                                    u"12,5,3",
                                    u"1.000",
                                    u"abc",
                                    u"-,",
                                    u"--5",
                                    u"\t350",
                                    u"0,000001234567891"};
    const auto answer = [](const std::optional<double>& value) {
        return value ? Reading{true, Bits(*value)} : Reading{};
    };
    for (char16_t separator : kSeparators) {
        const TFormatSettings settings{separator};
        for (const std::u16string& text : texts) {
            EXPECT_EQ(answer(calc_detail::TryParseNumber(text, settings)),
                      ReadWith(ParseNumber, text, settings))
                << Narrow(text) << " (" << SeparatorName(settings) << ")";
            EXPECT_EQ(answer(calc_detail::TryParseNumberGeneral(text, settings)),
                      ReadWith(calc_detail::ParseNumberGeneral, text, settings))
                << Narrow(text) << " (" << SeparatorName(settings) << ")";
        }
    }
}

// ---------------------------------------------------------------------------
// The floating-point environment: ParseNumber works round to nearest with all
// traps off and hands the caller's environment back unchanged.
// ---------------------------------------------------------------------------

class ParseNumberEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        std::fegetenv(&saved_);
        std::feclearexcept(FE_ALL_EXCEPT);
    }
    void TearDown() override { std::fesetenv(&saved_); }

    // Texts whose reading raises inexact, underflow or overflow inside
    // ParseNumber, accepted and rejected ones. "0,094874" is one of the few
    // short texts whose quotient the integer path leaves to the scaling.
    static std::vector<std::u16string> Exercising() {
        return {u"28,5",
                u"0,1",
                u"9244734,01",
                u"1E-310",
                u"1E-400",
                u"1E400",
                u"1E309",
                u"1" + Zeros(400),
                u",",
                u"abc",
                u"-0",
                u"1E308",
                u"350",
                u"1,45E5",
                u"9029042776923700745",
                u"0,094874"};
    }

    // Parses and swallows the rejection: only the environment is of interest.
    static void Read(const std::u16string& text) {
        try {
            static_cast<void>(ParseNumber(text, kComma));
        } catch (const EConvertError&) {
        }
    }

private:
    std::fenv_t saved_;
};

// WebAssembly has no floating-point exception flags (its <cfenv> names none)
// and rounds to nearest only: there the reading has no flags to keep.
#if defined(FE_INEXACT) && defined(FE_UNDERFLOW) && defined(FE_OVERFLOW) && \
    defined(FE_DIVBYZERO) && defined(FE_INVALID)
#define DRAVOMAT_TEST_FLAGS 1
#endif

#ifdef DRAVOMAT_TEST_FLAGS
// The control for the tests below: the arithmetic of the reading does raise
// flags and does depend on the rounding mode.
TEST_F(ParseNumberEnvironment, TheScalingArithmeticRaisesFlagsAndFollowsTheMode) {
    using calc_detail::ScaleByPowerOfTen;
    const struct {
        double m;
        std::int64_t p;
        int flag;
    } cases[] = {{285.0, -1, FE_INEXACT}, {1.0, -310, FE_UNDERFLOW}, {1.0, 400, FE_OVERFLOW}};
    for (const auto& c : cases) {
        std::feclearexcept(FE_ALL_EXCEPT);
        static_cast<void>(ScaleByPowerOfTen(c.m, c.p));
        EXPECT_NE(std::fetestexcept(c.flag), 0) << c.m << "E" << c.p;
    }
    std::fesetround(FE_DOWNWARD);
    const double downward = ScaleByPowerOfTen(1.0, -1).value();
    std::fesetround(FE_TONEAREST);
    EXPECT_NE(Bits(downward), Bits(0.1));
}

TEST_F(ParseNumberEnvironment, LeavesNoFlagOfItsOwn) {
    for (const auto& text : Exercising()) {
        std::feclearexcept(FE_ALL_EXCEPT);
        Read(text);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << Narrow(text);
    }
}

// Raises `flags` with double arithmetic, as the program itself would (on x86
// feraiseexcept may set some of them in the x87 unit only).
void RaiseByArithmetic(int flags) {
    volatile double zero = 0.0;
    volatile double one = 1.0;
    volatile double three = 3.0;
    volatile double largest = std::numeric_limits<double>::max();
    volatile double smallestNormal = std::numeric_limits<double>::min();
    volatile double sink = 0.0;
    if (flags & FE_INVALID) sink = zero / zero;
    if (flags & FE_DIVBYZERO) sink = one / zero;
    if (flags & FE_OVERFLOW) sink = largest * largest;
    if (flags & FE_UNDERFLOW) sink = smallestNormal * smallestNormal;
    if (flags & FE_INEXACT) sink = one / three;
#ifdef FE_DENORMAL
    // MinGW counts the x86 denormal-operand flag among the exceptions.
    volatile double subnormal = std::numeric_limits<double>::denorm_min();
    if (flags & FE_DENORMAL) sink = subnormal * one;
#endif
    static_cast<void>(sink);
}

void RaiseWithFeraiseexcept(int flags) {
    std::feraiseexcept(flags);
}

TEST_F(ParseNumberEnvironment, KeepsFlagsRaisedBeforeIt) {
    const int flagSets[] = {FE_INEXACT,   FE_UNDERFLOW, FE_OVERFLOW, FE_DIVBYZERO, FE_INVALID,
#ifdef FE_DENORMAL
                            FE_DENORMAL,
#endif
                            FE_ALL_EXCEPT};
    for (const auto raise : {RaiseByArithmetic, RaiseWithFeraiseexcept}) {
        for (const int flags : flagSets) {
            for (const auto& text : Exercising()) {
                std::feclearexcept(FE_ALL_EXCEPT);
                raise(flags);
                const int before = std::fetestexcept(FE_ALL_EXCEPT);
                ASSERT_EQ(before & flags, flags);
                Read(text);
                EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), before) << Narrow(text);
            }
        }
    }
}

#endif  // DRAVOMAT_TEST_FLAGS

TEST_F(ParseNumberEnvironment, RoundsToNearestWhateverTheModeAndKeepsTheMode) {
    const Accepted cases[] = {{u"0,1", 0.1},
                              {u"28,5", 28.5},
                              {u"1,45", 1.45},
                              {u"8,14", 8.14},
                              {u"9244734,01", 9244734.010000002},
                              {u"1E-310", 1e-310},
                              {u"1E308", 1e308},
                              {u"-0,3", -0.3},
                              {u"98765432109876543210", 9.876543210987654e19},
                              {u"0,094874", 0.094874}};
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        for (const auto& c : cases) {
            std::fesetround(mode);
            // WebAssembly accepts every mode and keeps rounding to nearest.
            if (std::fegetround() != mode) GTEST_SKIP() << "this machine has no mode " << mode;
            const double value = ParseNumber(c.text, kComma);
            const int modeAfter = std::fegetround();
            std::fesetround(FE_TONEAREST);
            EXPECT_EQ(modeAfter, mode) << Narrow(c.text);
            EXPECT_EQ(Bits(value), Bits(c.expected)) << Narrow(c.text) << " in mode " << mode;
        }
    }
}

// A rejection of any kind changes nothing for later arithmetic: an overflow is
// still detected and reported as EOverflow.
TEST_F(ParseNumberEnvironment, LaterOverflowIsStillReported) {
    for (const auto& text : {std::u16string(u","), std::u16string(u"abc"), std::u16string(u"1E400"),
                             u"1" + Zeros(400)}) {
        Read(text);
        EXPECT_THROW(calc_detail::CheckedMultiply(std::numeric_limits<double>::max(), 10.0),
                     EOverflow)
            << Narrow(text);
    }
}

// Turning the traps on and off is not standard C++: glibc has an extension
// for it, the Windows run-time (MSVC and MinGW) its control word, in which a
// trap is on while its exception is unmasked.
#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__))
#define DRAVOMAT_TEST_TRAPS 1
constexpr unsigned kEveryTrap = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;
void TurnTrapsOn() {
    feenableexcept(static_cast<int>(kEveryTrap));
}
void TurnTrapsOff() {
    fedisableexcept(FE_ALL_EXCEPT);
}
unsigned TrapsOn() {
    return static_cast<unsigned>(fegetexcept());
}
#elif defined(_WIN32)
#define DRAVOMAT_TEST_TRAPS 1
constexpr unsigned kEveryTrap =
    _EM_INVALID | _EM_ZERODIVIDE | _EM_OVERFLOW | _EM_UNDERFLOW | _EM_INEXACT;
// Sets the bits of `mask` to those of `value` (none for a zero mask) and
// returns the control word afterwards.
unsigned ControlWord(unsigned value, unsigned mask) {
    unsigned current = 0;
    EXPECT_EQ(_controlfp_s(&current, value, mask), 0);
    return current;
}
void TurnTrapsOn() {
    _clearfp();  // a flag still raised would trap at once
    ControlWord(0, kEveryTrap);
}
void TurnTrapsOff() {
    ControlWord(kEveryTrap, kEveryTrap);
}
unsigned TrapsOn() {
    return ~ControlWord(0, 0) & kEveryTrap;
}
#endif

#ifdef DRAVOMAT_TEST_TRAPS
// With the caller's traps on, ParseNumber still runs without any: no signal
// or structured exception, the rejection is a conversion error, and the traps
// are on again afterwards.
TEST_F(ParseNumberEnvironment, RunsWithTrapsOffAndRestoresThem) {
    // Between turning them on and off only integer work and ParseNumber: any
    // floating-point operation here would trap.
    TurnTrapsOn();
    const unsigned trapsBefore = TrapsOn();
    bool overflowRejected = false;
    try {
        static_cast<void>(ParseNumber(u"1E400", kComma));
    } catch (const EConvertError&) {
        overflowRejected = true;
    }
    const std::uint64_t subnormal = Bits(ParseNumber(u"1E-310", kComma));
    const std::uint64_t tenth = Bits(ParseNumber(u"0,1", kComma));
    const unsigned trapsAfter = TrapsOn();
    TurnTrapsOff();

    EXPECT_EQ(trapsBefore, kEveryTrap);
    EXPECT_TRUE(overflowRejected);
    EXPECT_EQ(subnormal, Bits(1e-310));
    EXPECT_EQ(tenth, Bits(0.1));
    EXPECT_EQ(trapsAfter, kEveryTrap);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}
#endif

#if defined(__x86_64__) || defined(_M_X64)
// A caller that flushes subnormals to zero does not make ParseNumber do so,
// and gets its own control word back.
TEST_F(ParseNumberEnvironment, KeepsSubnormalsWhenTheCallerFlushesThem) {
    constexpr unsigned kFlushToZero = 0x8000;
    constexpr unsigned kDenormalsAreZero = 0x0040;
    const unsigned before = _mm_getcsr() | kFlushToZero | kDenormalsAreZero;
    _mm_setcsr(before);
    const std::uint64_t small = Bits(ParseNumber(u"1E-310", kComma));
    const std::uint64_t smaller = Bits(ParseNumber(u"123456789E-330", kComma));
    const unsigned after = _mm_getcsr();
    _mm_setcsr(before & ~(kFlushToZero | kDenormalsAreZero));

    EXPECT_EQ(small, Bits(1e-310));
    EXPECT_EQ(smaller, Bits(1.24e-322));
    EXPECT_EQ(after, before);
}
#endif

}  // namespace
