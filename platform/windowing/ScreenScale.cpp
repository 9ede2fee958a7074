#include "platform/windowing/ScreenScale.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/kernel/Guard.h"

namespace {

// Lives as a child of the window.
class ScreenScaleFollower final : public QObject {
public:
    explicit ScreenScaleFollower(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The native window exists from the first show on.
        if (watched == &window_ && event->type() == QEvent::Show) Watch();
        return false;
    }

private:
    void Watch() {
        QWindow* handle = window_.windowHandle();
        if (handle == nullptr || handle == watched_) return;
        watched_ = handle;
        connect(handle, &QWindow::screenChanged, this, [this] { ScreenChanged(); });
    }

    void ScreenChanged() {
        // Qt announces the new screen before it reads the window's pixel size
        // again in the new scale: the size now is the one the window keeps.
        const QSize kept = window_.size();
        QMetaObject::invokeMethod(
            this, [this, kept] { GuardedCall(this, [this, kept] { Restore(kept); }); },
            Qt::QueuedConnection);
    }

    void Restore(const QSize& kept) {
        if (window_.size() == kept || !window_.isVisible() ||
            window_.windowState() != Qt::WindowNoState) {
            return;
        }
        const QRect now = window_.geometry();
        QRect wanted(now.topLeft(), kept);
        // The window system gives a window the monitor that holds its middle.
        // Grown or shrunk from its top-left corner, the window could bring its
        // middle back onto the monitor it came from and so go back and forth
        // between the two; then it keeps its middle instead.
        QScreen* screen = window_.screen();
        if (screen != nullptr && QGuiApplication::screenAt(wanted.center()) != screen) {
            wanted.moveCenter(now.center());
        }
        window_.setGeometry(wanted);
    }

    QWidget& window_;
    QPointer<QWindow> watched_;
};

}  // namespace

void FollowScreenScale(QWidget& window) {
    new ScreenScaleFollower(window);
}
