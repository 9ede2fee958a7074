// For scale beside Dravomat's start-up: a main window with a menu bar, one
// label and one edit field in Qt's stock settings, the least a form with text
// and a menu costs.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Plain form"));
    window.setFont(QFont(QStringLiteral("Tahoma"), 8));
    window.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("Hilfe"));
    auto* client = new QWidget;
    window.setCentralWidget(client);
    auto* label = new QLabel(QStringLiteral("Gefahrene Kilometer"), client);
    label->move(16, 24);
    auto* edit = new QLineEdit(QStringLiteral("0"), client);
    edit->move(16, 42);
    window.resize(581, 223);
    window.show();
    return application.exec();
}
