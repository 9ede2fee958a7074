#include "platform/QtTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>

void QtGermanTexts::LoadOnFirstContextMenu() {
    if (done_) return;
    // An application-wide filter sees the request before the widget that
    // builds the menu from Qt's texts. (Installing it again only moves it.)
    QCoreApplication::instance()->installEventFilter(this);
}

void QtGermanTexts::Load() {
    if (done_) return;
    done_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    if (translator_.load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator_);
    }
}

bool QtGermanTexts::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) Load();
    return false;
}
