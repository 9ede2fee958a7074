// Bold text in a face whose bold outlines are no heavier than its regular
// ones.
//
// Wine's Tahoma Bold, which stands in for Tahoma Bold on Linux, has real bold
// letters only in its bitmaps (9 to 16 pixels); its outlines are the regular
// letters set wider apart. Qt draws the outlines at every scale but 1, and at
// scale 1 too while any monitor is scaled (it then antialiases all text and
// passes over the bitmaps), and such bold text comes out lighter than the
// regular text beside it. It is drawn here from the bitmaps at scale 1, where
// the face has one of the size, and otherwise from the outlines made heavier
// by a stroke around them, about as much heavier as the bitmaps are.
//
// Faces whose bold is bold (Liberation Sans, DejaVu Sans, Tahoma on Windows)
// are drawn as Qt draws them.

#ifndef DRAVOMAT_PLATFORM_BOLD_OUTLINES_H_
#define DRAVOMAT_PLATFORM_BOLD_OUTLINES_H_

#include <QFont>

class QPainter;
class QTextLayout;

struct BoldDrawing {
    QFont font;             // to lay out and draw with
    qreal emboldening = 0;  // width of the stroke around the outlines; 0 for none
};

// The width of the stroke that makes bold outlines of `font` heavier: a
// sixteenth of its size for a bold font whose face has thin bold outlines,
// else 0. Text is laid out this much wider at every scale, so that a label
// keeps its size from monitor to monitor.
qreal OutlineEmboldening(const QFont& font);

// How text in `font` is drawn at `scale` device pixels to a device-independent one.
BoldDrawing BoldDrawingFor(const QFont& font, qreal scale);

// Draws a laid-out `layout` at `origin` with its outlines stroked `emboldening`
// wide; the ink starts half of that to the right of `origin`.
void DrawEmboldened(QPainter& painter, const QTextLayout& layout, const QPointF& origin,
                    qreal emboldening);

#endif  // DRAVOMAT_PLATFORM_BOLD_OUTLINES_H_
