// A main window with a menu bar and the main window's fixed size, nothing
// else: what any Qt Widgets page pays to show its first window.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.menuBar()->addMenu(QStringLiteral("Datei"))->addAction(QStringLiteral("Beenden"));
    window.setFixedSize(581, 223);
    window.show();
    return application.exec();
}
