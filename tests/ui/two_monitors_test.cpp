// Showing the info and help windows on a desk with two monitors: each comes
// to the monitor of the program's active window.

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "TestMain.h"
#include "WindowFixture.h"

class TwoMonitorsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void followsTheActiveWindow_data();
    void followsTheActiveWindow();
};

void TwoMonitorsTest::initTestCase() {
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QVERIFY(StartWindows());
}

void TwoMonitorsTest::init() {
    Form2->hide();
    Form3->hide();
}

void TwoMonitorsTest::followsTheActiveWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("mainWindow");
    QTest::addColumn<QPoint>("before");
    QTest::addColumn<QPoint>("after");
    QTest::newRow("info: same offset on the right monitor")
        << "TForm2" << QPoint(2000, 100) << QPoint(100, 50) << QPoint(2020, 50);
    QTest::newRow("info: pulled left and up onto the right monitor")
        << "TForm2" << QPoint(2000, 100) << QPoint(1100, 900)
        << QPoint(1920 + 1280 - 699, 1024 - 437);
    QTest::newRow("help: back to the left monitor")
        << "TForm3" << QPoint(300, 200) << QPoint(2100, 40) << QPoint(180, 40);
    QTest::newRow("help: same monitor, stays")
        << "TForm3" << QPoint(300, 200) << QPoint(700, 600) << QPoint(700, 600);
}

void TwoMonitorsTest::followsTheActiveWindow() {
    QFETCH(QString, window);
    QFETCH(QPoint, mainWindow);
    QFETCH(QPoint, before);
    QFETCH(QPoint, after);
    TForm* form = window == u"TForm2" ? static_cast<TForm*>(Form2) : Form3;
    QAction* item = form == Form2 ? Form1->ProgrammInfo1 : Form1->Hilfe1;
    Form1->move(mainWindow);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(QGuiApplication::screenAt(Form1->frameGeometry().center()),
             QGuiApplication::screenAt(mainWindow + QPoint(1, 1)));
    form->move(before);
    item->trigger();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(form->pos(), after);
}

DRAVOMAT_TEST_MAIN(TwoMonitorsTest)
#include "two_monitors_test.moc"
