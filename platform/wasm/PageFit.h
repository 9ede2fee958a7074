// The page on a phone, whose screen is smaller than the windows.
//
// A phone's browser shows a page as wide as its viewport says, scaled to
// its screen. The program tells the page the largest frame of the windows it
// shows, and the page (resources/web/page.js) lays itself out just large
// enough for each of them to be whole on the screen, in either orientation:
// the main window alone as large as the screen allows, the info and help
// windows whole while they are shown. Desktop browsers ignore the viewport.
//
// When the page's size changes (a window shown or gone, the phone turned),
// every window that is shown is moved as little as needed to be whole on the
// page again, or to have its caption on the page where it is larger, so that
// no window is left out of reach, and drawn whole again: Qt's browser
// platform would go on showing its earlier picture, sheared.

#ifndef DRAVOMAT_PLATFORM_WASM_PAGE_FIT_H_
#define DRAVOMAT_PLATFORM_WASM_PAGE_FIT_H_

// Call once, after the application object exists and before any window is
// shown.
void FitPageToWindows();

#endif  // DRAVOMAT_PLATFORM_WASM_PAGE_FIT_H_
