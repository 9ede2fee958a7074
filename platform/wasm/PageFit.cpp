/*
 * Tells the page the largest frame of the windows shown on it and, when the primary screen's
 * available area changes, redraws every shown window and moves any that no longer lies whole on
 * that area. An application-wide event filter restarts a zero-interval single-shot timer at each
 * top-level window's show or hide, so several in one turn yield one report. Only the primary
 * screen present at construction is followed.
 */
#include "platform/wasm/PageFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/kernel/Guard.h"
#include "platform/wasm/Page.h"
#include "platform/wasm/PagePlacement.h"

namespace {

class PageFit final : public QObject {
public:
    explicit PageFit(QApplication& application) : QObject(&application) {
        application.installEventFilter(this);
        // Once per turn of the event loop, after the windows shown or hidden
        // in it have their frames.
        report_.setSingleShot(true);
        report_.setInterval(0);
        connect(&report_, &QTimer::timeout, this,
                [this] { GuardedCall(this, [] { ReportLargestFrame(); }); });
        if (QScreen* screen = QGuiApplication::primaryScreen()) Follow(*screen);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool shownOrHidden = event->type() == QEvent::Show || event->type() == QEvent::Hide;
        if (shownOrHidden && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            report_.start();
        }
        // The filter only watches; every event goes on unchanged.
        return false;
    }

private:
    void Follow(QScreen& screen) {
        connect(&screen, &QScreen::availableGeometryChanged, this, [this](const QRect& page) {
            GuardedCall(this, [page] { KeepWindowsOnPage(page); });
        });
    }

    // Popups, tooltips and windows without a native window are left out of both the report and the
    // moving.
    static bool OnPage(const QWidget& widget) {
        return widget.isVisible() && widget.windowHandle() != nullptr &&
               (widget.windowFlags() & Qt::WindowType_Mask) != Qt::Popup &&
               (widget.windowFlags() & Qt::WindowType_Mask) != Qt::ToolTip;
    }

    static void ReportLargestFrame() {
        QSize largest;
        for (const QWidget* widget : QApplication::topLevelWidgets()) {
            if (OnPage(*widget)) largest = largest.expandedTo(widget->frameGeometry().size());
        }
        // A default QSize is invalid and counts as empty, so nothing is announced when no window
        // is on the page.
        if (!largest.isEmpty()) AnnounceLargestFrame(largest);
    }

    static void KeepWindowsOnPage(const QRect& page) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!OnPage(*widget)) continue;
            // Drawn whole again: what the browser showed of the window
            // before the page changed its size is no longer its picture.
            widget->update();
            const QRect frame = widget->frameGeometry();
            const QPoint kept = OriginKeptOnPage(frame, page);
            // A window already whole on the page stays where it is.
            if (kept == frame.topLeft()) continue;
            QWindow* window = widget->windowHandle();
            const QMargins margins = window->frameMargins();
            // setPosition places the client area, so the margins are added back: kept (0,0) with
            // left 4 and top 30 puts the window at (4,30).
            window->setPosition(kept + QPoint(margins.left(), margins.top()));
        }
    }

    QTimer report_;
};

}  // namespace

void FitPageToWindows() {
    // The application becomes its parent, so it lives as long as the application.
    new PageFit(*qApp);
}
