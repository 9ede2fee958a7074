// What the page mirrors of the program's accessible objects: the windows
// and boxes that are shown, read through QAccessible as AT-SPI reads them
// on Linux, as a flat list in document order (platform/wasm/PageAccessibility.h
// writes it into the page). Apart from the page so that it can be checked on
// any system.

#ifndef DRAVOMAT_PLATFORM_WASM_ACCESSIBLE_TREE_H_
#define DRAVOMAT_PLATFORM_WASM_ACCESSIBLE_TREE_H_

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>

// What an object is on the page; the page's element and role follow from it.
enum class MirrorKind {
    Window,     // a window of the program, named by its caption
    Box,        // a message box: a dialog that is announced when it opens
    MenuBar,    //
    Menu,       // a drop-down menu, also while it is closed
    MenuItem,   //
    Separator,  //
    Group,      // a group box, named by its title
    Text,       // a label: its text, read as text
    Field,      // an edit field: named, its text as value
    Button,     //
    Picture,    // a picture with a name
    Container,  // holds others, says nothing itself
};

struct MirrorNode {
    QAccessible::Id id = 0;
    QAccessible::Id parent = 0;  // 0 for a window
    MirrorKind kind = MirrorKind::Container;
    QString name;
    QString value;                    // a field's text
    QAccessible::Id describedBy = 0;  // a box's message label
    QRect rect;                       // in screen coordinates
    bool disabled = false;
    bool readOnly = false;
    bool hasPopup = false;  // a menu item that opens a menu
    bool expanded = false;  // ... whose menu is open
};

// The shown windows of the application (not menus or tooltips, which are
// reached through their menu bar or not at all), each followed by its
// objects depth first. Hidden objects are left out, except the items of a
// closed menu, which are placed over the menu bar item that opens it.
QList<MirrorNode> AccessibleTree();

// The object that has the keyboard: `candidate` (the last one Qt announced
// with QAccessible::Focus) while it says it has the focus, else the focus
// widget, else the active window; 0 when the program has none.
QAccessible::Id FocusedObject(QAccessible::Id candidate);

#endif  // DRAVOMAT_PLATFORM_WASM_ACCESSIBLE_TREE_H_
