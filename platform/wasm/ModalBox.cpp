// The browser's way: the box opened, its end heard.

#include "platform/dialogs/ModalBox.h"

#include <QCoreApplication>
#include <QMetaObject>

void ShowModalBox(std::unique_ptr<QDialog> box, std::function<void()> closed) {
    QDialog* open = box.release();
    QObject::connect(open, &QDialog::finished, open, [open, closed] {
        // Deleted once its own signal is done, and only then what follows the
        // box, as on the desktop. Errors in it go to the application
        // object's net (TApplication::notify).
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [open, closed] {
                delete open;
                if (closed) closed();
            },
            Qt::QueuedConnection);
    });
    open->open();
}
