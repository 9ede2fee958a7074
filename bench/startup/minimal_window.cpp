// The yardstick for Dravomat's start-up: the least a Qt Widgets program does
// to put one window of the main window's size on the screen.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(581, 223);
    window.show();
    return application.exec();
}
