/*
 * Lets a fixed-size window follow a Wayland maximize for one frame. FollowCompositorMaximize finds
 * or creates the window's single follower child by object name and calls Follow, which frees the
 * window's size and marks the take-back as due. The event filter waits for a paint at a size other
 * than the fixed one and then queues TakeBack, which clears the maximized state. The resize back
 * to the fixed size restores the layout's fixed-size constraint.
 */
#include "platform/linux/CompositorMaximize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include "platform/kernel/Guard.h"

namespace {

constexpr char kFollowerName[] = "compositorSizeFollower";

// Lives as a child of the window from its first maximize on.
class CompositorSizeFollower final : public QObject {
public:
    explicit CompositorSizeFollower(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QString::fromLatin1(kFollowerName));
        window.installEventFilter(this);
    }

    void Follow() {
        takeBackAfterFrame_ = true;
        // A second maximize while the size is still free only re-arms the take-back; fixedSize_
        // keeps the size saved before the first one.
        if (compositorSized_) return;
        compositorSized_ = true;
        fixedSize_ = window_.size();
        window_.layout()->setSizeConstraint(QLayout::SetNoConstraint);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        // A paint at the fixed size still belongs to a frame before the compositor's size, so it
        // does not start the take-back.
        if (event->type() == QEvent::Paint && takeBackAfterFrame_ && window_.size() != fixedSize_) {
            takeBackAfterFrame_ = false;
            // Queued, so that it follows the frame this paint belongs to.
            QMetaObject::invokeMethod(
                this, [this] { GuardedCall(&window_, [this] { TakeBack(); }); },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::Resize && compositorSized_ && !takeBackAfterFrame_ &&
                   static_cast<QResizeEvent*>(event)->size() == fixedSize_) {
            // Only once the take-back has been queued does a resize to the saved size end the free
            // state.
            compositorSized_ = false;
            window_.layout()->setSizeConstraint(QLayout::SetFixedSize);
            window_.layout()->activate();
        }
        return false;
    }

private:
    void TakeBack() {
        QWindow* window = window_.windowHandle();
        window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
    }

    QWidget& window_;
    bool compositorSized_ = false;
    bool takeBackAfterFrame_ = false;
    QSize fixedSize_;
};

}  // namespace

bool FollowCompositorMaximize(QWidget& window) {
    if (QGuiApplication::platformName() != u"wayland") return false;
    auto* follower = static_cast<CompositorSizeFollower*>(
        window.findChild<QObject*>(QString::fromLatin1(kFollowerName), Qt::FindDirectChildrenOnly));
    if (follower == nullptr) follower = new CompositorSizeFollower(window);
    follower->Follow();
    return true;
}
