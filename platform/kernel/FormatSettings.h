// The process-wide number format, taken from the user's locale.

#ifndef DRAVOMAT_PLATFORM_FORMAT_SETTINGS_H_
#define DRAVOMAT_PLATFORM_FORMAT_SETTINGS_H_

#include <QString>

#include "calc/calc.h"

// The locale's decimal symbol when it is exactly one UTF-16 character,
// otherwise the point.
char16_t DecimalSeparatorFor(const QString& localeDecimalSymbol);

// Built from the decimal symbol the system reports now for the user's locale
// (platform/System.h).
TFormatSettings UserFormatSettings();

#endif  // DRAVOMAT_PLATFORM_FORMAT_SETTINGS_H_
