#include "platform/wasm/ProgramFonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QString>

#include "calc/calc.h"

namespace {

// The resource names given in program_fonts.qrc.in.
constexpr const char* kFontFiles[] = {
    ":/dravomat/fonts/tahoma.ttf",
    ":/dravomat/fonts/tahomabd.ttf",
    ":/dravomat/fonts/LiberationSans-Regular.ttf",
    ":/dravomat/fonts/LiberationSans-Bold.ttf",
    // DejaVu Sans, only for what Tahoma lacks (platform/wasm/fallback_face.py).
    ":/dravomat/fonts/DejaVuSans-fallback.ttf",
};

}  // namespace

void AddProgramFonts() {
    for (const char* file : kFontFiles) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
            throw Exception(u"Die Schrift " + QString::fromLatin1(file).toStdU16String() +
                            u" fehlt im Programm");
        }
    }
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Rounded MT Bold"),
                              QStringLiteral("Liberation Sans"));
}

void UseControlFontForMenusAndBoxes() {
    // The application's font is the controls' (TApplication's constructor
    // set it); the class fonts it gave the boxes and menus are the browser's.
    const QFont controls = QApplication::font();
    QApplication::setFont(controls, "QMessageBox");
    QApplication::setFont(controls, "QMenu");
}
