// The edit field's context menu: Qt's standard one, naming only keys that
// work in the field.

#ifndef DRAVOMAT_PLATFORM_FIELD_CONTEXT_MENU_H_
#define DRAVOMAT_PLATFORM_FIELD_CONTEXT_MENU_H_

class QMenu;

// The fields drop Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A as typed
// characters, so a menu offering them would promise keys that do nothing.
// Cut, copy and paste name the keys that do reach the field (Shift+Delete,
// Ctrl+Insert, Shift+Insert, in the language of Qt's texts); every other item
// names no key. Where the desktop shows no keys in context menus, none is
// added. The items keep their actions.
void NameWorkingKeys(QMenu& menu);

#endif  // DRAVOMAT_PLATFORM_FIELD_CONTEXT_MENU_H_
