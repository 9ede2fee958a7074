#include "platform/windowing/StartShow.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <QWindow>

#include "platform/System.h"

namespace {

constexpr char kKeeperName[] = "startedMaximizeKeeper";

// A child of the window while it keeps the maximized state it was started in.
class StartedMaximizeKeeper final : public QObject {
public:
    explicit StartedMaximizeKeeper(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QString::fromLatin1(kKeeperName));
        // Maximized, the window takes the work area's size from the window
        // system: the layout no longer fixes it, and the frame is a sizing
        // one, which a maximized window does not show (Wine tells the X11
        // window manager that a window without it keeps its size).
        if (QLayout* layout = window.layout()) layout->setSizeConstraint(QLayout::SetMinimumSize);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
            !window_.isMaximized() && !window_.isMinimized()) {
            Restored();
        }
        return false;
    }

private:
    void Restored() {
        window_.removeEventFilter(this);
        setObjectName(QString());
        // The fixed frame again, without hiding the window as
        // QWidget::setWindowFlags would.
        const Qt::WindowFlags flags = window_.windowFlags() | Qt::MSWindowsFixedSizeDialogHint;
        window_.overrideWindowFlags(flags);
        if (QWindow* handle = window_.windowHandle()) handle->setFlags(flags);
        if (QLayout* layout = window_.layout()) {
            layout->setSizeConstraint(QLayout::SetFixedSize);
            layout->activate();
        }
        deleteLater();
    }

    QWidget& window_;
};

}  // namespace

void ShowAsStarted(QWidget& window) {
    switch (StartedShowCommand()) {
        case StartShowCommand::Maximized:
            new StartedMaximizeKeeper(window);
            window.showMaximized();
            break;
        case StartShowCommand::MinimizedInactive:
            // Qt shows a window that is minimized before its first show
            // without activating it (on Windows SW_SHOWMINNOACTIVE).
            window.showMinimized();
            break;
        case StartShowCommand::AsDeclared:
            window.show();
            break;
    }
}

bool KeepsStartedMaximize(const QWidget& window) {
    return window.findChild<QObject*>(QString::fromLatin1(kKeeperName),
                                      Qt::FindDirectChildrenOnly) != nullptr;
}
