// How the windows owned by the main window are shown and kept with it.
//
// The main window owns the others (they are its Qt::Window children): the
// window system keeps them in front of it and gives them no task-bar entry of
// their own. What the window system does not do everywhere is done here:
// hiding them while the owner is minimized, and keeping their place when they
// are closed and shown again.

#ifndef DRAVOMAT_PLATFORM_OWNED_WINDOW_H_
#define DRAVOMAT_PLATFORM_OWNED_WINDOW_H_

#include <QPoint>
#include <QRect>

class QWidget;

// Where a window with the outer rectangle `frame`, lying on the monitor
// `ownMonitor`, goes when it is shown while the program's active window is on
// `activeMonitor`: on the same monitor it stays where it is; otherwise it keeps
// its offset from the monitor's top-left corner and is pulled left and up just
// far enough that its right and bottom edges stay on the new monitor, but
// never past the monitor's left or top edge, so its caption stays reachable.
QPoint PlaceOnActiveMonitor(const QRect& frame, const QRect& ownMonitor,
                            const QRect& activeMonitor);

// Makes the window visible in its normal state, in front and active, first
// moving it onto the monitor of the program's active window as above. Showing
// a visible window again opens nothing new: it comes to the front where it is.
void ShowInFront(QWidget& window);

// Keeps an owned window with its owner (its parent widget): while the owner is
// minimized the window is hidden, and it comes back where it was when the
// owner is restored, whichever window the minimize was asked of. Minimized on
// its own, it is hidden until it is shown again or its owner is next restored.
// A window hidden by closing comes back where it was, too.
void KeepWithOwner(QWidget& window);

#endif  // DRAVOMAT_PLATFORM_OWNED_WINDOW_H_
