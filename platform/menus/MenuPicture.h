// Menu pictures drawn the way the original menus drew bitmaps: 16 x 16, with
// every pixel of the bottom-left pixel's colour left out. On a scaled monitor
// the 16 x 16 device-independent pixels are drawn from as many of the
// bitmap's own pixels, not from its 16 x 16 form enlarged.

#ifndef DRAVOMAT_PLATFORM_MENU_PICTURE_H_
#define DRAVOMAT_PLATFORM_MENU_PICTURE_H_

#include <QImage>

class QAction;
class QMenuBar;

// The picture made transparent where it has the colour of its bottom-left
// pixel (a fourth byte of the pixels plays no part), scaled to `size` x `size`.
QImage TransparentMenuPicture(const QImage& bitmap, int size = 16);

// Replaces the action's icon by its transparent 16 x 16 form, with the same
// at 20, 24, 28, 32 and 48 pixels for the scales 125 % to 300 %.
void MakeMenuPictureTransparent(QAction& action);

// A picture item shows no text, so the bar shows its tooltip (its text unless
// the action declares another) when the pointer rests on it.
void ShowPictureItemToolTips(QMenuBar& bar);

#endif  // DRAVOMAT_PLATFORM_MENU_PICTURE_H_
