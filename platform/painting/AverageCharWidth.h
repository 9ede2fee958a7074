// The average character width of a font, as the classic text measure has it:
// the advances of the lower-case letters and the space, weighted by how often
// they occur in English text (the weights of the first versions of the
// TrueType OS/2 table), rounded to whole pixels.
//
// Qt's own averageCharWidth() reads the font file's stored value, which newer
// fonts compute over all their glyphs. Liberation Sans, which stands in for
// Arial here, has the same advances as Arial but stores a value a third
// larger, and tab stops eight such widths apart would push the info window's
// contact column off the window. Measuring the advances gives both fonts the
// same width.

#ifndef DRAVOMAT_PLATFORM_AVERAGE_CHAR_WIDTH_H_
#define DRAVOMAT_PLATFORM_AVERAGE_CHAR_WIDTH_H_

class QFont;

int AverageCharWidth(const QFont& font);

#endif  // DRAVOMAT_PLATFORM_AVERAGE_CHAR_WIDTH_H_
