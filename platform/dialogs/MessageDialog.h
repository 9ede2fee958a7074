// The plain message dialog behind TApplication::ShowMessageAt.

#ifndef DRAVOMAT_PLATFORM_MESSAGE_DIALOG_H_
#define DRAVOMAT_PLATFORM_MESSAGE_DIALOG_H_

#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/dialogs/CopyableMessageBox.h"

// Where the dialog's frame goes: x = -1 centres it horizontally on the work
// area, y = -1 vertically; any other value is the screen coordinate itself.
// Both halvings truncate towards zero, so a dialog larger than the work area
// sticks out by the same amount on each side, rounded towards the work
// area's origin.
QPoint DialogOrigin(const QRect& workArea, const QSize& dialogSize, int x, int y);

class TMessageDialog : public TCopyableMessageBox {
    Q_OBJECT

public:
    // x = y = -1 centres the dialog on the work area of the owner's screen.
    TMessageDialog(const QString& caption, const QString& text, QWidget* owner, int x, int y);

protected:
    // Placed here because only now does the dialog know its own size.
    void showEvent(QShowEvent* event) override;
    // Placed again when the window manager reports the frame it put around
    // the dialog (on X11 after mapping, as _NET_FRAME_EXTENTS): the frame is
    // what is centred.
    bool event(QEvent* event) override;

private:
    void Place();
    QMargins FrameMargins() const;
    QSize FrameSize() const;

    int x_;
    int y_;
    QSize placedFrame_;  // the outer size the dialog was last placed for
};

#endif  // DRAVOMAT_PLATFORM_MESSAGE_DIALOG_H_
