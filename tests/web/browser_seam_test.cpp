// The parts of the browser's seam that need no browser, checked on Qt's
// offscreen platform: where owned windows go on the page, where a window goes
// to stay on a page that changed its size, and boxes that are opened without
// a nested event loop.

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "platform/dialogs/ModalBox.h"
#include "platform/wasm/PagePlacement.h"

// Runs on QTEST_MAIN with plain Qt widgets and dialogs; none of the program's windows is created.
class BrowserSeamTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ownedWindowOrigin_data();
    void ownedWindowOrigin();
    void originKeptOnPage_data();
    void originKeptOnPage();
    void boxIsOpenedAndItsEndHeardAfterItIsGone();
    void boxClosedByRejectEndsTheSameWay();
};

// OwnedWindowOrigin moves the main frame's top-left by step × (index + 1) on both axes, then pulls
// the result back so the frame ends on the page, but never past its left and top edges.
void BrowserSeamTest::ownedWindowOrigin_data() {
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("index");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QPoint>("expected");
    const QRect page(0, 0, 1280, 900);
    const QRect main(0, 0, 589, 250);
    QTest::newRow("first owned window, one step")
        << main << 48 << 0 << QSize(707, 469) << page << QPoint(48, 48);
    QTest::newRow("second, two steps")
        << main << 48 << 1 << QSize(349, 418) << page << QPoint(96, 96);
    QTest::newRow("from a moved main window")
        << QRect(200, 100, 589, 250) << 48 << 0 << QSize(349, 418) << page << QPoint(248, 148);
    // 900 + 48 = 948 would end at 1297, past 1280, so x is 1280 - 349 = 931; 748 + 418 passes 900,
    // so y is 900 - 418 = 482.
    QTest::newRow("pulled back left and up to stay on the page")
        << QRect(900, 700, 589, 250) << 48 << 0 << QSize(349, 418) << page << QPoint(931, 482);
    // The 707 x 469 frame is larger than the 400 x 300 page, so only the left and top limits
    // apply.
    QTest::newRow("never past the left and top edges on a small page")
        << main << 48 << 0 << QSize(707, 469) << QRect(0, 0, 400, 300) << QPoint(0, 0);
    QTest::newRow("a page that does not start at 0, 0")
        << QRect(10, 20, 589, 250) << 30 << 0 << QSize(100, 100) << QRect(10, 20, 500, 400)
        << QPoint(40, 50);
}

void BrowserSeamTest::ownedWindowOrigin() {
    QFETCH(QRect, mainFrame);
    QFETCH(int, step);
    QFETCH(int, index);
    QFETCH(QSize, frame);
    QFETCH(QRect, page);
    QFETCH(QPoint, expected);
    QCOMPARE(OwnedWindowOrigin(mainFrame, step, index, frame, page), expected);
}

// OriginKeptOnPage moves a frame only as far as it must to lie on the page, and puts its left or
// top edge at the page's own when it is too wide or tall.
void BrowserSeamTest::originKeptOnPage_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QPoint>("expected");
    // A phone turned from portrait (589 x 1308) to landscape (601 x 270).
    const QRect landscape(0, 0, 601, 270);
    QTest::newRow("whole on the page: stays")
        << QRect(10, 0, 589, 260) << landscape << QPoint(10, 0);
    QTest::newRow("below the bottom: moved up just far enough")
        << QRect(44, 400, 349, 100) << landscape << QPoint(44, 170);
    QTest::newRow("past the right edge: moved left just far enough")
        << QRect(500, 20, 200, 100) << landscape << QPoint(401, 20);
    QTest::newRow("left of and above the page: moved right and down")
        << QRect(-50, -30, 200, 100) << landscape << QPoint(0, 0);
    QTest::newRow("taller than the page: its caption at the top")
        << QRect(44, 88, 349, 418) << landscape << QPoint(44, 0);
    QTest::newRow("wider than the page: its left edge at the left")
        << QRect(44, 10, 707, 200) << landscape << QPoint(0, 10);
    QTest::newRow("a page that does not start at 0, 0")
        << QRect(0, 0, 100, 100) << QRect(10, 20, 500, 400) << QPoint(10, 20);
}

void BrowserSeamTest::originKeptOnPage() {
    QFETCH(QRect, frame);
    QFETCH(QRect, page);
    QFETCH(QPoint, expected);
    QCOMPARE(OriginKeptOnPage(frame, page), expected);
}

namespace {

// The QPointer turns null once the dialog is deleted, so the callback can record whether the box
// was already gone when its end was reported.
struct OpenedBox {
    QPointer<QDialog> box;
    bool closed = false;
    bool boxGoneWhenClosed = false;
};

}  // namespace

void BrowserSeamTest::boxIsOpenedAndItsEndHeardAfterItIsGone() {
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    OpenedBox opened;
    // ShowModalBox takes the dialog over; opened.box only watches it.
    auto box = std::make_unique<QDialog>(&owner);
    opened.box = box.get();
    // The callback holds opened by reference, which stays valid because QTRY_VERIFY below waits
    // for it inside this function.
    ShowModalBox(std::move(box), [&opened] {
        opened.closed = true;
        opened.boxGoneWhenClosed = opened.box.isNull();
    });
    // Returned at once, with the box open and modal over its owner.
    QVERIFY(!opened.box.isNull());
    QVERIFY(opened.box->isVisible());
    QVERIFY(opened.box->isModal());
    QCOMPARE(opened.box->windowModality(), Qt::WindowModal);
    QVERIFY(!opened.closed);

    opened.box->accept();
    // The end is reported only after the box is deleted, which happens in a later turn of the
    // event loop that QTRY_VERIFY keeps running.
    QTRY_VERIFY(opened.closed);
    QVERIFY(opened.boxGoneWhenClosed);
}

// Same as the accept case, for the way a box is closed without accepting it.
void BrowserSeamTest::boxClosedByRejectEndsTheSameWay() {
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    OpenedBox opened;
    auto box = std::make_unique<QDialog>(&owner);
    opened.box = box.get();
    ShowModalBox(std::move(box), [&opened] {
        opened.closed = true;
        opened.boxGoneWhenClosed = opened.box.isNull();
    });
    QVERIFY(opened.box->isVisible());
    // As Esc and the close box do.
    opened.box->reject();
    QTRY_VERIFY(opened.closed);
    QVERIFY(opened.boxGoneWhenClosed);
}

QTEST_MAIN(BrowserSeamTest)
#include "browser_seam_test.moc"
