/*
 * Measures a font's average character width as the frequency-weighted mean of its lower-case and
 * space advances.
 */
#include "platform/painting/AverageCharWidth.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

namespace {

struct Weight {
    char16_t character;
    int perMille;
};

// Letter frequencies per thousand characters of English text; they add up to
// 1000.
constexpr Weight kWeights[] = {
    {u'a', 64}, {u'b', 14}, {u'c', 27}, {u'd', 35}, {u'e', 100}, {u'f', 20},  {u'g', 14},
    {u'h', 42}, {u'i', 63}, {u'j', 3},  {u'k', 6},  {u'l', 35},  {u'm', 20},  {u'n', 56},
    {u'o', 56}, {u'p', 17}, {u'q', 4},  {u'r', 49}, {u's', 56},  {u't', 71},  {u'u', 31},
    {u'v', 10}, {u'w', 18}, {u'x', 3},  {u'y', 18}, {u'z', 2},   {u' ', 166},
};

}  // namespace

int AverageCharWidth(const QFont& font) {
    const QFontMetricsF metrics(font);
    qreal sum = 0;
    for (const Weight& weight : kWeights) {
        sum += metrics.horizontalAdvance(QChar(weight.character)) * weight.perMille;
    }
    // The weights total 1000, so dividing by 1000 gives the mean: advances all 7 pixels give 7000
    // / 1000 = 7, rounded to nearest.
    return static_cast<int>(std::lround(sum / 1000));
}
