/*
 * Keeps HTML elements in the page's #accessible element in step with the program's accessible
 * objects, and turns browser events on them back into actions. One Mirror, reached through the
 * static instance_, takes QAccessible's notices, focus-window changes and window moves, and
 * gathers them into one queued Write per event-loop turn; typing in a known field queues only
 * WriteValues. Write rebuilds the list with AccessibleTree, creates or updates one element per id,
 * removes elements not seen in that pass and moves the browser's focus. The three exported
 * functions route clicks, focus and input through TargetOf to Act, Focused and Restore.
 */
#include "platform/wasm/PageAccessibility.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessibleInterface>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <string>
#include <utility>

#include "platform/kernel/Guard.h"
#include "platform/wasm/AccessibleTree.h"

namespace {

using emscripten::val;

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// TargetOf reads this format back: id 42 becomes "a42".
std::string ElementId(QAccessible::Id id) {
    return "a" + std::to_string(id);
}

// The element and ARIA role of each kind; focusable ones only by script and
// screen readers (tabindex -1): Tab is the program's.
val CreateElement(MirrorKind kind) {
    const val document = val::global("document");
    const char* tag = "div";
    const char* role = nullptr;
    bool focusable = false;
    switch (kind) {
        case MirrorKind::Window:
            role = "dialog";
            focusable = true;
            break;
        case MirrorKind::Box:
            role = "alertdialog";
            focusable = true;
            break;
        case MirrorKind::MenuBar:
            role = "menubar";
            break;
        case MirrorKind::Menu:
            role = "menu";
            break;
        case MirrorKind::MenuItem:
            role = "menuitem";
            focusable = true;
            break;
        case MirrorKind::Separator:
            role = "separator";
            break;
        case MirrorKind::Group:
            role = "group";
            break;
        case MirrorKind::Field:
            tag = "input";
            focusable = true;
            break;
        case MirrorKind::Button:
            tag = "button";
            focusable = true;
            break;
        case MirrorKind::Picture:
            role = "img";
            break;
        case MirrorKind::Text:
        case MirrorKind::Container:
            break;
    }
    val element = document.call<val>("createElement", val(tag));
    if (role != nullptr) element.call<void>("setAttribute", val("role"), val(role));
    if (focusable) element.call<void>("setAttribute", val("tabindex"), val("-1"));
    if (kind == MirrorKind::Window) {
        element.call<void>("setAttribute", val("aria-roledescription"), val("Fenster"));
    } else if (kind == MirrorKind::Box) {
        element.call<void>("setAttribute", val("aria-modal"), val("true"));
    } else if (kind == MirrorKind::Field) {
        element.set("type", val("text"));
        element.set("autocomplete", val("off"));
        // The program's own input handling opens a phone's keyboard.
        element.call<void>("setAttribute", val("inputmode"), val("none"));
    } else if (kind == MirrorKind::Button) {
        element.set("type", val("button"));
    }
    return element;
}

// Attribute values as std::string: embind passes those as UTF-8, a plain
// char pointer byte by byte.
void SetFlag(val& element, const char* attribute, bool on, const std::string& value = "true") {
    // Off removes the attribute instead of writing a false value, so a flag the node lost
    // disappears from the element.
    if (on) {
        element.call<void>("setAttribute", val(attribute), val(value));
    } else {
        element.call<void>("removeAttribute", val(attribute));
    }
}

class Mirror final : public QObject {
public:
    Mirror(QApplication& application, val container)
        : QObject(&application), container_(std::move(container)) {
        // Notice and the free event functions reach the mirror only through this pointer, so a
        // second Mirror would take the first one's place there.
        instance_ = this;
        // The listeners sit on the container alone, because click, focusin and input bubble up
        // from every mirrored element and TargetOf finds the object from the target's id. These
        // names must match the ones registered in EMSCRIPTEN_BINDINGS.
        container_.call<void>("addEventListener", val("click"),
                              val::module_property("dravomatMirrorClick"));
        container_.call<void>("addEventListener", val("focusin"),
                              val::module_property("dravomatMirrorFocus"));
        container_.call<void>("addEventListener", val("input"),
                              val::module_property("dravomatMirrorInput"));
        // A change of focus window schedules a pass so that the page's focus can follow it.
        connect(&application, &QGuiApplication::focusWindowChanged, this,
                [this] { GuardedCall(this, [this] { Schedule(); }); });
        QAccessible::installUpdateHandler(&Mirror::Notice);
        // Qt's browser platform has no bridge of its own, only the neutral
        // one every platform gets: switched on, QAccessible passes its
        // notices to the handler above.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }

    static Mirror* instance_;

    // A screen reader's default action (or a click that reached the element).
    void Act(QAccessible::Id id) {
        QAccessibleInterface* object = QAccessible::accessibleInterface(id);
        QAccessibleActionInterface* actions =
            object != nullptr ? object->actionInterface() : nullptr;
        if (actions == nullptr) return;
        const QStringList names = actions->actionNames();
        // The first of press, show menu and set focus that the object offers is done, and only
        // that one. An object that offers none of them is left alone.
        for (const QString& name : {QAccessibleActionInterface::pressAction(),
                                    QAccessibleActionInterface::showMenuAction(),
                                    QAccessibleActionInterface::setFocusAction()}) {
            if (names.contains(name)) {
                actions->doAction(name);
                return;
            }
        }
    }

    // The browser's focus went onto an element by other means than the
    // mirror's own: the program's focus goes to its control.
    void Focused(QAccessible::Id id) {
        // focusing_ is set while FollowFocus focuses an element itself, and focused_ is the object
        // the mirror already followed. Both cases come from the mirror's own focus and are
        // skipped.
        if (focusing_ || id == focused_) return;
        QAccessibleInterface* object = QAccessible::accessibleInterface(id);
        QAccessibleActionInterface* actions =
            object != nullptr ? object->actionInterface() : nullptr;
        if (actions != nullptr &&
            actions->actionNames().contains(QAccessibleActionInterface::setFocusAction())) {
            actions->doAction(QAccessibleActionInterface::setFocusAction());
        }
    }

    // The browser changed a field's text itself (a key the program left to
    // it): the field shows the program's text again.
    void Restore(QAccessible::Id id) {
        const auto found = written_.find(id);
        // Only fields are restored, to the value last written, which is not read anew.
        if (found != written_.end() && found->node.kind == MirrorKind::Field) {
            found->element.set("value", val(Utf8(found->node.value)));
        }
    }

private:
    // pass holds the number of the last Write that saw this id; Write removes entries that were
    // left behind.
    struct Written {
        val element;
        MirrorNode node;
        QRect placed;  // relative to the parent's element
        unsigned pass = 0;
    };

    static void Notice(QAccessibleEvent* event) {
        if (instance_ == nullptr) return;
        // This runs inside QAccessible's notification, so it only records and schedules. The page
        // is changed later, from the event loop.
        switch (event->type()) {
            case QAccessible::TextCaretMoved:
            case QAccessible::TextSelectionChanged:
            case QAccessible::ObjectCreated:
                return;  // nothing the mirror shows
            case QAccessible::Focus:
                // The id is only remembered here; FocusedObject checks it against the object's
                // state when the pass runs.
                instance_->candidate_ = QAccessible::uniqueId(event->accessibleInterface());
                break;
            case QAccessible::TextInserted:
            case QAccessible::TextRemoved:
            case QAccessible::TextUpdated:
            case QAccessible::ValueChanged:
                // Typing changes one field's text: only that is written again.
                if (instance_->ScheduleValue(QAccessible::uniqueId(event->accessibleInterface()))) {
                    return;
                }
                break;
            default:
                break;
        }
        instance_->Schedule();
    }

    // False when `id` is no mirrored field.
    bool ScheduleValue(QAccessible::Id id) {
        const auto found = written_.constFind(id);
        if (found == written_.constEnd() || found->node.kind != MirrorKind::Field) return false;
        // Ids gather in a set, so many keystrokes in one turn write each field only once.
        changedValues_.insert(id);
        if (valuesScheduled_) return true;
        valuesScheduled_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                GuardedCall(this, [this] {
                    valuesScheduled_ = false;
                    WriteValues();
                });
            },
            Qt::QueuedConnection);
        return true;
    }

    void WriteValues() {
        // The set is emptied before the loop, so the next notice starts a fresh batch.
        const QSet<QAccessible::Id> changed = std::exchange(changedValues_, {});
        for (const QAccessible::Id id : changed) {
            QAccessibleInterface* object = QAccessible::accessibleInterface(id);
            const auto found = written_.find(id);
            if (object == nullptr || !object->isValid() || found == written_.end()) continue;
            const QString value = object->text(QAccessible::Value);
            // An equal value leaves the element untouched. node.value is kept current, so a later
            // full pass sees no change for this field.
            if (value == found->node.value) continue;
            found->node.value = value;
            found->element.set("value", val(Utf8(value)));
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Windows moved by their caption: QAccessible says nothing of it.
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) Schedule();
        return QObject::eventFilter(watched, event);
    }

    void Schedule() {
        // A pass already queued for this turn takes in everything noticed since, so further calls
        // do nothing.
        if (scheduled_) return;
        scheduled_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                GuardedCall(this, [this] {
                    // The flag is cleared before Write, so notices that arrive during the pass
                    // queue another one.
                    scheduled_ = false;
                    Write();
                });
            },
            Qt::QueuedConnection);
    }

    void Write() {
        ++pass_;
        // Window rects are in screen coordinates; subtracting the primary screen's corner places
        // the windows within the container.
        const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
        const QList<MirrorNode> nodes = AccessibleTree();
        for (const MirrorNode& node : nodes) {
            // The list puts each parent before its children, so a parent written in this pass is
            // already in the map. A node whose parent is unknown, such as a window with parent 0,
            // goes straight into the container.
            const auto parent = written_.constFind(node.parent);
            const bool isWindow = parent == written_.constEnd();
            Write(node, isWindow ? container_ : parent->element,
                  isWindow ? origin : parent->node.rect.topLeft());
        }
        // Entries with an older pass number were not in the tree this time, so their elements
        // leave the page and their ids leave the map.
        for (auto it = written_.begin(); it != written_.end();) {
            if (it->pass != pass_) {
                it->element.call<void>("remove");
                it = written_.erase(it);
            } else {
                ++it;
            }
        }
        // The focus comes last, once the element it needs exists.
        FollowFocus();
    }

    void Write(const MirrorNode& node, const val& parent, QPoint parentOrigin) {
        auto found = written_.find(node.id);
        // Tag, role and tabindex are fixed when the element is made, so a new kind needs a new
        // element.
        if (found != written_.end() && found->node.kind != node.kind) {
            found->element.call<void>("remove");
            written_.erase(found);
            found = written_.end();
        }
        const bool created = found == written_.end();
        if (created) {
            // The stored node starts empty except for its kind. On the first write the created
            // flag, not the comparisons, sets every attribute below.
            found = written_.insert(node.id, {CreateElement(node.kind), MirrorNode(), QRect(), 0});
            found->element.set("id", val(ElementId(node.id)));
            found->node.kind = node.kind;
        }
        Written& written = *found;
        val& element = written.element;
        MirrorNode& old = written.node;
        // A new parent id moves the element under the new parent's element; appendChild detaches
        // it from the old one.
        if (created || old.parent != node.parent) parent.call<void>("appendChild", element);
        // This is called on every pass; WatchMoves installs the filter only once per window.
        if (node.kind == MirrorKind::Window) WatchMoves(node.id);

        if (created || old.name != node.name) {
            if (node.kind == MirrorKind::Text) {
                element.set("textContent", val(Utf8(node.name)));
            } else {
                SetFlag(element, "aria-label", !node.name.isEmpty(), Utf8(node.name));
            }
        }
        if (node.kind == MirrorKind::Field && (created || old.value != node.value)) {
            element.set("value", val(Utf8(node.value)));
        }
        // The element is placed relative to its parent's rect: a parent at (100,50) and a child at
        // (110,70) give left 10px and top 20px.
        const QRect rect = node.rect.translated(-parentOrigin);
        if (created || written.placed != rect) {
            written.placed = rect;
            val style = element["style"];
            style.set("left", val(std::to_string(rect.x()) + "px"));
            style.set("top", val(std::to_string(rect.y()) + "px"));
            style.set("width", val(std::to_string(rect.width()) + "px"));
            style.set("height", val(std::to_string(rect.height()) + "px"));
        }
        if (created || old.disabled != node.disabled) {
            SetFlag(element, "aria-disabled", node.disabled);
        }
        if (node.kind == MirrorKind::Field && (created || old.readOnly != node.readOnly)) {
            element.set("readOnly", val(node.readOnly));
        }
        if (created || old.hasPopup != node.hasPopup || old.expanded != node.expanded) {
            SetFlag(element, "aria-haspopup", node.hasPopup, "menu");
            // aria-expanded is present only on items that open a menu, and then as "true" or
            // "false".
            SetFlag(element, "aria-expanded", node.hasPopup, node.expanded ? "true" : "false");
        }
        if (created || old.describedBy != node.describedBy) {
            // The value is the label element's id, in the same "a" form that ElementId gives every
            // element.
            SetFlag(element, "aria-describedby", node.describedBy != 0,
                    ElementId(node.describedBy));
        }
        // The node is stored last, after every comparison with the old state above.
        old = node;
        written.pass = pass_;
    }

    void WatchMoves(QAccessible::Id id) {
        QAccessibleInterface* object = QAccessible::accessibleInterface(id);
        QObject* window = object != nullptr ? object->object() : nullptr;
        // watched_ holds each window only once; its QPointer entries become null when a window is
        // destroyed.
        if (window == nullptr || watched_.contains(window)) return;
        watched_.append(window);
        window->installEventFilter(this);
    }

    void FollowFocus() {
        const QAccessible::Id focused = FocusedObject(candidate_);
        const auto found = written_.constFind(focused);
        // A focused object that is not mirrored, or id 0, leaves the browser's focus where it is.
        if (found == written_.constEnd()) return;
        const val document = val::global("document");
        const val active = document["activeElement"];
        // There is nothing to do when the same object stays focused and its element still holds
        // the browser's focus.
        if (focused == focused_ && active.strictlyEquals(found->element)) return;
        // This is recorded before the keyboard check, so Focused ignores this object even while
        // the focus stays on Qt's input element.
        focused_ = focused;
        // On a phone the on-screen keyboard types into Qt's own input element
        // while a field has the focus: taking the browser's focus from it
        // would take the keyboard away.
        if (!active.isNull() && active["id"].strictlyEquals(val("qtwasminputcontext"))) return;
        val options = val::object();
        // preventScroll keeps the page from scrolling to the element.
        options.set("preventScroll", val(true));
        // focus() fires focusin synchronously, and focusing_ makes Focused ignore that event.
        focusing_ = true;
        found->element.call<void>("focus", options);
        focusing_ = false;
    }

    val container_;
    QHash<QAccessible::Id, Written> written_;
    QList<QPointer<QObject>> watched_;
    // The last id announced by a Focus notice; FocusedObject checks it again before using it.
    QAccessible::Id candidate_ = 0;
    // The object whose element the mirror focused last.
    QAccessible::Id focused_ = 0;
    unsigned pass_ = 0;
    bool scheduled_ = false;
    QSet<QAccessible::Id> changedValues_;
    bool valuesScheduled_ = false;
    bool focusing_ = false;
};

Mirror* Mirror::instance_ = nullptr;

// The object an event on the mirror is for: its element's id, "a" and the
// object's number.
QAccessible::Id TargetOf(const val& event) {
    const val target = event["target"];
    if (target.isUndefined() || target.isNull()) return 0;
    const std::string id = target["id"].as<std::string>();
    // Only "a" followed by one to ten decimal digits counts, so "a42" gives 42. Anything else,
    // such as the container's own id "accessible", gives 0, which OnMirror ignores.
    if (id.size() < 2 || id.size() > 11 || id[0] != 'a') return 0;
    unsigned long number = 0;
    for (std::size_t i = 1; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') return 0;
        number = number * 10 + static_cast<unsigned long>(id[i] - '0');
    }
    return static_cast<QAccessible::Id>(number);
}

template <class Handler>
void OnMirror(const val& event, Handler handler) {
    Mirror* mirror = Mirror::instance_;
    if (mirror == nullptr) return;
    const QAccessible::Id id = TargetOf(event);
    // The handler gets only the id; Act, Focused and Restore each look the object up again.
    if (id != 0) GuardedCall(mirror, [&] { (mirror->*handler)(id); });
}

void MirrorClick(val event) {
    OnMirror(event, &Mirror::Act);
}

void MirrorFocus(val event) {
    OnMirror(event, &Mirror::Focused);
}

void MirrorInput(val event) {
    OnMirror(event, &Mirror::Restore);
}

}  // namespace

EMSCRIPTEN_BINDINGS(dravomat_page_accessibility) {
    // These names are the module properties that the Mirror constructor attaches as listeners.
    emscripten::function("dravomatMirrorClick", &MirrorClick);
    emscripten::function("dravomatMirrorFocus", &MirrorFocus);
    emscripten::function("dravomatMirrorInput", &MirrorInput);
}

void MirrorAccessibilityOnPage() {
    const val container = val::global("document").call<val>("getElementById", val("accessible"));
    // A page without #accessible gets no mirror, and Qt's accessibility stays as it was.
    if (container.isNull() || container.isUndefined()) return;
    // The Mirror is parented to the application; its constructor sets instance_ to itself.
    new Mirror(*qApp, container);
}
