// The main window's first show, as the system's show command asks
// (platform/System.h: on Windows a shortcut set to "Maximized" or
// "Minimized"; X11 and Wayland have none).
//
// Maximized, the window's fixed size is lifted for as long as it stays so,
// and its maximize is kept although it has no maximize button: the window
// fills the work area and its controls keep their places and sizes. Restored,
// it takes its fixed size back, and a later maximize by the window system is
// taken back as ever. Minimized, it waits on the task bar without being
// activated; the first restore activates it, and the focus goes where a
// first activation puts it.

#ifndef DRAVOMAT_PLATFORM_START_SHOW_H_
#define DRAVOMAT_PLATFORM_START_SHOW_H_

class QWidget;

// Makes the main window visible at start-up (from the message loop's start).
void ShowAsStarted(QWidget& window);

// True while `window` is maximized because the program was started so.
bool KeepsStartedMaximize(const QWidget& window);

#endif  // DRAVOMAT_PLATFORM_START_SHOW_H_
