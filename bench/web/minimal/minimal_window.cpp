// A main window with a menu bar and the main window's fixed size, nothing
// else: what any Qt Widgets page pays to show its first window.
//
// Built twice (CMakeLists.txt): as it is, and as minimal_window_faces, which
// registers at start the three faces that Qt for WebAssembly itself embeds
// and registers when it is built without our patches (DejaVu Sans Mono,
// Bitstream Vera Sans, DejaVu Sans; Vera is its default font). Our Qt leaves
// them out, so the plain window draws its menu's text in no face at all.

#include <QApplication>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
#ifdef MINIMAL_WITH_QT_FACES
    for (const char* face :
         {":/fonts/DejaVuSansMono.ttf", ":/fonts/Vera.ttf", ":/fonts/DejaVuSans.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(face));
#endif
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.menuBar()->addMenu(QStringLiteral("Datei"))->addAction(QStringLiteral("Beenden"));
    window.setFixedSize(581, 223);
    window.show();
    return application.exec();
}
