/*
 * Keeps an owned window with its owner and brings windows up on the monitor the user is working
 * on. KeepWithOwner attaches a follower, a child of the window, that hides the window when the
 * owner is minimized and shows it again when the owner is restored. The follower also pins the
 * window's position whenever it is hidden. ShowInFront takes a window lying on a different monitor
 * from the active window and moves it to the same relative place on the active window's monitor.
 * It then shows, raises and activates it.
 */
#include "platform/OwnedWindow.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Watches the owner's minimizing and the window's hiding; lives as a child of
// the window.
class OwnerFollower final : public QObject {
public:
    OwnerFollower(QWidget& window, QWidget& owner) : QObject(&window), window_(window) {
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
        } else if (event->type() == QEvent::WindowStateChange) {
            // Only the owner and the window are watched, so any other object reaching this point
            // is the owner.
            FollowOwnerState(*static_cast<QWidget*>(watched));
        }
        return false;
    }

private:
    void FollowOwnerState(const QWidget& owner) {
        if (owner.isMinimized()) {
            if (window_.isVisible()) {
                // The flag means that a window hidden some other way is not shown again when the
                // owner is restored.
                hiddenWithOwner_ = true;
                window_.hide();
            }
        } else if (hiddenWithOwner_) {
            hiddenWithOwner_ = false;
            window_.show();
        }
    }

    QWidget& window_;
    bool hiddenWithOwner_ = false;
};

// The monitor a window lies on: the one that holds most of it, else the
// nearest one.
const QScreen* MonitorOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    // The first listed screen always replaces this, so the window's own screen is kept only when
    // the list is empty.
    const QScreen* best = window.screen();
    qint64 bestArea = 0;
    // -1 means no distance has been recorded yet.
    qint64 bestDistance = -1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect monitor = screen->geometry();
        const QRect common = monitor.intersected(frame);
        const qint64 area = common.isEmpty() ? 0 : qint64{common.width()} * common.height();
        // The gap is zero along an axis where the rectangles overlap, since right() and bottom()
        // are the last pixels inside.
        const QPoint gap(
            std::max({0, monitor.left() - frame.right(), frame.left() - monitor.right()}),
            std::max({0, monitor.top() - frame.bottom(), frame.top() - monitor.bottom()}));
        const qint64 distance = qint64{gap.x()} * gap.x() + qint64{gap.y()} * gap.y();
        // Overlap wins over distance; only while no monitor overlaps does the nearest one win.
        // Example: a frame 100 pixels from one monitor and 300 from another, touching neither,
        // picks the first.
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
    // The offset from the monitor's corner is kept, then clamped so the frame fits. Example: a
    // 400-wide frame at x 1900 on a monitor at 0 moves to one at 1920, 1920 wide, giving 3820,
    // clamped to 3839 + 1 − 400 = 3440.
    QPoint place = activeMonitor.topLeft() + (frame.topLeft() - ownMonitor.topLeft());
    // QRect's right() and bottom() are the last pixels inside.
    place.setX(std::max(activeMonitor.left(),
                        std::min(place.x(), activeMonitor.right() + 1 - frame.width())));
    // Because max is taken last, a frame larger than the monitor lands on the monitor's left and
    // top edge.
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
    // showNormal also restores a window that is minimized or maximized.
    window.showNormal();
    window.raise();
    window.activateWindow();
}

void KeepWithOwner(QWidget& window) {
    QWidget* owner = window.parentWidget();
    // The follower is deleted with the window. Calling this twice attaches two followers.
    if (owner != nullptr) new OwnerFollower(window, *owner);
}
