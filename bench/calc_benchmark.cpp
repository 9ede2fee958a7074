// Reading, showing and the whole calculation against the std conversions, on
// one fixed corpus of realistic field texts and results.

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "std_conversions.h"

namespace {

// Times the core's number reading, result formatting and whole "Berechnen" click against
// std::from_chars and std::to_chars baselines, each pair on the same inputs and the same ','
// separator. FieldTexts feeds both readers. Results reads and rounds those texts once to feed both
// formatters. Eight tank cycles fill in-memory field sets once, and each iteration runs one click
// on every set.
constexpr TFormatSettings kGerman{u','};

// What users type into the three input fields and what the result fields hold.
const std::vector<std::u16string>& FieldTexts() {
    // Built once, on the first call, and shared by every benchmark that reads texts.
    static const std::vector<std::u16string> texts = {
        u"350",   u"28,5",  u"1,45", u"8,14",       u"11,8",  u"41,32", u"612",
        u"42,17", u"1,799", u"6,89", u"12,4",       u"75,86", u"1250",  u"0",
        u"58,3",  u"1,659", u"4,66", u"96,72",      u"480,5", u"35,02", u"1,899",
        u"7,29",  u"13,84", u"66,5", u"1234567,89", u"100",   u"9,5",   u"0,5",
    };
    return texts;
}

// The corresponding results, as doubles after rounding.
const std::vector<double>& Results() {
    // Filled on first use by reading and rounding each field text, so a text that ParseNumber
    // rejects would throw here rather than inside a timed loop.
    static const std::vector<double> values = [] {
        std::vector<double> v;
        for (const auto& text : FieldTexts()) {
            v.push_back(RoundToHundredths(ParseNumber(text, kGerman)));
        }
        return v;
    }();
    return values;
}

struct Inputs {
    const char16_t* km;
    const char16_t* litres;
    const char16_t* price;
};

// Every cycle has kilometres and litres above zero, so no click stops at the validation step and
// all three results are written.
constexpr std::array<Inputs, 8> kTankCycles = {{
    {u"350", u"28,5", u"1,45"},
    {u"612", u"42,17", u"1,799"},
    {u"480,5", u"35,02", u"1,899"},
    {u"1250", u"96,72", u"1,659"},
    {u"600", u"45", u"1,599"},
    {u"512,3", u"38,9", u"1,729"},
    {u"298", u"21,4", u"1,819"},
    {u"733", u"55,61", u"1,689"},
}};

class BenchFields : public CalculationFields {
public:
    // Sets only the three input fields; the result fields stay empty until the first click writes
    // them.
    void Load(const Inputs& in) {
        texts_[kKilometres] = in.km;
        texts_[kLitres] = in.litres;
        texts_[kPricePerLitre] = in.price;
    }
    std::u16string Text(CalculationField field) const override {
        // The enum value is the index directly, so slot 0 of the seven is never used.
        return texts_[static_cast<std::size_t>(field)];
    }
    void SetText(CalculationField field, const std::u16string& text) override {
        texts_[static_cast<std::size_t>(field)] = text;
    }
    void ShowMessage(const std::u16string&) override {}

private:
    std::array<std::u16string, 7> texts_;
};

// The click's steps with the std conversions in place of ours.
void StdCalculate(CalculationFields& fields, char16_t separator) {
    auto read = [&](CalculationField field) {
        return bench::StdParse(fields.Text(field), separator);
    };
    auto show = [&](CalculationField field, double value) {
        fields.SetText(field, bench::StdFormat(RoundToHundredths(value), separator));
    };
    // Litres are read only when kilometres are above zero. On failure it returns without writing
    // anything, because no message is shown.
    if (!(read(kKilometres) > 0.0) || !(read(kLitres) > 0.0)) return;
    // Cycle one: 28.5 / 350 * 100 = 8.142857…, which rounds to 8.14 and is shown as "8,14".
    show(kConsumptionPer100Km, read(kLitres) / read(kKilometres) * 100.0);
    // Reads back the shown consumption, as the core does: 8.14 * 1.45 = 11.803, which rounds to
    // 11.8.
    show(kCostPer100Km, read(kConsumptionPer100Km) * read(kPricePerLitre));
    show(kTotalCost, read(kLitres) * read(kPricePerLitre));
}

void BM_ParseNumber(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& text : FieldTexts()) benchmark::DoNotOptimize(ParseNumber(text, kGerman));
    }
}

void BM_FromChars(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& text : FieldTexts()) {
            benchmark::DoNotOptimize(bench::StdParse(text, kGerman.DecimalSeparator));
        }
    }
}

void BM_FormatGeneral(benchmark::State& state) {
    for (auto _ : state) {
        for (double value : Results()) benchmark::DoNotOptimize(FormatGeneral(value, kGerman));
    }
}

void BM_ToChars(benchmark::State& state) {
    for (auto _ : state) {
        for (double value : Results()) {
            benchmark::DoNotOptimize(bench::StdFormat(value, kGerman.DecimalSeparator));
        }
    }
}

// One set of fields per tank cycle, filled once: the loop measures the
// clicks, not the typing.
std::array<BenchFields, kTankCycles.size()> FilledFields() {
    std::array<BenchFields, kTankCycles.size()> all;
    for (std::size_t i = 0; i < kTankCycles.size(); ++i) all[i].Load(kTankCycles[i]);
    return all;
}

void BM_CalculateConsumption(benchmark::State& state) {
    auto all = FilledFields();
    for (auto _ : state) {
        // The inputs never change, so every pass rewrites the same results. ClobberMemory keeps
        // those writes from being optimized away.
        for (auto& fields : all) CalculateConsumption(fields, kGerman);
        benchmark::ClobberMemory();
    }
}

void BM_StdCalculation(benchmark::State& state) {
    auto all = FilledFields();
    for (auto _ : state) {
        for (auto& fields : all) StdCalculate(fields, kGerman.DecimalSeparator);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_ParseNumber);
BENCHMARK(BM_FromChars);
BENCHMARK(BM_FormatGeneral);
BENCHMARK(BM_ToChars);
BENCHMARK(BM_CalculateConsumption);
BENCHMARK(BM_StdCalculation);

}  // namespace

BENCHMARK_MAIN();
