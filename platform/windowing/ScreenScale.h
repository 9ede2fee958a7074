// Windows that keep their size in device-independent pixels when the window
// system moves them onto a monitor of another scale.
//
// On X11 a window's size is counted in the monitor's pixels. When the user or
// the window manager moves a window onto a monitor of another scale, Qt 6
// keeps that pixel size and changes only the scale it draws at: at twice the
// scale the window shows its top-left quarter, at half the scale it leaves
// three quarters empty. A window followed here takes its device-independent
// size back once the move has been reported, so that it shows whole at the
// new monitor's scale, and at its old pixel size when it is moved back.
//
// Where the window system does this itself (Qt on Windows resizes a window
// whose monitor's DPI changes; Wayland sizes are device-independent anyway)
// the window already has that size when it is asked, and nothing changes.

#ifndef DRAVOMAT_PLATFORM_SCREEN_SCALE_H_
#define DRAVOMAT_PLATFORM_SCREEN_SCALE_H_

class QWidget;

// For a top-level window, from its construction on.
void FollowScreenScale(QWidget& window);

#endif  // DRAVOMAT_PLATFORM_SCREEN_SCALE_H_
