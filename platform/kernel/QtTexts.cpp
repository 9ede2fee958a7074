#include "platform/kernel/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

void QtGermanTexts::Load() {
    if (done_) return;
    done_ = true;
    // Without the translations installed Qt keeps its English texts.
    if (translator_.load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator_);
    }
}
