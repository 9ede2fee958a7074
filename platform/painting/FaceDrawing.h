// How labels draw text in faces that carry bitmaps of their small sizes, and
// in faces whose bold outlines are no heavier than their regular ones.
//
// Wine's Tahoma, which stands in for Tahoma on Linux, carries bitmaps of 9 to
// 16 pixels, crisp as on Windows; Qt draws them only without antialiasing and
// only at scale 1. The program's fontconfig rules ask for that at those sizes
// (platform/fonts/fonts.conf), but fontconfig sees device-independent sizes:
// Qt on X11 passes over the rules while any monitor is scaled (then it
// antialiases all text, also on a monitor of scale 1), and Qt on Wayland
// follows them also on an output of scale 2, where the outlines then come
// out jagged. So text in such a face is drawn here from the bitmaps at scale
// 1 and from its outlines, antialiased, at every other scale.
//
// Wine's Tahoma Bold has real bold letters only in its bitmaps; its outlines
// are the regular letters set wider apart, and drawn as they are, bold text
// comes out lighter than the regular text beside it. Where they are drawn,
// they are made heavier by a stroke around them, about as much heavier as the
// bitmaps are.
//
// Faces without bitmaps (Liberation Sans, DejaVu Sans) and faces whose bold
// is bold (Tahoma on Windows) are drawn as Qt draws them.

#ifndef DRAVOMAT_PLATFORM_FACE_DRAWING_H_
#define DRAVOMAT_PLATFORM_FACE_DRAWING_H_

#include <QFont>

class QPainter;
class QTextLayout;

struct FaceDrawing {
    QFont font;             // to lay out and draw with
    bool outlines = false;  // drawn as outlines by DrawOutlines
    qreal emboldening = 0;  // width of the stroke around the outlines; 0 for none
};

// The width of the stroke that makes bold outlines of `font` heavier: a
// sixteenth of its size for a bold font whose face carries bitmaps and has
// thin bold outlines, else 0. Text is laid out this much wider at every scale, so that a label
// keeps its size from monitor to monitor.
qreal OutlineEmboldening(const QFont& font);

// How text in `font` is drawn at `scale` device pixels to a device-independent one.
FaceDrawing FaceDrawingFor(const QFont& font, qreal scale);

// Draws a laid-out `layout` at `origin` as antialiased outlines, stroked
// `emboldening` wide; the ink starts half of that to the right of `origin`.
void DrawOutlines(QPainter& painter, const QTextLayout& layout, const QPointF& origin,
                  qreal emboldening);

#endif  // DRAVOMAT_PLATFORM_FACE_DRAWING_H_
