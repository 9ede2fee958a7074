// Where a box goes on the screen.

#ifndef DRAVOMAT_PLATFORM_DIALOG_PLACEMENT_H_
#define DRAVOMAT_PLATFORM_DIALOG_PLACEMENT_H_

#include <QPoint>
#include <QRect>
#include <QSize>

// x = -1 centres horizontally on the work area, y = -1 vertically; any other
// value is the screen coordinate itself. Both halvings truncate towards zero,
// so a box larger than the work area sticks out by the same amount on each
// side, rounded towards the work area's origin.
QPoint DialogOrigin(const QRect& workArea, const QSize& dialogSize, int x, int y);

#endif  // DRAVOMAT_PLATFORM_DIALOG_PLACEMENT_H_
