// Whether a display is named before Qt is asked to open one (X11 and Wayland).

#include <QTest>

#include "platform/linux/Display.h"

// Checks LacksDisplay against a table of cases. Each row gives a chosen platform, an X11 display
// name and a Wayland display name as byte arrays, plus the expected answer. The three inputs go to
// LacksDisplay as one braced initializer. Only a named display or the offscreen platform counts as
// having one.
class DisplayCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lacksDisplay_data();
    void lacksDisplay();
};

void DisplayCheckTest::lacksDisplay_data() {
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<bool>("lacks");
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << true;
    QTest::newRow("X11") << QByteArray() << QByteArray(":0") << QByteArray() << false;
    QTest::newRow("Wayland") << QByteArray() << QByteArray() << QByteArray("wayland-0") << false;
    QTest::newRow("xcb chosen, none") << QByteArray("xcb") << QByteArray() << QByteArray() << true;
    // A semicolon list with neither display named still lacks one, just as xcb alone does in the
    // row above.
    QTest::newRow("fall-back list")
        << QByteArray("wayland;xcb") << QByteArray() << QByteArray() << true;
    QTest::newRow("offscreen") << QByteArray("offscreen") << QByteArray() << QByteArray() << false;
}

void DisplayCheckTest::lacksDisplay() {
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(bool, lacks);
    QCOMPARE(LacksDisplay({platform, display, wayland}), lacks);
}

// No QApplication is built, so LacksDisplay runs without Qt opening any display.
QTEST_APPLESS_MAIN(DisplayCheckTest)
#include "display_check_test.moc"
