/*
 * Takes the decimal separator from the locale's symbol, or the point when that symbol is empty or
 * longer than one unit.
 */
#include "platform/kernel/FormatSettings.h"

#include "platform/System.h"

char16_t DecimalSeparatorFor(const QString& localeDecimalSymbol) {
    // A symbol of two UTF-16 units, such as a surrogate pair, gives '.'.
    if (localeDecimalSymbol.size() == 1) return localeDecimalSymbol.front().unicode();
    return u'.';
}

TFormatSettings UserFormatSettings() {
    TFormatSettings settings;
    settings.DecimalSeparator = DecimalSeparatorFor(UserDecimalSymbol());
    return settings;
}
