/*
 * Takes the decimal separator from a locale, falling back to '.' when the locale's symbol is not
 * exactly one UTF-16 unit.
 */
#include "platform/FormatSettings.h"

char16_t DecimalSeparatorFor(const QString& localeDecimalSymbol) {
    if (localeDecimalSymbol.size() == 1) return localeDecimalSymbol.front().unicode();
    return u'.';
}

TFormatSettings FormatSettingsFor(const QLocale& locale) {
    TFormatSettings settings;
    settings.DecimalSeparator = DecimalSeparatorFor(locale.decimalPoint());
    return settings;
}
