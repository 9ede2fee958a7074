#include "platform/FieldContextMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>

namespace {

// The object names Qt gives the items of a line edit's standard menu.
QKeySequence WorkingKey(const QString& item) {
    if (item == u"edit-cut") return QKeySequence(Qt::SHIFT | Qt::Key_Delete);
    if (item == u"edit-copy") return QKeySequence(Qt::CTRL | Qt::Key_Insert);
    if (item == u"edit-paste") return QKeySequence(Qt::SHIFT | Qt::Key_Insert);
    return {};
}

}  // namespace

void NameWorkingKeys(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        // Qt puts the key after a tab in the item's text.
        QString text = action->text().section(u'\t', 0, 0);
        const QKeySequence key = WorkingKey(action->objectName());
        if (!key.isEmpty()) text += u'\t' + key.toString(QKeySequence::NativeText);
        action->setText(text);
    }
}
