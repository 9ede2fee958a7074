// The faces the windows ask for, built into the program: the browser has no
// fonts to give a program, and none is fetched at run time.
//
// The same files as on Linux, as Qt resources: Wine's Tahoma (fonts-wine),
// and Liberation Sans for Arial and Arial Rounded MT Bold, which has no free
// version (its labels size themselves to their text, so the wider face cuts
// nothing off).

#ifndef DRAVOMAT_PLATFORM_WASM_PROGRAM_FONTS_H_
#define DRAVOMAT_PLATFORM_WASM_PROGRAM_FONTS_H_

// Adds the faces to the application's font database and names Liberation
// Sans for the two Arial families. Call once the application object exists.
// Raises an error when a face cannot be read.
void AddProgramFonts();

// The menus and boxes in the controls' face, Tahoma 8, as the desktop draws
// its own in the system's face (the browser's default would be Qt's own
// fallback face, much larger).
void UseControlFontForMenusAndBoxes();

#endif  // DRAVOMAT_PLATFORM_WASM_PROGRAM_FONTS_H_
