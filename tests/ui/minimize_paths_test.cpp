// The info and help windows through every way a window manager minimizes the
// program: its reports are given to Qt as its X11 platform gives them, one
// window's new state at a time, in the orders window managers send them.
//
// The main window's minimize button, the task bar's button (whichever window
// is active) and a window manager's minimize command on an owned window all
// end in the same reports when the window manager minimizes a window together
// with the windows it belongs to (openbox): the owned windows are hidden with
// the main window, the main window stays minimized, and all come back where
// they were when it is restored.

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "TestMain.h"
#include "WindowFixture.h"

namespace {

bool BecomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

TForm* Window(char name) {
    switch (name) {
        case 'm':
            return Form1;
        case 'i':
            return Form2;
        default:
            return Form3;
    }
}

// The window manager reports a window's new state.
void Report(QWidget* window, Qt::WindowStates state) {
    QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle(), state);
}

// Each character of `reports` a report of the window it names (m, i, h) as
// minimized; a '.' lets the program handle everything reported so far first.
void ReportMinimized(const QString& reports) {
    for (const QChar name : reports) {
        if (name == u'.') {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        } else {
            Report(Window(char(name.unicode())), Qt::WindowMinimized);
        }
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

bool Shown(QWidget* window) {
    return window->isVisible() && !window->isMinimized();
}

}  // namespace

class MinimizePathsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(StartWindows()); }
    void init();

    void ownedWindowsComeBackWithTheMainWindow_data();
    void ownedWindowsComeBackWithTheMainWindow();
    void ownedWindowMinimizedAloneComesBackWhenChosen();
    void closedWindowStaysClosedAfterRestore();
};

void MinimizePathsTest::init() {
    Form2->hide();
    Form3->hide();
    Form1->showNormal();
    Form1->activateWindow();
    QVERIFY(BecomesActive(Form1));
}

void MinimizePathsTest::ownedWindowsComeBackWithTheMainWindow_data() {
    QTest::addColumn<char>("active");
    QTest::addColumn<QString>("reports");
    // openbox reports the main window first, then the windows it owns.
    QTest::newRow("main window's button") << 'm' << "mih";
    QTest::newRow("task bar, Hilfe active") << 'h' << "mih";
    QTest::newRow("task bar, Programm Info active") << 'i' << "mih";
    QTest::newRow("owned windows reported first") << 'h' << "ihm";
    QTest::newRow("only the main window reported") << 'h' << "m";
    // The owned windows' reports arrive after they were hidden with the main
    // window.
    QTest::newRow("owned windows reported late") << 'h' << "m.ih";
    QTest::newRow("Hilfe's report first, in a change of its own") << 'h' << "h.mi";
}

void MinimizePathsTest::ownedWindowsComeBackWithTheMainWindow() {
    QFETCH(char, active);
    QFETCH(QString, reports);
    Form1->ProgrammInfo1->trigger();
    QVERIFY(BecomesActive(Form2));
    Form2->move(Form2->pos() + QPoint(11, 13));
    const QPoint infoPlace = Form2->pos();
    const QRect infoClient = Form2->geometry();
    Form1->Hilfe1->trigger();
    QVERIFY(BecomesActive(Form3));
    Form3->move(Form3->pos() + QPoint(17, 19));
    const QPoint helpPlace = Form3->pos();
    const QRect helpClient = Form3->geometry();
    Window(active)->activateWindow();
    QVERIFY(BecomesActive(Window(active)));

    ReportMinimized(reports);
    QTRY_VERIFY(!Form2->isVisible() && !Form3->isVisible());
    // Nothing restores the main window behind the user's back.
    QVERIFY(Form1->isMinimized());

    Report(Form1, Qt::WindowNoState);
    QTRY_VERIFY(Shown(Form2) && Shown(Form3));
    QVERIFY(Shown(Form1));
    // The frame and the client area where they were: neither is off by the
    // other's offset.
    QCOMPARE(Form2->pos(), infoPlace);
    QCOMPARE(Form3->pos(), helpPlace);
    QCOMPARE(Form2->geometry(), infoClient);
    QCOMPARE(Form3->geometry(), helpClient);
    // Chosen from the menu, each comes to the front.
    Form1->ProgrammInfo1->trigger();
    QVERIFY(BecomesActive(Form2));
    Form1->Hilfe1->trigger();
    QVERIFY(BecomesActive(Form3));
}

// A window manager that minimizes an owned window alone: it is hidden, the
// main window and the other owned window stay, and choosing it brings it back.
void MinimizePathsTest::ownedWindowMinimizedAloneComesBackWhenChosen() {
    Form1->ProgrammInfo1->trigger();
    QVERIFY(BecomesActive(Form2));
    Form1->Hilfe1->trigger();
    QVERIFY(BecomesActive(Form3));
    const QPoint helpPlace = Form3->pos();

    ReportMinimized("h");
    QTRY_VERIFY(!Form3->isVisible());
    QVERIFY(Shown(Form1));
    QVERIFY(Shown(Form2));

    Form1->Hilfe1->trigger();
    QVERIFY(BecomesActive(Form3));
    QVERIFY(Shown(Form3));
    QCOMPARE(Form3->pos(), helpPlace);

    // Minimized alone and not chosen again, it comes back with the main
    // window's next restore.
    ReportMinimized("h");
    QTRY_VERIFY(!Form3->isVisible());
    ReportMinimized("m");
    QTRY_VERIFY(!Form2->isVisible());
    Report(Form1, Qt::WindowNoState);
    QTRY_VERIFY(Shown(Form2) && Shown(Form3));
}

// A window the user closed before the minimize stays closed after the restore.
void MinimizePathsTest::closedWindowStaysClosedAfterRestore() {
    Form1->Hilfe1->trigger();
    QVERIFY(BecomesActive(Form3));
    ReportMinimized("h");
    QTRY_VERIFY(!Form3->isVisible());
    Form1->Hilfe1->trigger();
    QVERIFY(BecomesActive(Form3));
    QVERIFY(Form3->close());
    Form1->ProgrammInfo1->trigger();
    QVERIFY(BecomesActive(Form2));

    ReportMinimized("mi");
    QTRY_VERIFY(!Form2->isVisible());
    Report(Form1, Qt::WindowNoState);
    QTRY_VERIFY(Shown(Form2));
    QVERIFY(!Form3->isVisible());
}

DRAVOMAT_TEST_MAIN(MinimizePathsTest)
#include "minimize_paths_test.moc"
