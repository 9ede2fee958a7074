// How the desktop recognises the program's windows as those of its desktop
// entry: on Wayland by the application id, on X11 by the class of WM_CLASS.

#ifndef DRAVOMAT_PLATFORM_LINUX_DESKTOP_IDENTITY_H_
#define DRAVOMAT_PLATFORM_LINUX_DESKTOP_IDENTITY_H_

// Call after the application object exists and before the first window is
// created: both names are read when a window is first shown.
void DeclareDesktopIdentity();

#endif  // DRAVOMAT_PLATFORM_LINUX_DESKTOP_IDENTITY_H_
