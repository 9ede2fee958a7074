// The pure rules behind the info and help windows: where a window goes when it
// is shown from another monitor, how a picture is stretched, and the average
// character width that sets the tab stops.

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <QWidget>
#include <cmath>

#include "TestMain.h"
#include "platform/painting/AverageCharWidth.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Image.h"
#include "platform/windowing/OwnedWindow.h"

// Tests the rules as plain functions of rectangles, sizes and fonts; only the field test shows a
// window.
class WindowRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placeOnActiveMonitor_data();
    void placeOnActiveMonitor();
    void proportionalSize_data();
    void proportionalSize();
    void averageCharWidthOfArialMetrics_data();
    void averageCharWidthOfArialMetrics();
    void editHeightFollowsItsFont_data();
    void editHeightFollowsItsFont();
};

// PlaceOnActiveMonitor keeps the frame's offset from its own monitor's top-left on the active
// monitor, then pulls it back left and up until it ends at that monitor's right and bottom edges,
// but never past its top-left corner.
void WindowRulesTest::placeOnActiveMonitor_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("own");
    QTest::addColumn<QRect>("active");
    QTest::addColumn<QPoint>("expected");

    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    QTest::newRow("same monitor: stays, even half off it")
        << QRect(1800, 1000, 699, 437) << left << left << QPoint(1800, 1000);
    QTest::newRow("same offset on the other monitor")
        << QRect(100, 50, 699, 437) << left << right << QPoint(2020, 50);
    QTest::newRow("back again") << QRect(2020, 50, 699, 437) << right << left << QPoint(100, 50);
    // 900 + 1920 = 2820 would end at 3519, past the edge at 3200, so x becomes 3200 - 699 = 2501.
    QTest::newRow("pulled left to the right edge")
        << QRect(900, 50, 699, 437) << left << right << QPoint(1920 + 1280 - 699, 50);
    QTest::newRow("pulled up to the bottom edge")
        << QRect(100, 800, 699, 437) << left << right << QPoint(2020, 1024 - 437);
    QTest::newRow("pulled left and up")
        << QRect(1500, 900, 341, 386) << left << right << QPoint(3200 - 341, 1024 - 386);
    // 1920 + 581 + 699 = 3200 ends exactly on the edge, which counts as on the monitor, so nothing
    // is pulled.
    QTest::newRow("right edge exactly on the monitor's edge")
        << QRect(581, 0, 699, 437) << left << right << QPoint(1920 + 581, 0);
    // Offsets carry over to negative coordinates too: -1280 + 10 = -1270 and -200 + 20 = -180.
    QTest::newRow("monitor left of and above the first")
        << QRect(10, 20, 341, 386) << left << QRect(-1280, -200, 1280, 1024) << QPoint(-1270, -180);
    // The 699 x 437 frame does not fit 640 x 400 at all, so it goes to the monitor's top-left,
    // where its caption stays reachable.
    QTest::newRow("larger than the monitor: caption stays on it")
        << QRect(40, 30, 699, 437) << left << QRect(1920, 0, 640, 400) << QPoint(1920, 0);
}

void WindowRulesTest::placeOnActiveMonitor() {
    QFETCH(QRect, frame);
    QFETCH(QRect, own);
    QFETCH(QRect, active);
    QFETCH(QPoint, expected);
    QCOMPARE(PlaceOnActiveMonitor(frame, own, active), expected);
}

// ProportionalSize scales the picture by the smaller of the box's width and height factors and
// truncates.
void WindowRulesTest::proportionalSize_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("same size") << QSize(700, 161) << QSize(700, 161) << QSize(700, 161);
    QTest::newRow("twice as large, wider box")
        << QSize(700, 161) << QSize(1600, 322) << QSize(1400, 322);
    QTest::newRow("narrower box, height truncated")
        << QSize(700, 161) << QSize(350, 161) << QSize(350, 80);
    QTest::newRow("lower box, width truncated")
        << QSize(700, 161) << QSize(700, 80) << QSize(347, 80);
    // 875 / 700 = 1.25 but 201 / 161 ≈ 1.248, so the width is 700 × 1.248 ≈ 873.9, truncated to
    // 873.
    QTest::newRow("125 % display") << QSize(700, 161) << QSize(875, 201) << QSize(873, 201);
    QTest::newRow("one pixel wider than the window")
        << QSize(700, 161) << QSize(699, 437) << QSize(699, 160);
    QTest::newRow("empty picture") << QSize(0, 0) << QSize(700, 161) << QSize();
    QTest::newRow("empty box") << QSize(700, 161) << QSize(0, 161) << QSize();
}

void WindowRulesTest::proportionalSize() {
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    const QSize size = ProportionalSize(picture, box);
    // For the empty rows only emptiness is compared, so any empty size passes.
    QCOMPARE(size.isEmpty(), expected.isEmpty());
    if (!expected.isEmpty()) QCOMPARE(size, expected);
}

void WindowRulesTest::averageCharWidthOfArialMetrics_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::newRow("Arial 10 pt") << "Arial" << 10;
    QTest::newRow("Arial 8 pt") << "Arial" << 8;
    QTest::newRow("Liberation Sans 10 pt") << "Liberation Sans" << 10;
    QTest::newRow("Arial 48 pt") << "Arial" << 48;
}

// Arial's font file gives 904/2048 em; its metric-compatible stand-in has the
// same advances and must come out the same, whatever its own file stores.
void WindowRulesTest::averageCharWidthOfArialMetrics() {
    QFETCH(QString, family);
    QFETCH(int, points);
    const QFont font(family, points);
    // The pixel size Qt resolved, not the points asked for: at an em of 13 pixels, 904 / 2048 × 13
    // ≈ 5.74 rounds to 6.
    const double em = QFontInfo(font).pixelSize();
    QCOMPARE(AverageCharWidth(font), static_cast<int>(std::lround(904.0 / 2048.0 * em)));
}

DRAVOMAT_TEST_MAIN(WindowRulesTest)
void WindowRulesTest::editHeightFollowsItsFont_data() {
    QTest::addColumn<QFont>("declared");
    QTest::addColumn<QFont>("changed");
    QTest::newRow("Arial 8 bold, then Arial 14")
        << QFont(QStringLiteral("Arial"), 8, QFont::Bold) << QFont(QStringLiteral("Arial"), 14);
    QTest::newRow("Tahoma 8, then Tahoma 6")
        << QFont(QStringLiteral("Tahoma"), 8) << QFont(QStringLiteral("Tahoma"), 6);
}

// A field sets its own height, whatever window holds it: its font's cell
// height plus 8 pixels, before it is first shown and after every change of
// its font; the declared height counts for nothing.
void WindowRulesTest::editHeightFollowsItsFont() {
    QFETCH(QFont, declared);
    QFETCH(QFont, changed);
    QWidget window;
    auto* edit = new TEdit(&window);
    // The declared height of 40 must be overridden; the width of 121 must survive.
    edit->setGeometry(10, 10, 121, 40);
    edit->setFont(declared);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(edit->height(), QFontMetrics(declared).height() + 8);
    QCOMPARE(edit->width(), 121);
    // Nothing is shown or processed after this, so the new height must be set during the font
    // change itself.
    edit->setFont(changed);
    QCOMPARE(edit->height(), QFontMetrics(changed).height() + 8);
    // Without this, a row with two equal cell heights would pass without proving the height
    // followed the change.
    QVERIFY(QFontMetrics(changed).height() != QFontMetrics(declared).height());
}

#include "window_rules_test.moc"
