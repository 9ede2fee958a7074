// The "Berechnen" click: reads the fields, computes, writes the results.
//
// No operand is kept between steps: each one is read from its field when it
// is needed, so the cost per 100 km uses the consumption as shown.

#include "calc/calc.h"
#include "calc/checked_arithmetic.h"

namespace {

double Read(const CalculationFields& fields, CalculationField field,
            const TFormatSettings& settings) {
    return ParseNumber(fields.Text(field), settings);
}

void Show(CalculationFields& fields, CalculationField field, double result,
          const TFormatSettings& settings) {
    fields.SetText(field, FormatGeneral(RoundToHundredths(result), settings));
}

}  // namespace

void CalculateConsumption(CalculationFields& fields, const TFormatSettings& settings) {
    using calc_detail::CheckedDivide;
    using calc_detail::CheckedMultiply;

    // Litres are read only for a positive distance; negative zero is not > 0.
    const double km = Read(fields, kKilometres, settings);
    if (!(km > 0.0) || !(Read(fields, kLitres, settings) > 0.0)) {
        fields.ShowMessage(std::u16string(kValidationMessage));
        return;
    }

    {
        const double litres = Read(fields, kLitres, settings);
        const double kilometres = Read(fields, kKilometres, settings);
        const double consumption = CheckedMultiply(CheckedDivide(litres, kilometres), 100.0);
        Show(fields, kConsumptionPer100Km, consumption, settings);
    }
    {
        const double shown = Read(fields, kConsumptionPer100Km, settings);
        const double price = Read(fields, kPricePerLitre, settings);
        Show(fields, kCostPer100Km, CheckedMultiply(shown, price), settings);
    }
    {
        const double litres = Read(fields, kLitres, settings);
        const double price = Read(fields, kPricePerLitre, settings);
        Show(fields, kTotalCost, CheckedMultiply(litres, price), settings);
    }
}
