// How a modal box is run: to its end on the desktop, opened and left in the
// browser.
//
// A desktop runs a modal box in a nested event loop (QDialog::exec()), which
// returns once the box is closed. The browser has no nested loop unless the
// whole program is built for one (emscripten's ASYNCIFY, which makes the page
// half as large again, and in which Qt's outer loop never gets back control
// from the first box). There the box is opened window-modal
// (QDialog::open()) and the call returns at once. The program's boxes are the
// last thing their event does, so the user sees the same either way: the
// box is modal over the program's windows, and what comes after it runs once
// the box is closed.

#ifndef DRAVOMAT_PLATFORM_MODAL_BOX_H_
#define DRAVOMAT_PLATFORM_MODAL_BOX_H_

#include <QDialog>
#include <functional>
#include <memory>

// Shows `box` modal (with the modality it has been given, on the desktop) and
// runs `closed` once the user has closed it and the box is gone. On the
// desktop that is before the call returns; in the browser after it.
void ShowModalBox(std::unique_ptr<QDialog> box, std::function<void()> closed);

#endif  // DRAVOMAT_PLATFORM_MODAL_BOX_H_
