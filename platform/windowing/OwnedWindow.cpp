#include "platform/windowing/OwnedWindow.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// The program's window that was activated last, of the owners and owned
// windows watched here: when a window manager minimizes a window together
// with the windows it belongs to, this tells which one was asked.
const QObject* lastActivated = nullptr;

// Watches the owner's minimizing and the window's own minimizing and hiding;
// lives as a child of the window.
//
// An owned window is only ever hidden and shown again, never left minimized:
// X11 maps a window that is still marked minimized as an icon, and window
// managers that keep a window with the windows it belongs to (openbox) then
// minimize the owner with it, so that the owner could never be restored.
class OwnerFollower final : public QObject {
public:
    OwnerFollower(QWidget& window, QWidget& owner)
        : QObject(&window), window_(window), owner_(owner) {
        owner.installEventFilter(this);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) lastActivated = watched;
        if (watched == &window_) {
            // Pin the place it had, so the window manager does not place it
            // anew when it is shown again.
            if (event->type() == QEvent::Hide && !window_.isMinimized())
                window_.move(window_.pos());
            // Minimized by the window manager: decided once the events of the
            // same change (the owner may be minimized with it) have come in.
            if (event->type() == QEvent::WindowStateChange && window_.isMinimized()) {
                QMetaObject::invokeMethod(
                    this, [this] { HideIfMinimized(); }, Qt::QueuedConnection);
            }
        } else if (event->type() == QEvent::WindowStateChange) {
            FollowOwnerState(event->spontaneous());
        }
        return false;
    }

private:
    // `byWindowSystem`: the window manager changed the owner's state, not
    // the program.
    void FollowOwnerState(bool byWindowSystem) {
        if (owner_.isMinimized()) {
            if (!window_.isVisible()) return;
            if (byWindowSystem && lastActivated == &window_) {
                // Asked of this window (its minimize button; it was active):
                // the window manager took the owner along. The owner stays
                // usable; this window comes back when the program shows it.
                HideInNormalState();
                QMetaObject::invokeMethod(
                    this, [this] { RestoreOwner(); }, Qt::QueuedConnection);
            } else {
                hiddenWithOwner_ = true;
                HideInNormalState();
            }
        } else if (hiddenWithOwner_) {
            hiddenWithOwner_ = false;
            window_.show();
        }
    }

    // The window was minimized on its own (its owner is not): it is hidden
    // and comes back when the program shows it again. Minimized together with
    // its owner, it follows the owner.
    void HideIfMinimized() {
        if (!window_.isVisible() || !window_.isMinimized()) return;
        if (owner_.isMinimized()) {
            FollowOwnerState(true);
        } else {
            HideInNormalState();
        }
    }

    void RestoreOwner() {
        if (!owner_.isMinimized()) return;
        owner_.showNormal();
        owner_.activateWindow();
    }

    void HideInNormalState() {
        const QPoint place = window_.pos();
        window_.hide();
        // The native window goes too: a window manager may leave its
        // "minimized" mark on a window that was minimized and then hidden
        // (openbox leaves _NET_WM_STATE_HIDDEN), and would minimize it again,
        // with its owner, when it is shown. The next show makes a new one.
        if (QWindow* handle = window_.windowHandle()) handle->destroy();
        window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
        window_.move(place);
    }

    QWidget& window_;
    QWidget& owner_;
    bool hiddenWithOwner_ = false;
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
