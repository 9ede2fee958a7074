// Screen readers in the browser: Qt's browser platform gives them one
// canvas, so the page holds a mirror of the program's accessible objects
// (platform/wasm/AccessibleTree.h) as HTML elements with ARIA roles, names,
// values and states, in the page's element #accessible.
//
// Each element lies exactly under the control it stands for, behind the
// canvas and transparent: a screen reader's highlight falls on the control,
// a tap reaches the canvas above it, and nothing drawn changes. The mirror
// is written again after QAccessible's own notices (and after windows move),
// one pass for all that arrive in one turn of the event loop, and only what
// changed is touched; a field's text changed by typing writes only that
// field's value.
//
// The page's focus follows the program's: the element of the control that
// has the keyboard has the browser's focus, so the keys typed reach the
// page there and go on to the canvas (resources/web/page.js), through the
// key filter as any typed key. A screen reader's default action on a button
// presses it, on a menu item chooses it, on a field puts the focus there; a
// screen reader that moves the browser's focus onto an element moves the
// program's focus to its control.
//
// The boxes are alert dialogs, described by their message: a screen reader
// announces them when they open.

#ifndef DRAVOMAT_PLATFORM_WASM_PAGE_ACCESSIBILITY_H_
#define DRAVOMAT_PLATFORM_WASM_PAGE_ACCESSIBILITY_H_

// Turns Qt's accessibility on and keeps the page's mirror. Call once, after
// the application object exists and before any window is shown; without the
// page's element it does nothing.
void MirrorAccessibilityOnPage();

#endif  // DRAVOMAT_PLATFORM_WASM_PAGE_ACCESSIBILITY_H_
