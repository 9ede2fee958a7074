// The style of the program's menu bars: the application's own, with what the
// original menus did differently.
//
// - A picture-only item is measured as a text item would be, so the picture
//   makes the bar no taller.
// - A picture-only item shows its picture unchanged in every state: styles
//   that paint a highlighted or pressed item over and then draw only its text
//   again (Fusion) would leave a plain square.
// - The selected item is drawn highlighted, as an open one is, also while
//   its drop-down is closed (after F10, or Esc from the drop-down), as
//   Windows shows where the keyboard is.
// - The bar takes the keyboard as on Windows: Alt pressed and released alone
//   (and F10, platform/menus/MenuBarKeys.h) selects the first menu; Down or Enter
//   opens it.

#ifndef DRAVOMAT_PLATFORM_MENU_BAR_STYLE_H_
#define DRAVOMAT_PLATFORM_MENU_BAR_STYLE_H_

class QMenuBar;

void UseMenuBarStyle(QMenuBar& bar);

#endif  // DRAVOMAT_PLATFORM_MENU_BAR_STYLE_H_
