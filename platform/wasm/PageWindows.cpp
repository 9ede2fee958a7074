#include "platform/wasm/PageWindows.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/kernel/Application.h"
#include "platform/kernel/Guard.h"
#include "platform/wasm/Page.h"
#include "platform/wasm/PagePlacement.h"

namespace {

constexpr char kPlacedProperty[] = "dravomatPlacedOnPage";

// The height of the main window's caption and menu bar: what an owned window
// leaves uncovered above it.
int CascadeStep(const QMainWindow& main) {
    const QWindow* window = main.windowHandle();
    const int caption = window != nullptr ? window->frameMargins().top() : 0;
    const QWidget* menu = main.menuWidget();
    return caption + (menu != nullptr ? menu->height() : 0);
}

class PageWindowWatch final : public QObject {
public:
    explicit PageWindowWatch(QApplication& application) : QObject(&application) {
        application.installEventFilter(this);
        connect(&application, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            GuardedCall(this, [this, window] {
                QWidget* widget = WidgetOf(window);
                // An activation asked for before the window was hidden can
                // come after it (a press on its close box asks for one):
                // the keys would go to a window that is not there.
                if (widget != nullptr && !widget->isVisible()) {
                    // A menu's comes as the window its item shows is on its
                    // way to being active: that window's own activation
                    // follows and must not be taken from it.
                    if ((widget->windowFlags() & Qt::WindowType_Mask) == Qt::Popup) return;
                    if (!ActivateTopMost()) AnnounceActiveWindow(QString());
                    return;
                }
                AnnounceActiveWindow(window != nullptr ? window->title() : QString());
                if (widget != nullptr) {
                    activated_.removeAll(widget);
                    activated_.append(widget);
                    if (widget == Application->MainForm()) KeepOwnedInFront(*widget);
                }
            });
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress ||
            event->type() == QEvent::KeyRelease) {
            SetAltModifierAsOnTheDesktop(*static_cast<QKeyEvent*>(event));
        }
        if (event->type() == QEvent::KeyPress && ClosesByKey(*static_cast<QKeyEvent*>(event))) {
            return true;
        }
        // Qt's browser platform raises a window on every press into it, not
        // only when it becomes active: the main window's owned windows go in
        // front of it again before the press goes on.
        if ((event->type() == QEvent::MouseButtonPress ||
             event->type() == QEvent::NonClientAreaMouseButtonPress) &&
            Application->MainForm() != nullptr &&
            watched == Application->MainForm()->windowHandle()) {
            KeepOwnedInFront(*Application->MainForm());
        }
        if (event->type() == QEvent::Hide && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            ActivateAfterHiding(*static_cast<QWidget*>(watched));
        }
        // The show event comes before the window is put on the page.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && !widget->property(kPlacedProperty).toBool()) {
                widget->setProperty(kPlacedProperty, true);
                Place(*widget);
            }
        }
        return false;
    }

private:
    // Qt's browser platform gives Alt's own press no Alt modifier and its
    // release one, the other way round from the desktop's platforms (it
    // passes the browser's state after the key, and QKeyEvent flips a
    // modifier key's own flag); the menu bar takes Alt pressed and released
    // alone only with the press's modifier. The event is seen here before any
    // window or control.
    static void SetAltModifierAsOnTheDesktop(QKeyEvent& key) {
        if (key.key() != Qt::Key_Alt) return;
        const Qt::KeyboardModifiers shown = key.modifiers();
        const Qt::KeyboardModifiers wanted =
            key.type() == QEvent::KeyRelease ? shown & ~Qt::AltModifier : shown | Qt::AltModifier;
        // What modifiers() then reports is this, flipped again.
        key.setModifiers(wanted ^ Qt::AltModifier);
    }

    // Alt+F4 closes the active window, as the desktop's window manager does
    // (where the browser lets it through: a browser window's desktop takes
    // it for the browser window). Esc closes the info and help windows too,
    // for Alt+F4 seldom reaches the page.
    static bool ClosesByKey(const QKeyEvent& key) {
        QWidget* active = QApplication::activeWindow();
        if (active == nullptr || QApplication::activeModalWidget() != nullptr) return false;
        const bool altF4 = key.key() == Qt::Key_F4 && key.modifiers() == Qt::AltModifier;
        const bool ownedEscape = key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier &&
                                 active != Application->MainForm() &&
                                 qobject_cast<QMainWindow*>(active) != nullptr;
        if (!altF4 && !ownedEscape) return false;
        active->close();
        return true;
    }

    // The windows the main window owns lie in front of it, as a desktop
    // keeps them; Qt's browser platform raises an activated window above
    // all others. They keep their order among themselves.
    void KeepOwnedInFront(const QWidget& main) {
        for (QWidget* owned : activated_) {
            if (owned != nullptr && owned != &main && owned->parentWidget() == &main &&
                owned->isVisible()) {
                owned->raise();
            }
        }
    }

    static QWidget* WidgetOf(const QWindow* window) {
        if (window == nullptr) return nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == window) return widget;
        }
        return nullptr;
    }

    // A desktop activates the program's top-most other window when the
    // active one is hidden; Qt's browser platform activates none, and keys
    // would go nowhere. The top-most is the one last active.
    void ActivateAfterHiding(QWidget& hidden) {
        const QWindow* focus = QGuiApplication::focusWindow();
        if (focus != nullptr && focus != hidden.windowHandle()) return;
        activated_.removeAll(&hidden);
        ActivateTopMost();
    }

    // Whether a window was left to activate.
    bool ActivateTopMost() {
        for (qsizetype i = activated_.size() - 1; i >= 0; --i) {
            QWidget* candidate = activated_.at(i);
            if (candidate != nullptr && candidate->isVisible() && candidate->windowHandle()) {
                candidate->windowHandle()->requestActivate();
                return true;
            }
        }
        return false;
    }

    void Place(QWidget& widget) {
        auto* main = qobject_cast<QMainWindow*>(Application->MainForm());
        QWindow* window = widget.windowHandle();
        if (main == nullptr || window == nullptr) return;
        // Only the main window and its own windows; boxes centre themselves.
        const bool owned =
            widget.parentWidget() == main && qobject_cast<QMainWindow*>(&widget) != nullptr;
        if (&widget != main && !owned) return;
        // Qt's browser platform makes a window that is shown full-screen
        // unless told otherwise; the program's windows keep their size. The
        // window is made now, so that its frame is known.
        window->setWindowStates(window->windowStates() & ~Qt::WindowFullScreen);
        window->create();
        const QRect page = widget.screen()->availableGeometry();
        const QMargins frame = window->frameMargins();
        QPoint origin = page.topLeft();
        if (owned) {
            origin = OwnedWindowOrigin(main->frameGeometry(), CascadeStep(*main), ownedPlaced_++,
                                       widget.size().grownBy(frame), page);
        }
        window->setPosition(origin + QPoint(frame.left(), frame.top()));
        if (&widget == main) {
            SetPageTitle(main->windowTitle());
            AnnounceRunning();
        }
    }

    int ownedPlaced_ = 0;
    QList<QPointer<QWidget>> activated_;  // windows in the order they were last active
};

}  // namespace

void FollowWindowsOnPage() {
    new PageWindowWatch(*qApp);
}
