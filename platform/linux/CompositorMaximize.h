// A Wayland compositor's maximize of a fixed-size window, followed for one
// frame and taken back.
//
// Qt's own title bar on Wayland always offers a maximize button and asks the
// compositor before the program hears of it. The compositor answers with the
// size of its screen, and the window's next frame must have exactly that size,
// or the compositor ends the connection; weston also ignores a take-back that
// comes before that frame. So the window may grow until the frame at the
// compositor's size is out, the maximize is then taken back, and the normal
// size the compositor restores fixes it again. The controls keep their places
// and sizes throughout.

#ifndef DRAVOMAT_PLATFORM_LINUX_COMPOSITOR_MAXIMIZE_H_
#define DRAVOMAT_PLATFORM_LINUX_COMPOSITOR_MAXIMIZE_H_

class QWidget;

// On Wayland, follows the maximize just reported for `window` (a window whose
// layout fixes its size) and returns true; elsewhere returns false.
bool FollowCompositorMaximize(QWidget& window);

#endif  // DRAVOMAT_PLATFORM_LINUX_COMPOSITOR_MAXIMIZE_H_
