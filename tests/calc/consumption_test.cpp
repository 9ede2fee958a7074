// The "Berechnen" click against a fake set of six fields.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "test_support.h"

namespace {

// Six field texts and a message dialog that only records what it was asked.
class FakeFields : public CalculationFields {
public:
    // Every field starts as "0", including the three result fields and the unused index 0; only
    // kilometres, litres and price take the given texts.
    FakeFields(std::string km, std::string litres, std::string price) {
        texts_.fill(u"0");
        texts_[kKilometres] = U16(km);
        texts_[kLitres] = U16(litres);
        texts_[kPricePerLitre] = U16(price);
    }

    // Each read is recorded in order, so a test can check which fields the click read and how
    // often; at() throws for an index outside 0..6.
    std::u16string Text(CalculationField field) const override {
        reads.push_back(field);
        return texts_.at(static_cast<std::size_t>(field));
    }
    // Each write is recorded, so the order can be compared with kResults.
    void SetText(CalculationField field, const std::u16string& text) override {
        writes.push_back(field);
        texts_.at(static_cast<std::size_t>(field)) = text;
    }
    void ShowMessage(const std::u16string& message) override { messages.push_back(message); }

    std::string Shown(CalculationField field) const {
        return Narrow(texts_.at(static_cast<std::size_t>(field)));
    }
    // Changes a text without recording a write, so a test's own setup never shows up in writes.
    void Set(CalculationField field, std::string text) {
        texts_.at(static_cast<std::size_t>(field)) = U16(text);
    }

    // Mutable because Text is a const override that still has to record each read.
    mutable std::vector<CalculationField> reads;
    std::vector<CalculationField> writes;
    std::vector<std::u16string> messages;

private:
    std::array<std::u16string, 7> texts_;  // index 0 unused: fields are 1..6
};

// The result fields in the order the click writes them.
const std::vector<CalculationField> kResults = {kConsumptionPer100Km, kCostPer100Km, kTotalCost};

std::string Zeros(int count) {
    return std::string(static_cast<std::size_t>(count), '0');
}
// The text of 10 to the power `zeros`: OneE(200) is 1 followed by 200 zeros, or 10^200.
std::string OneE(int zeros) {
    return "1" + Zeros(zeros);
}

// The three input texts, the format settings to read them with, and the three result texts
// expected after the click.
struct ResultCase {
    const char* name;
    std::string km, litres, price;
    TFormatSettings settings;
    const char* consumption;
    const char* cost100;
    const char* total;
};

// Lets gtest name a failing case by its name rather than by its bytes.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsumptionResults : public ::testing::TestWithParam<ResultCase> {};

// A passing case shows no message and writes exactly the three results, once each, in kResults
// order.
TEST_P(ConsumptionResults, WritesTheThreeResults) {
    const ResultCase& c = GetParam();
    FakeFields fields(c.km, c.litres, c.price);
    CalculateConsumption(fields, c.settings);
    EXPECT_TRUE(fields.messages.empty());
    EXPECT_EQ(fields.Shown(kConsumptionPer100Km), c.consumption);
    EXPECT_EQ(fields.Shown(kCostPer100Km), c.cost100);
    EXPECT_EQ(fields.Shown(kTotalCost), c.total);
    EXPECT_EQ(fields.writes, kResults);
}

INSTANTIATE_TEST_SUITE_P(
    Click, ConsumptionResults,
    ::testing::Values(
        // 8.14 * 1.45 = 11.803 -> 11,8; from the unrounded 8.1428... it would be 11,81.
        ResultCase{"worked_example", "350", "28,5", "1,45", kComma, "8,14", "11,8", "41,32"},
        ResultCase{"negative_price", "350", "28,5", "-1,45", kComma, "8,14", "-11,8", "-41,32"},
        ResultCase{"zero_price", "350", "28,5", "0", kComma, "8,14", "0", "0"},
        ResultCase{"negative_zero_price", "350", "28,5", "-0", kComma, "8,14", "0", "0"},
        ResultCase{"whole_numbers", "500", "50", "2", kComma, "10", "20", "100"},
        ResultCase{"half_to_even", "600", "45", "1,599", kComma, "7,5", "11,99", "71,96"},
        ResultCase{"point_separator", "350", "28", "2", kPoint, "8", "16", "56"},
        ResultCase{"point_separator_decimals", "350", "28.5", "1.45", kPoint, "8.14", "11.8",
                   "41.32"},
        ResultCase{"blanks_around_inputs", " 350 ", " 28,5", "1,45 ", kComma, "8,14", "11,8",
                   "41,32"},
        ResultCase{"tiny_consumption_shows_zero", OneE(300), "1", "1", kComma, "0", "0", "1"}),
    [](const auto& test) { return std::string(test.param.name); });

// Kilometres and litres are read first for the check, then again for the consumption. The written
// consumption field is read back before the price, and price and litres are read again for the two
// costs.
TEST(Consumption, ReadsBackTheShownConsumption) {
    // The consumption is read after it has been written: the cost per 100 km
    // uses 8.14.
    FakeFields fields("350", "28,5", "1,45");
    CalculateConsumption(fields, kComma);
    EXPECT_EQ(fields.reads, (std::vector<CalculationField>{
                                kKilometres, kLitres, kLitres, kKilometres, kConsumptionPer100Km,
                                kPricePerLitre, kLitres, kPricePerLitre}));
}

// litresRead is true when kilometres pass the check, so that the litres field is read once before
// the message.
struct ValidationCase {
    const char* name;
    std::string km, litres;
    bool litresRead;
};

void PrintTo(const ValidationCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsumptionValidation : public ::testing::TestWithParam<ValidationCase> {};

// The price "abc" would be refused if it were read, so a plain message proves the click stopped
// before the price. The results preset to 4, 5 and 6 must still read "456".
TEST_P(ConsumptionValidation, ShowsTheMessageAndChangesNothing) {
    const ValidationCase& c = GetParam();
    FakeFields fields(c.km, c.litres, "abc");
    fields.Set(kConsumptionPer100Km, "4");
    fields.Set(kCostPer100Km, "5");
    fields.Set(kTotalCost, "6");
    CalculateConsumption(fields, kComma);
    ASSERT_EQ(fields.messages.size(), 1u);
    EXPECT_EQ(fields.messages[0], U16("Kilometer und Liter Angabe für die Berechnung benötigt!"));
    EXPECT_TRUE(fields.writes.empty());
    EXPECT_EQ(
        fields.Shown(kConsumptionPer100Km) + fields.Shown(kCostPer100Km) + fields.Shown(kTotalCost),
        "456");
    // Kilometres of zero or below stop the check before the litres are read.
    const auto litresReads = std::count(fields.reads.begin(), fields.reads.end(), kLitres);
    EXPECT_EQ(litresReads, c.litresRead ? 1 : 0);
}

// km_underflows_to_zero reads 10^-400, which lies below the smallest double, as zero and so
// refuses it like "0"; the litres are then never read.
INSTANTIATE_TEST_SUITE_P(
    Click, ConsumptionValidation,
    ::testing::Values(ValidationCase{"all_fields_at_start", "0", "0", false},
                      ValidationCase{"zero_km_litres_not_read", "0", "abc", false},
                      ValidationCase{"negative_km_litres_not_read", "-5", "abc", false},
                      ValidationCase{"negative_zero_km", "-0", "abc", false},
                      ValidationCase{"zero_litres", "350", "0", true},
                      ValidationCase{"negative_litres", "350", "-1", true},
                      ValidationCase{"km_underflows_to_zero", "0," + Zeros(399) + "1", "1", false}),
    [](const auto& test) { return std::string(test.param.name); });

// Which error leaves the click, with what message, and which fields it had
// written by then.
struct ErrorCase {
    // `written` lists the result fields the click had written before the error left it, in order.
    const char* name;
    std::string km, litres, price;
    std::optional<std::string> convertedText;  // set: EConvertError quoting it; else EOverflow
    std::vector<CalculationField> written;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsumptionErrors : public ::testing::TestWithParam<ErrorCase> {};

// Each result field starts as "old", so any field not named in `written` must still show "old"
// after the error.
TEST_P(ConsumptionErrors, LeavesAtTheFailingStep) {
    const ErrorCase& c = GetParam();
    FakeFields fields(c.km, c.litres, c.price);
    for (const CalculationField f : kResults) fields.Set(f, "old");
    // Either error type is caught; a click that throws nothing is reported as a failure.
    try {
        CalculateConsumption(fields, kComma);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        ASSERT_TRUE(c.convertedText.has_value()) << "unexpected " << e.what();
        EXPECT_EQ(e.Message(), U16("'" + *c.convertedText + "' ist kein gültiger Gleitkommawert"));
    } catch (const EOverflow& e) {
        EXPECT_FALSE(c.convertedText.has_value()) << "unexpected " << e.what();
        EXPECT_EQ(e.Message(), U16("Gleitkommaüberlauf"));
    }
    EXPECT_EQ(fields.writes, c.written);
    EXPECT_TRUE(fields.messages.empty());
    for (const CalculationField f : kResults) {
        const bool written = std::find(c.written.begin(), c.written.end(), f) != c.written.end();
        if (!written) {
            EXPECT_EQ(fields.Shown(f), "old") << "field " << f;
        }
    }
}

// The price is read only after the consumption is written, so both price errors list
// kConsumptionPer100Km as written. The overflows: 10^9 / 10^-300 and 1 / 10^-321 exceed the
// largest double, and so does 10^307 * 100. The consumption 1.8 * 10^306 is finite, so that case
// fails on rounding. Then 100 * 10^307, and finally 10^200 * 10^200 for the total.
INSTANTIATE_TEST_SUITE_P(
    Click, ConsumptionErrors,
    ::testing::Values(
        ErrorCase{"km_not_a_number", "abc", "28,5", "1,45", "abc", {}},
        ErrorCase{"litres_not_a_number", "350", "x", "1,45", "x", {}},
        ErrorCase{"price_empty", "350", "28,5", "", "", {kConsumptionPer100Km}},
        ErrorCase{"price_with_point", "350", "28,5", "1.45", "1.45", {kConsumptionPer100Km}},
        ErrorCase{
            "division_overflows", "0," + Zeros(299) + "1", "1000000000", "1", std::nullopt, {}},
        ErrorCase{
            "subnormal_km_division_overflows", "0," + Zeros(320) + "1", "1", "1", std::nullopt, {}},
        ErrorCase{"times_100_overflows", "1", "1" + Zeros(307), "1", std::nullopt, {}},
        ErrorCase{"rounding_consumption_overflows", "1", "18" + Zeros(303), "1", std::nullopt, {}},
        ErrorCase{"cost_per_100_overflows",
                  "1",
                  "1",
                  "1" + Zeros(307),
                  std::nullopt,
                  {kConsumptionPer100Km}},
        ErrorCase{"total_overflows",
                  OneE(200),
                  OneE(200),
                  OneE(200),
                  std::nullopt,
                  {kConsumptionPer100Km, kCostPer100Km}}),
    [](const auto& test) { return std::string(test.param.name); });

// The consumption is 10^200 / 10^200 * 100 = 100 and the cost per 100 km is 100 * 10^200 = 1E202.
// The total overflows, so it keeps its starting "0".
TEST(Consumption, HugeInputsShowScientificResultsBeforeOverflowing) {
    FakeFields fields(OneE(200), OneE(200), OneE(200));
    EXPECT_THROW(CalculateConsumption(fields, kComma), EOverflow);
    EXPECT_EQ(fields.Shown(kConsumptionPer100Km), "100");
    EXPECT_EQ(fields.Shown(kCostPer100Km), "1E202");
    EXPECT_EQ(fields.Shown(kTotalCost), "0");
}

// With the point separator a comma is not accepted, and the message quotes the whole text.
TEST(Consumption, PointSeparatorRejectsComma) {
    FakeFields fields("12,5", "1", "1");
    try {
        CalculateConsumption(fields, kPoint);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), U16("'12,5' ist kein gültiger Gleitkommawert"));
    }
}

// A rejected text leaves nothing behind: a later overflow is still an overflow.
TEST(Consumption, RejectionDoesNotHideALaterOverflow) {
    // A lone separator has no digits and is refused.
    FakeFields rejected(",", "1", "1");
    EXPECT_THROW(CalculateConsumption(rejected, kComma), EConvertError);
    FakeFields overflowing(OneE(200), OneE(200), OneE(200));
    EXPECT_THROW(CalculateConsumption(overflowing, kComma), EOverflow);
}

// Reading back the written consumption gives the same value again, so a repeated click changes no
// text.
TEST(Consumption, SecondClickWritesTheSameTexts) {
    FakeFields fields("350", "28,5", "1,45");
    CalculateConsumption(fields, kComma);
    const auto shown = [&] {
        return fields.Shown(kConsumptionPer100Km) + "|" + fields.Shown(kCostPer100Km) + "|" +
               fields.Shown(kTotalCost);
    };
    const std::string first = shown();
    CalculateConsumption(fields, kComma);
    EXPECT_EQ(shown(), first);
}

}  // namespace
