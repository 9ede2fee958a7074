#include "platform/QtTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>

void QtGermanTexts::LoadOnFirstContextMenu() {
    if (done_ || armed_) return;
    // An application-wide filter sees the request before the widget that
    // builds the menu from Qt's texts.
    QCoreApplication::instance()->installEventFilter(this);
    armed_ = true;
}

void QtGermanTexts::Load() {
    if (done_) return;
    done_ = true;
    if (armed_) QCoreApplication::instance()->removeEventFilter(this);
    armed_ = false;
    if (translator_.load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator_);
    }
}

bool QtGermanTexts::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) Load();
    return false;
}
