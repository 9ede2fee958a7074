// The plain message dialog behind TApplication::ShowMessageAt.

#ifndef DRAVOMAT_PLATFORM_MESSAGE_DIALOG_H_
#define DRAVOMAT_PLATFORM_MESSAGE_DIALOG_H_

#include "platform/CopyableMessageBox.h"

class TMessageDialog : public TCopyableMessageBox {
    Q_OBJECT

public:
    // x = y = -1 centres the dialog on the work area of the owner's screen.
    TMessageDialog(const QString& caption, const QString& text, QWidget* owner, int x, int y);

protected:
    // Placed here because only now does the dialog know its own size.
    void showEvent(QShowEvent* event) override;

private:
    int x_;
    int y_;
};

#endif  // DRAVOMAT_PLATFORM_MESSAGE_DIALOG_H_
