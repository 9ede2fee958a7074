#include "platform/wasm/PagePlacement.h"

#include <algorithm>

QPoint OwnedWindowOrigin(const QRect& mainFrame, int step, int index, const QSize& frame,
                         const QRect& page) {
    const int offset = step * (index + 1);
    const QPoint cascaded = mainFrame.topLeft() + QPoint(offset, offset);
    const int x = std::max(page.left(), std::min(cascaded.x(), page.right() + 1 - frame.width()));
    const int y = std::max(page.top(), std::min(cascaded.y(), page.bottom() + 1 - frame.height()));
    return {x, y};
}
