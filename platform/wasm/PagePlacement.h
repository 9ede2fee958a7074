// Where the main window's own windows go on the page when first shown
// (platform/wasm/PageWindows.h), apart from the page itself so that it can
// be checked on any system.

#ifndef DRAVOMAT_PLATFORM_WASM_PAGE_PLACEMENT_H_
#define DRAVOMAT_PLATFORM_WASM_PAGE_PLACEMENT_H_

#include <QPoint>
#include <QRect>
#include <QSize>

// The frame origin of the `index`th owned window (0 for the first shown):
// `step` right and down from the main window's frame for each, pulled back
// left and up so that its frame of size `frame` stays within `page`, but never
// past the page's left or top edge, so that its caption stays reachable.
QPoint OwnedWindowOrigin(const QRect& mainFrame, int step, int index, const QSize& frame,
                         const QRect& page);

// The frame origin that keeps a frame of `frame`'s size whole on `page`, as
// near to where it is as it can be: moved left and up, or right and down,
// just far enough. On an axis where the frame is larger than the page, its
// top or left edge lies on the page's, so that its caption is reachable.
QPoint OriginKeptOnPage(const QRect& frame, const QRect& page);

#endif  // DRAVOMAT_PLATFORM_WASM_PAGE_PLACEMENT_H_
