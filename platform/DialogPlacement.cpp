#include "platform/DialogPlacement.h"

// Example: a 400-wide box centred on a work area at x 100, 1920 wide, starts at 100 + 760 = 860.
QPoint DialogOrigin(const QRect& workArea, const QSize& dialogSize, int x, int y) {
    const int left = x == -1 ? workArea.left() + (workArea.width() - dialogSize.width()) / 2 : x;
    const int top = y == -1 ? workArea.top() + (workArea.height() - dialogSize.height()) / 2 : y;
    return {left, top};
}
