// Showing the info and help windows on a desk with two monitors: each comes
// to the monitor of the program's active window.

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "TestMain.h"
#include "WindowFixture.h"

// Each row moves the main window onto one monitor, leaves the info or help window on the other or
// the same one, shows it from its menu item and checks where it lands. The expected numbers take
// the left monitor at x = 0 and the right one at x = 1920, 1280 x 1024 pixels.
class TwoMonitorsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void followsTheActiveWindow_data();
    void followsTheActiveWindow();
};

void TwoMonitorsTest::initTestCase() {
    // The rows' numbers only hold on this two-monitor desk, so the whole test stops here on any
    // other.
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QVERIFY(StartWindows());
}

void TwoMonitorsTest::init() {
    // Both windows are closed before each row, so the menu item shows them anew instead of only
    // raising an open window.
    Form2->hide();
    Form3->hide();
}

void TwoMonitorsTest::followsTheActiveWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("mainWindow");
    QTest::addColumn<QPoint>("before");
    // Where the window's top-left corner ends up; for a window pulled back
    // onto the monitor, where its frame's bottom-right corner does.
    QTest::addColumn<QPoint>("after");
    QTest::addColumn<bool>("pulled");
    QTest::newRow("info: same offset on the right monitor")
        << "TForm2" << QPoint(2000, 100) << QPoint(100, 50) << QPoint(2020, 50) << false;
    QTest::newRow("info: pulled left and up onto the right monitor")
        << "TForm2" << QPoint(2000, 100) << QPoint(1100, 900) << QPoint(1920 + 1280 - 1, 1024 - 1)
        << true;
    QTest::newRow("help: back to the left monitor")
        << "TForm3" << QPoint(300, 200) << QPoint(2100, 40) << QPoint(180, 40) << false;
    QTest::newRow("help: same monitor, stays")
        << "TForm3" << QPoint(300, 200) << QPoint(700, 600) << QPoint(700, 600) << false;
}

void TwoMonitorsTest::followsTheActiveWindow() {
    QFETCH(QString, window);
    QFETCH(QPoint, mainWindow);
    QFETCH(QPoint, before);
    QFETCH(QPoint, after);
    QFETCH(bool, pulled);
    // Any name other than "TForm2" picks the help window.
    TForm* form = window == u"TForm2" ? static_cast<TForm*>(Form2) : Form3;
    QAction* item = form == Form2 ? Form1->ProgrammInfo1 : Form1->Hilfe1;
    Form1->move(mainWindow);
    Form1->activateWindow();
    // Placement follows the active window, so the row waits until the main window is active before
    // showing the other.
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }));
    QCOMPARE(QGuiApplication::screenAt(Form1->frameGeometry().center()),
             QGuiApplication::screenAt(mainWindow + QPoint(1, 1)));
    // The window is hidden, so this only sets the place it is shown from.
    form->move(before);
    item->trigger();
    QVERIFY(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
    if (pulled) {
        // The frame's size is not in the data, so only the corner held at the monitor's edges is
        // known.
        QCOMPARE(form->frameGeometry().bottomRight(), after);
    } else {
        QCOMPARE(form->pos(), after);
    }
}

DRAVOMAT_TEST_MAIN(TwoMonitorsTest)
#include "two_monitors_test.moc"
