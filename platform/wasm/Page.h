// The web page around the program: what the page shows besides the program's
// windows, and what it learns from them (resources/web/page.js holds
// the other side: the functions on `window.dravomatPage`).
//
// The page keeps two facts on its root element, where the page itself,
// its tests and anything else that reads the page find them without
// accessibility support: data-state ("loading", "running", "ended",
// "failed") and data-active-window (the caption of the program's active
// window, empty when none is).

#ifndef DRAVOMAT_PLATFORM_WASM_PAGE_H_
#define DRAVOMAT_PLATFORM_WASM_PAGE_H_

#include <QSize>
#include <QString>

// The program runs: the page shows its windows.
void AnnounceRunning();

// The program has ended: its windows go, and the page says in German that
// Dravomat has ended and that reloading the page starts it again.
void AnnounceEnded();

// An error escaped the start-up sequence: the page shows `details` (the
// start-up failure text) under a German headline, in place of the windows.
void AnnounceStartupFailure(const QString& details);

// The caption of the active window, or an empty text when the program has
// none (a box counts as a window).
void AnnounceActiveWindow(const QString& caption);

// The largest frame of the windows shown now, in the page's pixels: the page
// lays itself out so that a frame of that size is whole on the screen.
void AnnounceLargestFrame(const QSize& frame);

// The page's title and icon: the main window's caption and the program's
// icon. Blanks that follow a blank are kept (the page would fold them).
void SetPageTitle(const QString& caption);

#endif  // DRAVOMAT_PLATFORM_WASM_PAGE_H_
