#include "platform/kernel/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

void QtGermanTexts::Load() {
    if (done_) return;
    done_ = true;
    // Where this Qt keeps its translations; the browser program, which has
    // no such folder, carries them as resources. Without either Qt keeps its
    // English texts.
    const QString name = QStringLiteral("qtbase_de");
    if (translator_.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator_.load(name, QStringLiteral(":/dravomat/translations"))) {
        QCoreApplication::installTranslator(&translator_);
    }
}
