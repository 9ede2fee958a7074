#include "platform/wasm/PagePlacement.h"

#include <algorithm>

namespace {

// The start of a span of `length` kept within [first, first + room), or at
// `first` when it is longer.
int KeptWithin(int start, int length, int first, int room) {
    return std::max(first, std::min(start, first + room - length));
}

}  // namespace

QPoint OwnedWindowOrigin(const QRect& mainFrame, int step, int index, const QSize& frame,
                         const QRect& page) {
    const int offset = step * (index + 1);
    const QPoint cascaded = mainFrame.topLeft() + QPoint(offset, offset);
    return {KeptWithin(cascaded.x(), frame.width(), page.left(), page.width()),
            KeptWithin(cascaded.y(), frame.height(), page.top(), page.height())};
}

QPoint OriginKeptOnPage(const QRect& frame, const QRect& page) {
    return {KeptWithin(frame.left(), frame.width(), page.left(), page.width()),
            KeptWithin(frame.top(), frame.height(), page.top(), page.height())};
}
