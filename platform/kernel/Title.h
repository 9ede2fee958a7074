// The application title: derived once from the executable's path.

#ifndef DRAVOMAT_PLATFORM_TITLE_H_
#define DRAVOMAT_PLATFORM_TITLE_H_

#include <QString>

// The path is read as into a buffer of 256 characters (so only its first 255
// count), then the file name is cut at its first '.', and everything after
// the first character is lower-cased:
//   ".../Quindel - Dravomat 1.0.exe" -> "Quindel - dravomat 1"
//   "CALC.EXE"                       -> "Calc"
QString ApplicationTitle(const QString& executablePath);

#endif  // DRAVOMAT_PLATFORM_TITLE_H_
