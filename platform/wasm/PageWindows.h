// The program's windows on the page, which is the browser's desktop for them.
//
// Placement, as a desktop places new windows: the main window, the first,
// at the page's top-left corner; each window it owns, when first shown, one
// step further right and down than the one before, where a step is the
// height of the main window's caption and menu bar, so that no owned window
// covers the main window's menu. A window never leaves the page's left or
// top edge. Later shows keep the place where a window was closed
// (platform/windowing/OwnedWindow.h); boxes place themselves.
//
// The windows the main window owns stay in front of it, as on a desktop:
// when it is activated and after every press into it. When the active window
// is hidden, or a window is hidden before its activation comes, the
// program's top-most other window becomes active.
//
// Keys: Alt+F4 closes the active window, as a window manager does, where
// the browser passes it on; the desktop around a browser window takes it for
// the browser window. So Esc closes the info and help windows as well. Alt
// pressed and released alone enters the menu bar, as on the desktop.
//
// The page follows the windows: its title is the main window's caption, its
// root element names the active window (platform/wasm/Page.h), and it shows
// the windows once the main window is shown.

#ifndef DRAVOMAT_PLATFORM_WASM_PAGE_WINDOWS_H_
#define DRAVOMAT_PLATFORM_WASM_PAGE_WINDOWS_H_

// Watches the application's windows for the page. Call once, after the
// application object exists and before any window is shown.
void FollowWindowsOnPage();

#endif  // DRAVOMAT_PLATFORM_WASM_PAGE_WINDOWS_H_
