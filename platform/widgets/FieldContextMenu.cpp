#include "platform/widgets/FieldContextMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>

namespace {

QString KeyText(const QKeySequence& key) {
    return key.toString(QKeySequence::NativeText);
}

// Qt names an item's key after a tab in its text, the first binding of the
// item's standard key; that tells the items apart in any language.
QString WorkingKey(const QString& shownKey) {
    if (shownKey.isEmpty()) return {};
    if (shownKey == KeyText(QKeySequence(QKeySequence::Cut))) {
        return KeyText(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    }
    if (shownKey == KeyText(QKeySequence(QKeySequence::Copy))) {
        return KeyText(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    }
    if (shownKey == KeyText(QKeySequence(QKeySequence::Paste))) {
        return KeyText(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    }
    return {};
}

}  // namespace

void NameWorkingKeys(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        const QString text = action->text();
        const qsizetype tab = text.indexOf(u'\t');
        if (tab < 0) continue;
        const QString key = WorkingKey(text.mid(tab + 1));
        action->setText(key.isEmpty() ? text.left(tab) : text.left(tab + 1) + key);
    }
}
