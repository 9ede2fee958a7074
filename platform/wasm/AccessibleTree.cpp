/*
 * Reads the shown top-level windows through QAccessible into a flat list of MirrorNode, and finds
 * the object that holds the keyboard. AccessibleTree runs one Collector over every listed window.
 * Visit appends each kept object before it recurses, so every parent comes before its children and
 * each node records its parent's id. Hidden objects are dropped, apart from the items of a closed
 * menu, which borrow the rectangle of the menu bar item that opens it.
 */
#include "platform/wasm/AccessibleTree.h"

#include <QAccessibleInterface>
#include <QApplication>
#include <QWidget>

namespace {

// Any role not listed here, a check box for one, is mirrored as a Container.
MirrorKind KindOf(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Window:
            return MirrorKind::Window;
        case QAccessible::Dialog:
        case QAccessible::AlertMessage:
            return MirrorKind::Box;
        case QAccessible::MenuBar:
            return MirrorKind::MenuBar;
        case QAccessible::PopupMenu:
            return MirrorKind::Menu;
        case QAccessible::MenuItem:
            return MirrorKind::MenuItem;
        case QAccessible::Separator:
            return MirrorKind::Separator;
        case QAccessible::Grouping:
            return MirrorKind::Group;
        case QAccessible::StaticText:
            return MirrorKind::Text;
        case QAccessible::EditableText:
            return MirrorKind::Field;
        case QAccessible::PushButton:
            return MirrorKind::Button;
        case QAccessible::Graphic:
            return MirrorKind::Picture;
        default:
            return MirrorKind::Container;
    }
}

// The windows a screen reader lists: menus belong to their bar, tooltips
// repeat a name.
bool IsListedWindow(const QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    return widget.isVisible() && type != Qt::Popup && type != Qt::ToolTip;
}

class Collector {
public:
    explicit Collector(QList<MirrorNode>& nodes) : nodes_(nodes) {}

    // `placeholder`: where the items of a closed menu go (empty when open).
    void Visit(QAccessibleInterface* object, QAccessible::Id parent, const QRect& placeholder) {
        if (object == nullptr || !object->isValid()) return;
        const QAccessible::State state = object->state();
        const MirrorKind kind = KindOf(object->role());
        const bool inMenu = kind == MirrorKind::Menu || kind == MirrorKind::MenuItem ||
                            kind == MirrorKind::Separator;
        // An invisible object stays only inside a closed menu, where a non-empty placeholder came
        // down from the opening item. At a window's top the placeholder is empty, so hidden
        // objects there are dropped together with their subtrees.
        if (state.invisible && !(inMenu && !placeholder.isEmpty())) return;
        // A picture without a name or an empty label says nothing (the
        // boxes' icons, the info window's empty line).
        if ((kind == MirrorKind::Picture || kind == MirrorKind::Text) &&
            object->text(QAccessible::Name).isEmpty()) {
            return;
        }

        MirrorNode node;
        node.id = QAccessible::uniqueId(object);
        node.parent = parent;
        node.kind = kind;
        node.name = object->text(QAccessible::Name);
        // With a closed bar item at (10,0,40,20), each hidden item below it gets (10,0,40,20).
        node.rect = state.invisible ? placeholder : object->rect();
        node.disabled = state.disabled && kind != MirrorKind::Separator;
        node.readOnly = state.readOnly;
        if (kind == MirrorKind::Field) node.value = object->text(QAccessible::Value);
        // The node is reached later by its index, not by a reference, because the appends of the
        // recursion may reallocate the list.
        const qsizetype index = nodes_.size();
        nodes_.append(node);

        QRect childPlaceholder = placeholder;
        if (kind == MirrorKind::MenuItem && object->childCount() > 0) {
            QAccessibleInterface* menu = object->child(0);
            const bool open = menu != nullptr && !menu->state().invisible;
            nodes_[index].hasPopup = true;
            nodes_[index].expanded = open;
            // An open menu's items keep their own rects. A closed menu hands down this item's
            // rect, which inside a closed menu is already the placeholder, so nested items land on
            // the same bar item.
            childPlaceholder = open ? QRect() : node.rect;
        }
        for (int i = 0; i < object->childCount(); ++i) {
            Visit(object->child(i), node.id, childPlaceholder);
        }
        if (kind == MirrorKind::Box) nodes_[index].describedBy = MessageOf(*object, index);
    }

private:
    // The label among the box's objects that holds its message.
    QAccessible::Id MessageOf(QAccessibleInterface& box, qsizetype boxIndex) const {
        // This runs after the box's children were appended, so the nodes after boxIndex are
        // exactly its descendants. The first Text whose name equals the box's Value wins; an empty
        // Value or no match gives 0.
        const QString message = box.text(QAccessible::Value);
        for (qsizetype i = boxIndex + 1; i < nodes_.size(); ++i) {
            const MirrorNode& node = nodes_.at(i);
            if (node.kind == MirrorKind::Text && !message.isEmpty() && node.name == message) {
                return node.id;
            }
        }
        return 0;
    }

    QList<MirrorNode>& nodes_;
};

}  // namespace

QList<MirrorNode> AccessibleTree() {
    QList<MirrorNode> nodes;
    Collector collector(nodes);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (IsListedWindow(*widget)) {
            collector.Visit(QAccessible::queryAccessibleInterface(widget), 0, QRect());
        }
    }
    return nodes;
}

// A candidate that vanished, lost the focus or was hidden falls back to the focus widget, then to
// the active window.
QAccessible::Id FocusedObject(QAccessible::Id candidate) {
    if (QAccessibleInterface* object = QAccessible::accessibleInterface(candidate)) {
        const QAccessible::State state = object->state();
        if (object->isValid() && state.focused && !state.invisible) return candidate;
    }
    QWidget* widget = QApplication::focusWidget();
    if (widget == nullptr) widget = QApplication::activeWindow();
    if (widget == nullptr) return 0;
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget);
    return object != nullptr ? QAccessible::uniqueId(object) : 0;
}
