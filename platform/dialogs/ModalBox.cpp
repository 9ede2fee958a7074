// The desktop's way: the box's own event loop.

#include "platform/dialogs/ModalBox.h"

void ShowModalBox(std::unique_ptr<QDialog> box, std::function<void()> closed) {
    box->exec();
    box.reset();
    if (closed) closed();
}
