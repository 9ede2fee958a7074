// Two monitors side by side at the scales 1 and 2 (QT_SCREEN_SCALE_FACTORS, as
// KDE sets it on X11): each window moved from one to the other takes the new
// monitor's scale, and the boxes open at the scale of the monitor they open on.
//
// A move by the user or the window manager is reported the way Qt's X11
// platform reports it: the window's new geometry in the monitor's pixels, then
// its new screen. Qt itself keeps the window's pixel size then.

#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>

#include "TestMain.h"
#include "WindowFixture.h"
#include "platform/widgets/Label.h"

namespace {

QScreen* Monitor(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) return screen;
    }
    return nullptr;
}

TForm* Window(const QString& name) {
    if (name == u"TForm1") return Form1;
    if (name == u"TForm2") return Form2;
    return Form3;
}

// The window's geometry in the pixels of its monitor.
QRect NativeGeometry(const QWidget& window) {
    return window.windowHandle()->handle()->geometry();
}

// The window system moved the window: its top-left corner is now at `native`
// (in the monitor's pixels), on `monitor`; its pixel size is unchanged.
void MovedByTheWindowSystem(QWidget& window, const QPoint& native, QScreen* monitor) {
    QWindow* handle = window.windowHandle();
    QWindowSystemInterface::handleGeometryChange(handle,
                                                 QRect(native, NativeGeometry(window).size()));
    QWindowSystemInterface::handleWindowScreenChanged(handle, monitor);
    QWindowSystemInterface::flushWindowSystemEvents();
}

// The place and size of every control, relative to the window.
QList<QRect> Layout(const QWidget& window) {
    QList<QRect> layout;
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isWindow() && child->isVisibleTo(&window)) {
            layout << QRect(child->mapTo(&window, QPoint(0, 0)), child->size());
        }
    }
    return layout;
}

struct ShownBox {
    QString monitor;
    qreal scale = 0;
    QSize size;
    QSize pixels;
};

// Runs `action` and records the first modal box that opens while it runs,
// once the box is drawn, then closes it.
std::optional<ShownBox> BoxOpenedBy(const std::function<void()>& action) {
    std::optional<ShownBox> shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || shown || box->windowHandle() == nullptr ||
            !box->windowHandle()->isExposed()) {
            return;
        }
        shown = ShownBox{box->screen()->name(), box->devicePixelRatioF(), box->size(),
                         NativeGeometry(*box).size()};
        box->buttons().front()->click();
    });
    poll.start();
    action();
    poll.stop();
    return shown;
}

// Ink of a label as drawn: how much darker than its empty bottom-right corner.
qint64 Ink(TLabel& label) {
    const QImage image = label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int ground = qGray(image.pixel(image.width() - 1, image.height() - 1));
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += std::max(0, ground - qGray(image.pixel(x, y)));
    }
    return ink;
}

}  // namespace

class TwoScalesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void movedOntoAnotherScaleTakesIt_data();
    void movedOntoAnotherScaleTakesIt();
    void shownOntoTheActiveWindowsMonitorTakesItsScale_data();
    void shownOntoTheActiveWindowsMonitorTakesItsScale();
    void boxesOpenAtTheScaleOfTheirMonitor_data();
    void boxesOpenAtTheScaleOfTheirMonitor();
    void boldIsDrawnBoldOnBothMonitors_data();
    void boldIsDrawnBoldOnBothMonitors();
};

void TwoScalesTest::initTestCase() {
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QVERIFY(Monitor("links") != nullptr && Monitor("rechts") != nullptr);
    QCOMPARE(Monitor("links")->devicePixelRatio(), 1.0);
    QCOMPARE(Monitor("rechts")->devicePixelRatio(), 2.0);
    QVERIFY(StartWindows());
}

void TwoScalesTest::init() {
    Form2->hide();
    Form3->hide();
    Form1->move(100, 100);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }));
    QCOMPARE(Form1->screen(), Monitor("links"));
}

void TwoScalesTest::movedOntoAnotherScaleTakesIt_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "TForm1";
    QTest::newRow("Programm Info") << "TForm2";
    QTest::newRow("Hilfe") << "TForm3";
}

// Moved onto the monitor of scale 2 the window has twice its pixels, its
// controls the same places and sizes, and its fixed size; moved back, it has
// its old pixel size again. It stays where it was put.
void TwoScalesTest::movedOntoAnotherScaleTakesIt() {
    QFETCH(QString, window);
    TForm* form = Window(window);
    if (form != Form1) {
        form->Show();
        form->move(300, 200);
    }
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->screen(), Monitor("links"));
    const QSize size = form->size();
    const QList<QRect> layout = Layout(*form);
    QCOMPARE(NativeGeometry(*form).size(), size);

    const QPoint right(1920 + 240, 160);
    MovedByTheWindowSystem(*form, right, Monitor("rechts"));
    QCOMPARE(form->screen(), Monitor("rechts"));
    QTRY_COMPARE(NativeGeometry(*form).size(), size * 2);
    QCOMPARE(NativeGeometry(*form).topLeft(), right);
    QCOMPARE(form->size(), size);
    QCOMPARE(form->minimumSize(), size);
    QCOMPARE(form->maximumSize(), size);
    QCOMPARE(form->centralWidget()->size(), form->centralWidget()->maximumSize());
    QCOMPARE(Layout(*form), layout);
    // Drawn whole at the new scale.
    QCOMPARE(form->grab().size(), size * 2);

    const QPoint left(400, 300);
    MovedByTheWindowSystem(*form, left, Monitor("links"));
    QCOMPARE(form->screen(), Monitor("links"));
    QTRY_COMPARE(NativeGeometry(*form).size(), size);
    QCOMPARE(NativeGeometry(*form).topLeft(), left);
    QCOMPARE(form->size(), size);
    QCOMPARE(Layout(*form), layout);
    QCOMPARE(form->grab().size(), size);
}

void TwoScalesTest::shownOntoTheActiveWindowsMonitorTakesItsScale_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("Programm Info") << "TForm2";
    QTest::newRow("Hilfe") << "TForm3";
}

// Closed on the monitor of scale 1 and shown again from the menu of the main
// window on the monitor of scale 2, the window comes there at scale 2.
void TwoScalesTest::shownOntoTheActiveWindowsMonitorTakesItsScale() {
    QFETCH(QString, window);
    TForm* form = Window(window);
    QAction* item = form == Form2 ? Form1->ProgrammInfo1 : Form1->Hilfe1;
    item->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->move(200, 150);
    const QSize size = form->size();
    QCOMPARE(NativeGeometry(*form).size(), size);
    form->close();

    MovedByTheWindowSystem(*Form1, QPoint(1920 + 100, 100), Monitor("rechts"));
    QTRY_COMPARE(NativeGeometry(*Form1).size(), Form1->size() * 2);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }));
    item->trigger();
    QVERIFY(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
    QCOMPARE(form->screen(), Monitor("rechts"));
    QTRY_COMPARE(NativeGeometry(*form).size(), size * 2);
    QCOMPARE(form->size(), size);
    form->close();
    MovedByTheWindowSystem(*Form1, QPoint(100, 100), Monitor("links"));
    QTRY_COMPARE(NativeGeometry(*Form1).size(), Form1->size());
}

void TwoScalesTest::boxesOpenAtTheScaleOfTheirMonitor_data() {
    QTest::addColumn<QString>("monitor");
    QTest::addColumn<QPoint>("mainWindow");  // device-independent
    QTest::addColumn<bool>("errorBox");
    // The monitor of scale 2 spans 960 x 600 device-independent pixels from
    // x = 1920 on.
    QTest::newRow("message dialog, scale 1") << "links" << QPoint(100, 100) << false;
    QTest::newRow("message dialog, scale 2") << "rechts" << QPoint(1920 + 50, 50) << false;
    QTest::newRow("error box, scale 1") << "links" << QPoint(100, 100) << true;
    QTest::newRow("error box, scale 2") << "rechts" << QPoint(1920 + 50, 50) << true;
}

// The validation message (0 kilometres) and the error box (a field that holds
// no number) over the main window.
void TwoScalesTest::boxesOpenAtTheScaleOfTheirMonitor() {
    QFETCH(QString, monitor);
    QFETCH(QPoint, mainWindow);
    QFETCH(bool, errorBox);
    QScreen* screen = Monitor(monitor);
    Form1->move(mainWindow);
    QCOMPARE(Form1->screen(), screen);
    QTRY_COMPARE(NativeGeometry(*Form1).size(), Form1->size() * screen->devicePixelRatio());
    Form1->activateWindow();
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }));
    SetFields({errorBox ? "," : "0", "5", "1", "0", "0", "0"});
    const std::optional<ShownBox> box = BoxOpenedBy([] { Form1->Button1->click(); });
    QVERIFY(box.has_value());
    QCOMPARE(box->monitor, monitor);
    QCOMPARE(box->scale, screen->devicePixelRatio());
    QCOMPARE(box->pixels, box->size * screen->devicePixelRatio());
}

void TwoScalesTest::boldIsDrawnBoldOnBothMonitors_data() {
    QTest::addColumn<QString>("monitor");
    QTest::addColumn<QPoint>("place");  // device-independent
    QTest::newRow("scale 1") << "links" << QPoint(300, 200);
    QTest::newRow("scale 2") << "rechts" << QPoint(1920 + 50, 50);
}

// The help window's bold introduction (Tahoma) against the same text in
// regular, on the same monitor: also on the monitor of scale 1, where Qt draws
// every text antialiased while another monitor is scaled.
void TwoScalesTest::boldIsDrawnBoldOnBothMonitors() {
    QFETCH(QString, monitor);
    QFETCH(QPoint, place);
    Form3->Show();
    Form3->move(place);
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    QCOMPARE(Form3->screen(), Monitor(monitor));
    TLabel& bold = *Form3->Label1;
    QVERIFY(bold.font().bold());

    QWidget twinWindow;
    twinWindow.setPalette(Form3->palette());
    twinWindow.resize(Form3->size());
    twinWindow.move(place);
    auto* regular = new TLabel(&twinWindow);
    QFont regularFont = bold.font();
    regularFont.setBold(false);
    regular->setFont(regularFont);
    regular->setText(bold.text());
    twinWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&twinWindow));
    QCOMPARE(twinWindow.screen(), Monitor(monitor));

    const qint64 boldInk = Ink(bold);
    const qint64 regularInk = Ink(*regular);
    QVERIFY(regularInk > 0);
    QVERIFY2(boldInk * 4 >= regularInk * 5,
             qPrintable(QStringLiteral("bold %1, regular %2").arg(boldInk).arg(regularInk)));
    Form3->close();
}

DRAVOMAT_TEST_MAIN(TwoScalesTest)
#include "two_scales_test.moc"
