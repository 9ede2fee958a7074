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
            if (event->type() == QEvent::Hide && !window_.isMinimized()) window_.move(window_.pos());
        } else if (event->type() == QEvent::WindowStateChange) {
            FollowOwnerState(*static_cast<QWidget*>(watched));
        }
        return false;
    }

private:
    void FollowOwnerState(const QWidget& owner) {
        if (owner.isMinimized()) {
            if (window_.isVisible()) {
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

// The monitor a window lies on: the one under its centre, else the one Qt
// has it on.
const QScreen* MonitorOf(const QWidget& window) {
    if (const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center())) {
        return screen;
    }
    return window.screen();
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
