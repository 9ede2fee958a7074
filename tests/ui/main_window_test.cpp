// The main window apart from the calculation: focus and tab rules, the menu,
// the fixed size, and how the three windows are created and owned.

#include <algorithm>

#include <QApplication>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include "ModalBoxes.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include "platform/menus/MenuPicture.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/GroupBox.h"
#include "platform/widgets/Label.h"
#include "ui/Website.h"

// The states a menu bar item is drawn in.
enum class ItemState { Normal, Highlighted, Pressed };
// Registered so ItemState can serve as a QTest data column in webPictureShowsInEveryState_data.
Q_DECLARE_METATYPE(ItemState)

// Stands in for the browser.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // Every URL handed to open, in order, so a test sees both which address went out and how many
    // times.
    QList<QUrl> opened;

public Q_SLOTS:
    // Qt calls this slot by the name given to QDesktopServices::setUrlHandler, so renaming it
    // silently disconnects the handler.
    void open(const QUrl& url) { opened << url; }
};

// A window whose creation fails, and notes what its reference held meanwhile.
class TFailingForm : public TForm {
public:
    explicit TFailingForm(QWidget* owner);
};
// CreateForm fills this in failedCreationResetsTheReference; it must point at the object during
// construction and be null again after the throw.
TFailingForm* FailingForm = nullptr;
// Set inside the constructor so the test can later tell whether the reference already pointed at
// the new object.
bool referenceWasSetDuringCreation = false;

TFailingForm::TFailingForm(QWidget* owner) : TForm(owner) {
    // Recorded before the throw, while CreateForm's assignment to the reference, if made, is still
    // visible.
    referenceWasSetDuringCreation = FailingForm == this;
    // Thrown after the TForm base is built; the test's top-level window count shows whether that
    // half-built window was left behind.
    throw Exception(u"Fenster nicht erstellt");
}

class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A failure here stops every test in the class. The windows it starts are shared by all later
    // tests, which is why tests close what they open and reset the menu bar.
    void initTestCase() { QVERIFY(StartWindows()); }
    // Must run first: nothing has moved the focus yet.
    void startsInEdit1WithItsTextSelected();

    void tabOrder_data();
    void tabOrder();
    void mouseFocusSelectsNothing();
    void comingBackToTheWindowKeepsTheCaret();
    void enterInAFieldDoesNotCalculate();
    void escapeDoesNothing();
    void zuruecksetzenResets();

    void menuAccessKeys_data();
    void menuAccessKeys();
    void programmInfoTwiceShowsOneWindow();
    void webOpensTheWebsiteOnce();
    void webItemIsNoTallerThanTheOthers();
    void webPictureIsTransparent();
    void webPictureHasPixelsForEveryScale_data();
    void webPictureHasPixelsForEveryScale();
    void webPictureShowsInEveryState_data();
    void webPictureShowsInEveryState();
    void f10SelectsDatei_data();
    void f10SelectsDatei();
    void keyboardItemIsDrawnHighlighted_data();
    void keyboardItemIsDrawnHighlighted();
    void menuTripKeepsTheFieldsSelection_data();
    void menuTripKeepsTheFieldsSelection();

    void fixedSize_data();
    void fixedSize();
    void secondaryWindowsAreOwnedAndHideOnClose();
    void failedCreationResetsTheReference();
    void captionsAndAccessibleNames();
    void defaultFonts();
    void groupBoxesDrawFrameAndCaption_data();
    void groupBoxesDrawFrameAndCaption();
    void groupBoxCaptionsAreDrawnBold();
    void labelsClearTheControls();

private:
    void pressTab(int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void expectField(QWidget* expected);
};

// Typing over the selected 0 must replace it: a result of 350 rather than 0350 proves the whole
// text was selected.
void MainWindowTest::startsInEdit1WithItsTextSelected() {
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
    QCOMPARE(Form1->Edit1->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(Form1->Edit1, "350");
    QCOMPARE(Form1->Edit1->Text(), QStringLiteral("350"));
}

// Each key goes to whatever holds focus at that moment, so focus walks the chain. With Shift the
// key becomes Backtab, as Qt delivers it from a keyboard.
void MainWindowTest::pressTab(int times, Qt::KeyboardModifiers modifiers) {
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(QApplication::focusWidget(),
                        modifiers.testFlag(Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab,
                        modifiers);
    }
}

void MainWindowTest::expectField(QWidget* expected) {
    QCOMPARE(QApplication::focusWidget(), expected);
    // A field reached by Tab must have all its text selected; buttons are only checked for focus.
    if (auto* edit = qobject_cast<TEdit*>(expected)) QCOMPARE(edit->selectedText(), edit->Text());
}

// The tab order of the main window, from Edit1 round to Edit1 again.
static QList<QWidget*> TabOrder() {
    // Ends with Edit1 again so the walk also checks the wrap from Edit6 back to the start.
    return {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Button1, Form1->Button2,
            Form1->Edit4, Form1->Edit5, Form1->Edit6, Form1->Edit1};
}

void MainWindowTest::tabOrder_data() {
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

// Shift+Tab walks the same order the other way.
void MainWindowTest::tabOrder() {
    QFETCH(bool, backwards);
    // Non-empty texts make expectField's selection check meaningful: with empty fields,
    // selectedText and Text would both be empty and always match.
    SetFields({"350", "28,5", "1,45", "8,14", "11,8", "41,32"});
    Form1->Edit1->setFocus(Qt::OtherFocusReason);
    QList<QWidget*> order = TabOrder();
    // Reversed, the list runs Edit1, Edit6, Edit5 … Button1 … Edit1, so Shift+Tab from Edit1 must
    // land on Edit6 first.
    if (backwards) std::reverse(order.begin(), order.end());
    // mid(1) drops the starting Edit1; each remaining entry is where one key press must land.
    for (QWidget* next : order.mid(1)) {
        pressTab(1, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        expectField(next);
    }
}

void MainWindowTest::mouseFocusSelectsNothing() {
    Form1->Edit1->setFocus(Qt::OtherFocusReason);
    Form1->Edit2->SetText("123");
    // Clicked 4 pixels in at mid height so the press lands in the text. Unlike Tab focus, mouse
    // focus must select nothing.
    QTest::mouseClick(Form1->Edit2, Qt::LeftButton, {}, QPoint(4, Form1->Edit2->height() / 2));
    QCOMPARE(QApplication::focusWidget(), Form1->Edit2);
    QVERIFY(!Form1->Edit2->hasSelectedText());
}

void MainWindowTest::comingBackToTheWindowKeepsTheCaret() {
    Form1->Edit3->setFocus(Qt::TabFocusReason);
    Form1->Edit3->SetText("1,45");
    // Caret at 2 in "1,45" with nothing selected; switching to Form2 and back must restore exactly
    // this, not select the whole text as Tab focus does.
    Form1->Edit3->setCursorPosition(2);
    Form1->ProgrammInfo1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(QApplication::focusWidget(), Form1->Edit3);
    QVERIFY(!Form1->Edit3->hasSelectedText());
    QCOMPARE(Form1->Edit3->cursorPosition(), 2);
    // Closed so later tests start with only Form1 shown and active.
    Form2->close();
}

void MainWindowTest::enterInAFieldDoesNotCalculate() {
    SetFields({"350", "28,5", "1,45", "0", "0", "0"});
    for (TEdit* edit : AllFields()) {
        edit->setFocus(Qt::TabFocusReason);
        // Each field gets Return in turn, and the optional that RunCatchingBox returns must stay
        // empty.
        const auto box = RunCatchingBox([&] { QTest::keyClick(edit, Qt::Key_Return); });
        QVERIFY(!box.has_value());
    }
    // The result fields still hold their zeros, so Return neither calculated nor cleared anything.
    QCOMPARE(FieldTexts(), (QStringList{"350", "28,5", "1,45", "0", "0", "0"}));
}

void MainWindowTest::escapeDoesNothing() {
    SetFields({"350", "28,5", "1,45", "0", "0", "0"});
    // Escape is tried on a field and on both buttons; the window must stay open and every text
    // unchanged.
    for (QWidget* widget : QList<QWidget*>{Form1->Edit1, Form1->Button1, Form1->Button2}) {
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, Qt::Key_Escape);
    }
    QVERIFY(Form1->isVisible());
    QCOMPARE(FieldTexts(), (QStringList{"350", "28,5", "1,45", "0", "0", "0"}));
}

void MainWindowTest::zuruecksetzenResets() {
    SetFields({"350", "28,5", "1,45", "8,14", "11,8", "41,32"});
    Form1->Edit1->setFocus(Qt::TabFocusReason);
    // Button2 is clicked while Edit1 already has focus. Afterwards all six fields must read 0, and
    // Edit1 must have focus with its 0 selected, as at startup.
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    QCOMPARE(FieldTexts(), (QStringList{"0", "0", "0", "0", "0", "0"}));
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
    QCOMPARE(Form1->Edit1->selectedText(), QStringLiteral("0"));
}

void MainWindowTest::menuAccessKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("window");
    // Keys are stored as int and cast back to Qt::Key in the test; the window is named by class
    // and mapped to its object there.
    QTest::newRow("P: Programm Info") << int{Qt::Key_P} << "TForm2";
    QTest::newRow("H: Hilfe") << int{Qt::Key_H} << "TForm3";
}

void MainWindowTest::menuAccessKeys() {
    QFETCH(int, key);
    QFETCH(QString, window);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // Alt+D opens the Datei drop-down. QTRY_COMPARE waits because the popup appears only through
    // the event loop.
    QTest::keyClick(Form1, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), Form1->Datei1);
    // The access key goes to the open drop-down itself, not to the main window.
    QTest::keyClick(Form1->Datei1, static_cast<Qt::Key>(key));
    // There are only two rows, so anything other than TForm2 means Form3.
    QWidget* shown = window == u"TForm2" ? static_cast<QWidget*>(Form2) : Form3;
    QTRY_VERIFY(shown->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(shown));
    shown->close();
    // Closing the secondary window only hides it; Form1 stays visible.
    QVERIFY(!shown->isVisible());
    QVERIFY(Form1->isVisible());
}

void MainWindowTest::programmInfoTwiceShowsOneWindow() {
    // The count of top-level widgets taken before and after shows the second trigger reuses Form2
    // instead of building another.
    const qsizetype windows = QApplication::topLevelWidgets().size();
    Form1->ProgrammInfo1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    const QPoint where = Form2->pos();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->ProgrammInfo1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    // An unchanged position shows the second trigger did not place the window again.
    QCOMPARE(Form2->pos(), where);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    Form2->close();
}

void MainWindowTest::webOpensTheWebsiteOnce() {
#if defined(Q_OS_WIN)
    QSKIP(
        "On Windows the address goes to the shell, not through Qt: "
        "tests/windows/wine_window_check.sh follows it to the browser");
#endif
    UrlRecorder browser;
    // Routes https addresses to the recorder instead of a browser; it is unset right after the
    // click so no later test inherits it.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    QMenuBar* bar = Form1->MainMenu1;
    // A plain click at the centre of web's place in the bar, not through any drop-down.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Form1->web).center());
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Exactly one entry, equal to kWebsiteAddress, shows that one click opened the website once.
    QCOMPARE(browser.opened, QList<QUrl>{QUrl(QString::fromLatin1(kWebsiteAddress))});
    QCOMPARE(QApplication::activePopupWidget(), nullptr);  // no drop-down
    // web carries no menu, which is why clicking it drops nothing down.
    QVERIFY(Form1->web->menu() == nullptr);
}

void MainWindowTest::webItemIsNoTallerThanTheOthers() {
    // The same bar without the picture item is as tall as the real one.
    QMenuBar textOnly;
    textOnly.setFont(Form1->MainMenu1->font());
    textOnly.addMenu(Form1->Datei1->title());
    // A fresh bar with only Datei's title in the same font gives the height text alone needs. If
    // web's picture made the real bar taller, the heights would differ.
    QCOMPARE(Form1->MainMenu1->sizeHint().height(), textOnly.sizeHint().height());
    // The picture item still takes up horizontal space in the bar.
    QCOMPARE(Form1->MainMenu1->actionGeometry(Form1->web).width() > 0, true);
}

void MainWindowTest::webPictureIsTransparent() {
    const QImage picture = Form1->web->icon().pixmap(QSize(16, 16)).toImage();
    QCOMPARE(picture.size(), QSize(16, 16));
    // The bottom-left corner must have alpha 0, so the picture is not drawn on a solid square.
    QCOMPARE(qAlpha(picture.pixel(0, 15)), 0);
    int opaque = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) opaque += qAlpha(picture.pixel(x, y)) == 255 ? 1 : 0;
    }
    // At least one fully opaque pixel shows the picture is not empty.
    QVERIFY(opaque > 0);
}

namespace {

// Whether every opaque pixel of `picture` is drawn unchanged somewhere in
// `area` of `drawn`.
bool ShowsPicture(const QImage& drawn, const QRect& area, const QImage& picture) {
    // Slides the picture over every position where it fits wholly inside area; the + 1 is needed
    // because QRect's right and bottom are inclusive. For example, an area spanning x 0 to 19 and
    // a 16-wide picture gives left positions 0 to 4.
    for (int top = area.top(); top + picture.height() <= area.bottom() + 1; ++top) {
        for (int left = area.left(); left + picture.width() <= area.right() + 1; ++left) {
            bool all = true;
            for (int y = 0; all && y < picture.height(); ++y) {
                for (int x = 0; all && x < picture.width(); ++x) {
                    const QRgb want = picture.pixel(x, y);
                    // Only fully opaque pixels are compared, because partly transparent ones blend
                    // with whatever is drawn under them.
                    if (qAlpha(want) == 255 && drawn.pixel(left + x, top + y) != want) all = false;
                }
            }
            if (all) return true;
        }
    }
    // Also false when area is smaller than the picture, since no position fits.
    return false;
}

}  // namespace

void MainWindowTest::webPictureHasPixelsForEveryScale_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("pixels");
    // pixels is 16 times scale: 1.25 gives 20, and 1.75 gives 28.
    QTest::newRow("100 %") << 1.0 << 16;
    QTest::newRow("125 %") << 1.25 << 20;
    QTest::newRow("150 %") << 1.5 << 24;
    QTest::newRow("175 %") << 1.75 << 28;
    QTest::newRow("200 %") << 2.0 << 32;
    QTest::newRow("300 %") << 3.0 << 48;
}

// At every scale the picture's 16 x 16 device-independent pixels are made
// from the 64 x 64 bitmap itself, not from its 16 x 16 form enlarged.
void MainWindowTest::webPictureHasPixelsForEveryScale() {
    QFETCH(qreal, scale);
    QFETCH(int, pixels);
    const QImage bitmap(QStringLiteral(":/dravomat/web.bmp"));
    // The source must be 64 x 64 so that every size up to 48 is a reduction from it.
    QCOMPARE(bitmap.size(), QSize(64, 64));
    // Asked with a scale, the icon returns 16 times scale device pixels with that device pixel
    // ratio set, hence the two checks below.
    const QPixmap shown = Form1->web->icon().pixmap(QSize(16, 16), scale);
    QCOMPARE(shown.size(), QSize(pixels, pixels));
    QCOMPARE(shown.deviceIndependentSize(), QSizeF(16, 16));
    // Both as pixmaps hold them (premultiplied).
    QImage expected = QPixmap::fromImage(TransparentMenuPicture(bitmap, pixels)).toImage();
    // Gives the expected image the same device pixel ratio as the shown one's image.
    expected.setDevicePixelRatio(scale);
    QCOMPARE(shown.toImage(), expected);
}

void MainWindowTest::webPictureShowsInEveryState_data() {
    QTest::addColumn<ItemState>("state");
    QTest::newRow("normal") << ItemState::Normal;
    QTest::newRow("highlighted: F10, Right") << ItemState::Highlighted;
    QTest::newRow("pressed: Alt+D, Right") << ItemState::Pressed;
}

void MainWindowTest::webPictureShowsInEveryState() {
    QFETCH(ItemState, state);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QMenuBar* bar = Form1->MainMenu1;
    // A mouse left over the bar by an earlier test keeps its item lit.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar, &leave);
    QTRY_COMPARE(bar->activeAction(), nullptr);
    const QRect item = bar->actionGeometry(Form1->web);
    // F10 selects Datei without opening it, and Right moves the selection to web; no popup may
    // appear.
    if (state == ItemState::Highlighted) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QTRY_COMPARE(bar->activeAction(), Form1->Datei1->menuAction());
        QTest::keyClick(bar, Qt::Key_Right);
        QTRY_COMPARE(bar->activeAction(), Form1->web);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    } else if (state == ItemState::Pressed) {
        QTest::keyClick(Form1, Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), Form1->Datei1);
        QTest::keyClick(Form1->Datei1, Qt::Key_Right);
        QTRY_COMPARE(bar->activeAction(), Form1->web);
    }
    // In the bar's device pixels, at whatever scale the test runs.
    const qreal scale = bar->devicePixelRatioF();
    // Converted so that pixel() returns plain ARGB values comparable with the picture's.
    const QImage drawn = bar->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage picture = Form1->web->icon()
                               .pixmap(QSize(16, 16), scale)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
    // grab is in device pixels, so the item's logical rectangle is scaled to match: at 1.5, an
    // item at x 40 and 30 wide becomes x 60 and 45 wide.
    const QRectF area(QPointF(item.topLeft()) * scale, QSizeF(item.size()) * scale);
    const bool shown = ShowsPicture(drawn, area.toRect(), picture);
    // Leave the bar as it was.
    if (state != ItemState::Normal) QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_COMPARE(bar->activeAction(), nullptr);
    // Checked only after the bar is reset, so a failure does not leave the bar selected for the
    // next test.
    QVERIFY2(shown, "the picture's opaque pixels are not all drawn");
}

void MainWindowTest::f10SelectsDatei_data() {
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("opens");
    QTest::newRow("then Down opens it") << int{Qt::Key_Down} << true;
    QTest::newRow("then Enter opens it") << int{Qt::Key_Return} << true;
    QTest::newRow("then F10 leaves the bar") << int{Qt::Key_F10} << false;
    QTest::newRow("then Esc leaves the bar") << int{Qt::Key_Escape} << false;
}

// After F10, Down or Return must open Datei, while F10 or Escape must leave the bar. Either way,
// focus must end back in Edit2.
void MainWindowTest::f10SelectsDatei() {
    QFETCH(int, next);
    QFETCH(bool, opens);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->Edit2->setFocus(Qt::OtherFocusReason);
    QMenuBar* bar = Form1->MainMenu1;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QTRY_COMPARE(bar->activeAction(), Form1->Datei1->menuAction());
    // F10 alone must only select Datei in the bar, not open it.
    QCOMPARE(QApplication::activePopupWidget(), nullptr);  // selected, not opened
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(next));
    if (opens) {
        QTRY_COMPARE(QApplication::activePopupWidget(), Form1->Datei1);
        // The first Escape closes the drop-down back to Datei selected in the bar; the second
        // leaves the bar.
        QTest::keyClick(Form1->Datei1, Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    QTRY_COMPARE(bar->activeAction(), nullptr);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Edit2);
}

namespace {

// Datei's item as the bar draws it now.
QImage DrawnDateiItem() {
    QMenuBar* bar = Form1->MainMenu1;
    // grab takes only Datei's rectangle in bar coordinates, so captures made in different states
    // compare pixel for pixel.
    return bar->grab(bar->actionGeometry(Form1->Datei1->menuAction())).toImage();
}

}  // namespace

void MainWindowTest::keyboardItemIsDrawnHighlighted_data() {
    QTest::addColumn<bool>("fromDropDown");
    QTest::newRow("F10") << false;
    QTest::newRow("Alt+D, then Esc from the drop-down") << true;
}

void MainWindowTest::keyboardItemIsDrawnHighlighted() {
    QFETCH(bool, fromDropDown);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QMenuBar* bar = Form1->MainMenu1;
    // Clears any hover left by earlier tests, so that plain really shows the unselected item.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar, &leave);
    QTRY_COMPARE(bar->activeAction(), nullptr);
    const QImage plain = DrawnDateiItem();
    if (fromDropDown) {
        QTest::keyClick(Form1, Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), Form1->Datei1);
        // Escape from the drop-down must fall back to Datei selected in the bar, not leave the
        // bar.
        QTest::keyClick(Form1->Datei1, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    }
    QTRY_COMPARE(bar->activeAction(), Form1->Datei1->menuAction());
    const QImage selected = DrawnDateiItem();
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_COMPARE(bar->activeAction(), nullptr);
    // The item must look different while selected and identical to plain after Escape, so the
    // highlight is both drawn and removed.
    QVERIFY2(selected != plain, "Datei is drawn as it is with the bar unselected");
    QCOMPARE(DrawnDateiItem(), plain);
}

void MainWindowTest::menuTripKeepsTheFieldsSelection_data() {
    QTest::addColumn<QList<int>>("keys");  // after F10 or Alt+D; Alt+D first when Key_D leads
    QTest::newRow("F10, Esc") << QList<int>{Qt::Key_F10, Qt::Key_Escape};
    QTest::newRow("F10, F10") << QList<int>{Qt::Key_F10, Qt::Key_F10};
    QTest::newRow("F10, Down, Esc, Esc")
        << QList<int>{Qt::Key_F10, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Escape};
    QTest::newRow("F10, Right, Left, Esc")
        << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Left, Qt::Key_Escape};
    QTest::newRow("Alt+D, Esc, Esc") << QList<int>{Qt::Key_D, Qt::Key_Escape, Qt::Key_Escape};
}

void MainWindowTest::menuTripKeepsTheFieldsSelection() {
    QFETCH(QList<int>, keys);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    TEdit* field = Form1->Edit2;
    field->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), field);
    field->SetText(QStringLiteral("12345"));
    field->setSelection(4, -3);  // "234", the caret at its start
    for (int key : keys) {
        // Once Datei is open, keys go to the drop-down; before that, they go to the focused field.
        QWidget* target = QApplication::activePopupWidget() != nullptr
                              ? QApplication::activePopupWidget()
                              : QApplication::focusWidget();
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_D ? Qt::AltModifier : Qt::NoModifier;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
        // Waits for the drop-down after the keys that open it, so the next key reaches the
        // drop-down rather than the field.
        if (key == Qt::Key_D || key == Qt::Key_Down)
            QTRY_COMPARE(QApplication::activePopupWidget(), Form1->Datei1);
    }
    QTRY_COMPARE(Form1->MainMenu1->activeAction(), nullptr);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->Text(), QStringLiteral("12345"));
    QCOMPARE(field->selectedText(), QStringLiteral("234"));
    // The selection ran backwards from 4 to 1, so the caret stays at 1; a trip that reselected
    // forwards would put it at 4.
    QCOMPARE(field->cursorPosition(), 1);
}

void MainWindowTest::fixedSize_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("minimize");
    // client is the central widget's size; the whole window adds only a menu widget's height, if
    // it has one.
    QTest::newRow("main window") << "TForm1" << QSize(581, 202) << true;
    QTest::newRow("info window") << "TForm2" << QSize(699, 437) << false;
    QTest::newRow("help window") << "TForm3" << QSize(341, 386) << false;
}

void MainWindowTest::fixedSize() {
    QFETCH(QString, window);
    QFETCH(QSize, client);
    QFETCH(bool, minimize);
    TForm* form = window == u"TForm1"   ? static_cast<TForm*>(Form1)
                  : window == u"TForm2" ? static_cast<TForm*>(Form2)
                                        : static_cast<TForm*>(Form3);
    QVERIFY(form != nullptr);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->centralWidget()->size(), client);
    const int menuHeight = form->menuWidget() != nullptr ? form->menuWidget()->height() : 0;
    // For example, the main window must be 581 wide and 202 plus its bar's height tall, nothing
    // more.
    QCOMPARE(form->size(), client + QSize(0, menuHeight));
    QCOMPARE(form->minimumSize(), form->size());
    // Minimum, maximum and current size all equal, which is what fixes the size.
    QCOMPARE(form->maximumSize(), form->size());
    form->resize(900, 700);
    // A larger resize must leave the size unchanged.
    QCOMPARE(form->size(), client + QSize(0, menuHeight));
    // A request to maximize, as Qt's own title bar on Wayland makes it, is
    // turned down.
    form->windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTRY_VERIFY(!form->isMaximized());
    QCOMPARE(form->windowHandle()->windowStates(), Qt::WindowNoState);
    QCOMPARE(form->size(), client + QSize(0, menuHeight));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    // Only the main window offers minimizing; none of the windows offers maximizing.
    QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimize);
    // Form1 stays open for the later tests; the others are closed again.
    if (form != Form1) form->close();
}

void MainWindowTest::secondaryWindowsAreOwnedAndHideOnClose() {
    QCOMPARE(Application->MainForm(), Form1);
    QCOMPARE(Form1->parentWidget(), nullptr);
    // Each secondary window has Form1 as its parent yet is a window of its own; closing it is
    // accepted and only hides it.
    for (TForm* form : QList<TForm*>{Form2, Form3}) {
        QCOMPARE(form->parentWidget(), Form1);
        QVERIFY(form->isWindow());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
    }
    QVERIFY(Form1->isVisible());
    QCOMPARE(Form2->windowTitle(), QStringLiteral("Programm Info"));
    QCOMPARE(Form3->windowTitle(), QStringLiteral("Hilfe"));
}

void MainWindowTest::failedCreationResetsTheReference() {
    const qsizetype windows = QApplication::topLevelWidgets().size();
    // The constructor's exception must pass out of CreateForm unchanged in type.
    QVERIFY_THROWS_EXCEPTION(Exception, Application->CreateForm(FailingForm));
    QVERIFY(referenceWasSetDuringCreation);
    QCOMPARE(FailingForm, nullptr);
    // No extra top-level window is left, and the main form is still Form1.
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QCOMPARE(Application->MainForm(), Form1);
}

void MainWindowTest::captionsAndAccessibleNames() {
    // Compared exactly, including the two spaces before the dash.
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Quindel  - Dravomat"));
    QCOMPARE(Form1->Datei1->title(), QStringLiteral("&Datei"));
    // Datei holds exactly these three items, in this order.
    QCOMPARE(Form1->Datei1->actions(),
             (QList<QAction*>{Form1->ProgrammInfo1, Form1->Hilfe1, Form1->Beenden1}));
    // The bar holds Datei's menu action and then web, and nothing else.
    QCOMPARE(Form1->MainMenu1->actions(),
             (QList<QAction*>{Form1->Datei1->menuAction(), Form1->web}));
    // The result fields' names carry their units.
    const QStringList names{"Gefahrene Kilometer",   "Kraftstoff in Liter",
                            "Preis pro Liter",       "Verbrauch (L/100 km)",
                            "Kosten pro 100 km (€)", "Gesamtkosten der Strecke (€)"};
    // Field numbering starts at 1, so names[0] goes with Field(1).
    for (int i = 0; i < names.size(); ++i) QCOMPARE(Field(i + 1)->accessibleName(), names[i]);
    QVERIFY(!Form1->windowIcon().isNull());
}

// What declares no font gets the original platform's Tahoma 8, and every
// font the windows declare is drawn as that platform draws text: no shaping
// or kerning for Latin script. The menu drops down in the desktop's font, as
// Windows draws its menus.
void MainWindowTest::defaultFonts() {
    QCOMPARE(QApplication::font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(QApplication::font().pointSize(), 8);
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             Form1, Form1->Label1, Form1->Edit1, Form1->Button1, Form1->Label4}) {
        const QFont font = control->font();
        // Tested as a bit, since other style strategy bits may be set alongside it.
        QVERIFY(font.styleStrategy() & QFont::PreferNoShaping);
        QVERIFY(!font.kerning());
    }
    QCOMPARE(Form1->Label1->font().family(), QStringLiteral("Arial Rounded MT Bold"));
    // The drop-down uses the desktop's general font, not the application font.
    QCOMPARE(Form1->Datei1->font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

void MainWindowTest::groupBoxesDrawFrameAndCaption_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::newRow("input") << "GroupBox1"
                           << "Berechnung";
    QTest::newRow("results") << "GroupBox2"
                             << "Ergebnis";
}

// A one-pixel frame whose top edge runs through the caption's middle and
// leaves a gap around the caption, which is drawn in the box's font.
void MainWindowTest::groupBoxesDrawFrameAndCaption() {
    QFETCH(QString, box);
    QFETCH(QString, caption);
    auto* group = Form1->findChild<TGroupBox*>(box);
    QVERIFY(group != nullptr);
    QCOMPARE(group->title(), caption);
    const QImage image = group->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The palette's Mid colour is the expected colour of every frame pixel.
    const QRgb frame = group->palette().color(QPalette::Mid).rgba();
    const QRect text = group->CaptionRect();
    // Half the font's line height is the row where the top edge crosses the caption's middle; a
    // 13-pixel line puts it at row 6.
    const int frameTop = QFontMetrics(group->font()).height() / 2;
    // The caption starts 8 pixels in from the left, at the very top.
    QCOMPARE(text.topLeft(), QPoint(8, 0));
    QCOMPARE(text.width(), QFontMetrics(group->font()).horizontalAdvance(caption));

    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    // The probes are the middle of the left, right and bottom edges, plus the top edge 2 pixels in
    // from each corner, clear of the caption.
    for (const QPoint& edge :
         {QPoint(0, bottom / 2), QPoint(right, bottom / 2), QPoint(right / 2, bottom),
          QPoint(2, frameTop), QPoint(right - 2, frameTop)}) {
        QCOMPARE(image.pixel(edge), frame);
    }
    // Inside the frame, and in the gaps before and after the caption, no line.
    QVERIFY(image.pixel(right / 2, bottom - 1) != frame);
    // One pixel before the caption and two after it must not be frame colour, showing the top edge
    // breaks around the caption.
    QVERIFY(image.pixel(text.left() - 1, frameTop) != frame);
    QVERIFY(image.pixel(text.right() + 2, frameTop) != frame);
    // The caption is drawn: dark ink within its rectangle.
    int ink = 0;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        // Each pixel with gray below 96 adds 1.
        for (int x = text.left(); x <= text.right(); ++x) ink += qGray(image.pixel(x, y)) < 96;
    }
    // More dark pixels than the caption is wide: a caption 60 wide needs at least 61. On failure,
    // the message shows the count.
    QVERIFY2(ink > text.width(), qPrintable(QString::number(ink)));
}

// The captions, in Arial bold, carry clearly more ink than the same caption
// in regular, at whatever scale the test runs.
void MainWindowTest::groupBoxCaptionsAreDrawnBold() {
    DRAVOMAT_SKIP_UNDER_WINE(
        "Wine draws Liberation Sans Bold for Arial at 11 px hardly "
        "heavier than the regular face");
    // Sums how much darker than the window colour each caption pixel is; lighter pixels count 0.
    // With a background of 240, a pixel of gray 40 adds 200.
    const auto captionInk = [](TGroupBox& box) {
        const QImage image = box.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const qreal scale = image.devicePixelRatio();
        const QRect caption = box.CaptionRect();
        // The caption rectangle is in logical pixels, while the grabbed image is in device pixels,
        // so it is scaled by the image's ratio.
        const QRect pixels =
            QRectF(QPointF(caption.topLeft()) * scale, QSizeF(caption.size()) * scale).toRect();
        const int ground = qGray(box.palette().color(QPalette::Window).rgb());
        qint64 ink = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                ink += std::max(0, ground - qGray(image.pixel(x, y)));
            }
        }
        return ink;
    };
    for (TGroupBox* box : {Form1->GroupBox1, Form1->GroupBox2}) {
        QVERIFY(box->font().bold());
        // A regular-weight twin with the same font, palette, title and size, so only the weight
        // differs.
        TGroupBox regular;
        QFont font = box->font();
        font.setBold(false);
        regular.setFont(font);
        regular.setPalette(box->palette());
        regular.setTitle(box->title());
        regular.resize(box->size());
        const qint64 boldInk = captionInk(*box);
        const qint64 regularInk = captionInk(regular);
        // Without this, two empty captions would pass, since 0 * 4 >= 0 * 5.
        QVERIFY(regularInk > 0);
        // The bold caption needs at least 1.25 times the regular ink, kept in integers: regular
        // 8000 needs bold 10000 or more. qint64 keeps the products from overflowing.
        QVERIFY2(boldInk * 4 >= regularInk * 5, qPrintable(QStringLiteral("%1: bold %2, regular %3")
                                                               .arg(box->objectName())
                                                               .arg(boldInk)
                                                               .arg(regularInk)));
    }
}

// Each label shows its whole text inside its group box, and runs under none of
// the fields and buttons beside it, whatever fonts stand in for the declared
// ones.
void MainWindowTest::labelsClearTheControls() {
    QList<TLabel*> labels;
    for (const QWidget* box : {Form1->GroupBox1, Form1->GroupBox2}) {
        // Only direct children count, so labels nested deeper are not collected.
        labels << box->findChildren<TLabel*>(Qt::FindDirectChildrenOnly);
    }
    // The nine labels of both boxes together; a different count means a label was added, removed
    // or moved out of a box.
    QCOMPARE(labels.size(), 9);
    for (const TLabel* label : labels) {
        const QString name = label->objectName();
        const QWidget* box = label->parentWidget();
        QVERIFY2(qobject_cast<const TGroupBox*>(box) != nullptr, qPrintable(name));
        QVERIFY2(
            label->width() >= QFontMetrics(label->DrawingFont()).horizontalAdvance(label->text()),
            qPrintable(name));
        // The label's geometry and the box's rect are both in the box's coordinates.
        QVERIFY2(box->rect().contains(label->geometry()), qPrintable(name));
        for (const QObject* child : box->children()) {
            const auto* control = qobject_cast<const QWidget*>(child);
            // Non-widgets, the label itself and other labels are skipped; only fields and buttons
            // must stay clear.
            if (control == nullptr || control == label || qobject_cast<const TLabel*>(control))
                continue;
            // Any overlap with a field or button fails, and the message names both widgets.
            QVERIFY2(!label->geometry().intersects(control->geometry()),
                     qPrintable(name + " " + control->objectName()));
        }
    }
}

DRAVOMAT_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
