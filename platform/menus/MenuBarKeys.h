// The menu bar's keys as on the desktops the program comes from: F10, like a
// press and release of Alt alone, selects the first menu without opening it;
// Down or Enter then opens it, Left and Right move along the bar, Esc or a
// second F10 leaves the bar.

#ifndef DRAVOMAT_PLATFORM_MENU_BAR_KEYS_H_
#define DRAVOMAT_PLATFORM_MENU_BAR_KEYS_H_

class QMenuBar;

// Gives the bar's window the F10 key. The bar's style must allow keyboard
// navigation of the bar (see platform/menus/MenuBarStyle.h).
void SelectFirstMenuOnF10(QMenuBar& bar);

#endif  // DRAVOMAT_PLATFORM_MENU_BAR_KEYS_H_
