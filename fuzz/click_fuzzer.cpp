// Fuzzes the "Berechnen" click: six field texts into CalculateConsumption
// through a fields object that records every read, write and message.
//
// Input layout: byte 0 picks the decimal separator, the rest is UTF-16 text
// (little endian) split at '|' into the six fields (missing ones are empty).
// Properties held:
//   - only EConvertError and EOverflow escape;
//   - the reads, writes and messages are exactly those of the click as
//     calc.h documents it, replayed here step by step from the same texts:
//     the same fields read in the same order, the same texts written, the
//     same error with the same message;
//   - every written text is one FormatGeneral can produce: it reads back to
//     a number that shows as the same text. (Not with "E" as the separator:
//     there the scientific form 2E60 reads back as 2.60, as the reading's
//     steps say.)

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "fuzz_support.h"

namespace {

constexpr char16_t kSeparators[] = {u',', u'.', u' ', u'-', u'E'};
constexpr int kFields = kTotalCost;

// Field n's place in a vector of the six texts.
std::size_t Slot(CalculationField field) {
    return static_cast<std::size_t>(field - kKilometres);
}

// One thing the click did to its fields: read field n (n > 0), write field
// -n with `text`, or show the message `text` (n == 0).
struct Step {
    int field;
    std::u16string text;
    bool operator==(const Step&) const = default;
};

class RecordingFields : public CalculationFields {
public:
    explicit RecordingFields(std::vector<std::u16string> texts) : texts_(std::move(texts)) {}

    std::u16string Text(CalculationField field) const override {
        if (field < kKilometres || field > kTotalCost) Fail("read of a field that does not exist");
        steps_.push_back({field, {}});
        return texts_[Slot(field)];
    }
    void SetText(CalculationField field, const std::u16string& text) override {
        if (field < kConsumptionPer100Km || field > kTotalCost) Fail("write to an input field");
        steps_.push_back({-field, text});
        texts_[Slot(field)] = text;
    }
    void ShowMessage(const std::u16string& message) override { steps_.push_back({0, message}); }

    const std::vector<Step>& Steps() const { return steps_; }

private:
    std::vector<std::u16string> texts_;
    mutable std::vector<Step> steps_;
};

// The outcome of a click: its steps and the message of the error that ended
// it, if any.
struct Outcome {
    std::vector<Step> steps;
    std::u16string error;
    bool overflow = false;
    bool operator==(const Outcome&) const = default;
};

// The click replayed from the documented steps, with the same reading,
// rounding and display functions.
Outcome Replay(std::vector<std::u16string> texts, const TFormatSettings& settings) {
    Outcome outcome;
    const auto read = [&](CalculationField field) {
        outcome.steps.push_back({field, {}});
        return ParseNumber(texts[Slot(field)], settings);
    };
    const auto checked = [](double result) {
        if (std::isinf(result)) throw EOverflow();
        return result;
    };
    const auto write = [&](CalculationField field, double result) {
        const std::u16string text = FormatGeneral(RoundToHundredths(result), settings);
        outcome.steps.push_back({-field, text});
        texts[Slot(field)] = text;
    };
    try {
        const double km = read(kKilometres);
        if (!(km > 0.0) || !(read(kLitres) > 0.0)) {
            outcome.steps.push_back({0, std::u16string(kValidationMessage)});
            return outcome;
        }
        const double litres = read(kLitres);
        const double kilometres = read(kKilometres);
        write(kConsumptionPer100Km, checked(checked(litres / kilometres) * 100.0));
        const double shown = read(kConsumptionPer100Km);
        const double price = read(kPricePerLitre);
        write(kCostPer100Km, checked(shown * price));
        const double litresAgain = read(kLitres);
        const double priceAgain = read(kPricePerLitre);
        write(kTotalCost, checked(litresAgain * priceAgain));
    } catch (const EOverflow& error) {
        outcome.error = error.Message();
        outcome.overflow = true;
    } catch (const EConvertError& error) {
        outcome.error = error.Message();
    }
    return outcome;
}

void CheckWrittenText(const std::u16string& text, const TFormatSettings& settings) {
    double value = 0.0;
    try {
        value = ParseNumber(text, settings);
    } catch (const EConvertError&) {
        Fail("a written text does not read back");
    }
    if (FormatGeneral(value, settings) != text) Fail("a written text is not FormatGeneral's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const TFormatSettings settings{kSeparators[input.Byte() % std::size(kSeparators)]};
    std::vector<std::u16string> texts(kFields);
    std::size_t field = 0;
    for (char16_t c : input.RestAsText()) {
        if (c == u'|') {
            if (++field == texts.size()) break;
        } else {
            texts[field] += c;
        }
    }

    RecordingFields fields(texts);
    Outcome outcome;
    try {
        CalculateConsumption(fields, settings);
    } catch (const EOverflow& error) {
        outcome.error = error.Message();
        outcome.overflow = true;
    } catch (const EConvertError& error) {
        outcome.error = error.Message();
    }
    // Any other exception escapes and is a finding.
    outcome.steps = fields.Steps();

    if (!(outcome == Replay(texts, settings))) Fail("the click differs from its documented steps");
    if (settings.DecimalSeparator == u'E') return 0;
    for (const Step& step : outcome.steps) {
        if (step.field < 0) CheckWrittenText(step.text, settings);
    }
    return 0;
}
