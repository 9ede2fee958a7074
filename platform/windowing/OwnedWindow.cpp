#include "platform/windowing/OwnedWindow.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Watches the owner's minimizing and the window's own minimizing and hiding;
// lives as a child of the window.
//
// Whichever way a minimize was asked for (the owner's button, the task bar,
// the window manager's command on either window), the window system reports
// only the states it results in, and window managers that keep a window with
// the windows it belongs to (openbox) minimize them together. So the rule goes
// by states alone: an owned window shown while its owner is minimized is
// hidden, and comes back when the owner is restored; one minimized while its
// owner is not is hidden too and comes back when it is chosen again, or with
// the owner's next restore.
//
// An owned window is only ever hidden and shown again, never left minimized:
// X11 maps a window that is still marked minimized as an icon, and openbox
// then minimizes the owner with it, so that the owner could never be
// restored.
class OwnerFollower final : public QObject {
public:
    OwnerFollower(QWidget& window, QWidget& owner)
        : QObject(&window), window_(window), owner_(owner) {
        owner.installEventFilter(this);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            // Pin the place it had, so the window manager does not place it
            // anew when it is shown again.
            if (event->type() == QEvent::Hide && !window_.isMinimized())
                window_.move(window_.pos());
            // Shown again by the program: what hid it is over.
            if (event->type() == QEvent::Show && !event->spontaneous()) backWithOwner_ = false;
            // Minimized by the window manager: decided once the events of the
            // same change (the owner may be minimized with it) have come in.
            // The report may also come late, for a window already hidden.
            if (event->type() == QEvent::WindowStateChange && window_.isMinimized()) {
                QMetaObject::invokeMethod(
                    this, [this] { HideIfMinimized(); }, Qt::QueuedConnection);
            }
        } else if (event->type() == QEvent::WindowStateChange) {
            FollowOwnerState();
        }
        return false;
    }

private:
    void FollowOwnerState() {
        const bool minimized = owner_.isMinimized();
        if (minimized == ownerMinimized_) return;
        ownerMinimized_ = minimized;
        if (minimized) {
            if (window_.isVisible()) HideUntilOwnerRestored();
        } else if (backWithOwner_) {
            backWithOwner_ = false;
            ClearMinimizedMark();
            PlaceClientArea();
            window_.show();
        }
    }

    void HideIfMinimized() {
        if (!window_.isMinimized()) return;
        if (window_.isVisible()) {
            HideUntilOwnerRestored();
        } else {
            // A late report of a native window that is gone: showing the
            // window with the mark would map it as an icon. Taking the mark
            // back loses the pinned place, which is given again.
            ClearMinimizedMark();
            if (backWithOwner_) PlaceClientArea();
        }
    }

    void HideUntilOwnerRestored() {
        place_ = window_.geometry().topLeft();
        window_.hide();
        // The native window goes too: a window manager may leave its
        // "minimized" mark on a window that was minimized and then hidden
        // (openbox leaves _NET_WM_STATE_HIDDEN), and would minimize it again,
        // with its owner, when it is shown. The next show makes a new one.
        if (QWindow* handle = window_.windowHandle()) handle->destroy();
        ClearMinimizedMark();
        PlaceClientArea();
        backWithOwner_ = true;
    }

    // The place is kept as the client area's, not the frame's: the native
    // window is made anew, and until the window manager has framed it the
    // frame's size is not known, so a frame position would be taken as the
    // client's and the window would come back a frame's width away.
    void PlaceClientArea() { window_.setGeometry(QRect(place_, window_.size())); }

    // Only for a hidden window. Qt on X11 maps a native window whose state
    // leaves "minimized", and makes the native window of a hidden widget anew
    // in its QWindow's state, marking it to be mapped as an icon: so the
    // native window goes first, and the QWindow is told before the widget.
    void ClearMinimizedMark() {
        if (!window_.isMinimized()) return;
        if (QWindow* handle = window_.windowHandle()) {
            handle->destroy();
            handle->setWindowStates(handle->windowStates() & ~Qt::WindowMinimized);
        }
        window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    }

    QWidget& window_;
    QWidget& owner_;
    // The owner's state as last followed.
    bool ownerMinimized_ = false;
    // Hidden by a minimize: shown again when the owner is restored, with its
    // client area's top-left corner at place_.
    bool backWithOwner_ = false;
    QPoint place_;
};

// The monitor a window lies on: the one that holds most of it, else the
// nearest one.
const QScreen* MonitorOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QScreen* best = window.screen();
    qint64 bestArea = 0;
    qint64 bestDistance = -1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect monitor = screen->geometry();
        const QRect common = monitor.intersected(frame);
        const qint64 area = common.isEmpty() ? 0 : qint64{common.width()} * common.height();
        const QPoint gap(
            std::max({0, monitor.left() - frame.right(), frame.left() - monitor.right()}),
            std::max({0, monitor.top() - frame.bottom(), frame.top() - monitor.bottom()}));
        const qint64 distance = qint64{gap.x()} * gap.x() + qint64{gap.y()} * gap.y();
        if (area > bestArea ||
            (bestArea == 0 && area == 0 && (bestDistance < 0 || distance < bestDistance))) {
            best = screen;
            bestArea = area;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

QPoint PlaceOnActiveMonitor(const QRect& frame, const QRect& ownMonitor,
                            const QRect& activeMonitor) {
    if (ownMonitor == activeMonitor) return frame.topLeft();
    QPoint place = activeMonitor.topLeft() + (frame.topLeft() - ownMonitor.topLeft());
    // QRect's right() and bottom() are the last pixels inside.
    place.setX(std::max(activeMonitor.left(),
                        std::min(place.x(), activeMonitor.right() + 1 - frame.width())));
    place.setY(std::max(activeMonitor.top(),
                        std::min(place.y(), activeMonitor.bottom() + 1 - frame.height())));
    return place;
}

void ShowInFront(QWidget& window) {
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != &window) {
        const QScreen* activeScreen = MonitorOf(*active);
        const QScreen* ownScreen = MonitorOf(window);
        if (activeScreen != nullptr && ownScreen != nullptr && activeScreen != ownScreen) {
            window.move(PlaceOnActiveMonitor(window.frameGeometry(), ownScreen->geometry(),
                                             activeScreen->geometry()));
        }
    }
    window.showNormal();
    window.raise();
    window.activateWindow();
}

void KeepWithOwner(QWidget& window) {
    QWidget* owner = window.parentWidget();
    if (owner != nullptr) new OwnerFollower(window, *owner);
}
