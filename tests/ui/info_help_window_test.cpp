// The info and help windows: their declared contents, the banner, and how they
// are shown, closed and kept with the main window.

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "TestMain.h"
#include "WindowFixture.h"
#include "dravomat_version.h"
#include "platform/painting/AverageCharWidth.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "ui/Website.h"

namespace {

// Maps a window's class name, as the data rows spell it, to the shared form instance. Any other
// name yields null, and most callers use the result without checking, so rows must name only these
// two windows.
TForm* Window(const QString& name) {
    if (name == u"TForm2") return Form2;
    if (name == u"TForm3") return Form3;
    return nullptr;
}

// Finds the label by object name anywhere below the window, since findChild searches recursively.
// Returns null when the window name is unknown or no label has that name; labels() and the bold
// test check for null before going on.
TLabel* LabelOf(const QString& window, const QString& label) {
    TForm* form = Window(window);
    return form != nullptr ? form->findChild<TLabel*>(label) : nullptr;
}

// Joins with CR LF because the labels' texts are compared against exactly that separator, and
// several tests split on it again. For example, {"a", "", "b"} gives "a\r\n\r\nb", whose empty
// middle line survives the split.
QString Lines(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

// The label as drawn, and whether a pixel of it is ink: darker than the
// ground, which the label's empty bottom-right corner shows.
struct Drawing {
    // The grab converted to ARGB32, so that pixel() returns plain RGB values whatever format the
    // grab came in.
    QImage image;
    // Gray level, from 0 to 255, of the label's bottom-right pixel. It is taken as the background
    // that every ink and shade test compares against.
    int ground;
    // A pixel counts as ink only when it is more than 96 gray levels darker than the ground. With
    // a ground of 240, gray 143 is ink and 144 is not, so faint antialiased fringes mostly fall
    // outside.
    bool Ink(int x, int y) const { return qGray(image.pixel(x, y)) < ground - 96; }
};

// Shows the label's whole window but grabs only the label, in the label's own coordinates. If the
// window is not exposed in time, it returns an empty Drawing, whose null image makes the pixel
// loops run zero times.
Drawing Drawn(TLabel& label) {
    // A label fits itself when it is shown.
    label.window()->show();
    if (!QTest::qWaitForWindowExposed(label.window())) return {};
    const QImage image = label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The ground is read from this label's own grab, so the ink tests follow the real window
    // background rather than an assumed white.
    const int ground = qGray(image.pixel(image.width() - 1, image.height() - 1));
    return {image, ground};
}

// The first column of line `line` (of height `lineHeight`) with ink, from
// column `from` on.
std::optional<int> FirstInk(const Drawing& drawing, int line, int lineHeight, int from) {
    for (int x = from; x < drawing.image.width(); ++x) {
        for (int y = line * lineHeight; y < (line + 1) * lineHeight; ++y) {
            if (drawing.Ink(x, y)) return x;
        }
    }
    // Returns nullopt when the line has no ink at or right of `from`, for example on an empty line
    // or when `from` lies beyond the image width.
    return std::nullopt;
}

// Mirrors FirstInk, scanning from the right edge and with no start column, to give the rightmost
// ink column of one text line.
std::optional<int> LastInk(const Drawing& drawing, int line, int lineHeight) {
    for (int x = drawing.image.width() - 1; x >= 0; --x) {
        for (int y = line * lineHeight; y < (line + 1) * lineHeight; ++y) {
            if (drawing.Ink(x, y)) return x;
        }
    }
    return std::nullopt;
}

// Waits until `window` is the application's active window. (A window's own
// isActive() is already true while its owner is active.)
bool BecomesActive(QWidget* window) {
    // qWaitFor runs the event loop while it polls, until the predicate holds or its default
    // timeout passes. It returns false on timeout, and callers turn that into a failure through
    // QVERIFY.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

}  // namespace

// QTest runs the slots in the order they are declared and feeds each `_data` slot's rows to the
// slot of the same name. Every test works on the same global forms, which initTestCase creates
// once and init resets before each test.
class InfoHelpWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Creates the shared main, info and help forms once for the whole run. If that fails, no test
    // function runs.
    void initTestCase() { QVERIFY(StartWindows()); }
    void init();

    void windows_data();
    void windows();
    void labels_data();
    void labels();
    void labelsFitTheirWindow_data();
    void labelsFitTheirWindow();
    void labelFitsWhenShownAndAtEveryChange();
    void labelCondensesToKeepClearOfItsNeighbour();
    void versionLineFollowsTheProductVersion();
    void termsStayWithinTheirDeclaredBox();
    void websiteIsTheOneTheMenuOpens();
    void contactValuesLineUpAtTheThirdTabStop();
    void ampersandIsDrawnAsItStands();
    void tahomaBitmapsAtScale1Only_data();
    void tahomaBitmapsAtScale1Only();
    void boldIsDrawnHeavierThanRegular_data();
    void boldIsDrawnHeavierThanRegular();
    void bannerShowsUnscaledAtTheTopLeft();
    void bannerTransparencyShowsTheWindowBackground();

    void showingTwiceGivesOneActiveWindow_data();
    void showingTwiceGivesOneActiveWindow();
    void closingHidesAndShowingReturnsToTheSamePlace_data();
    void closingHidesAndShowingReturnsToTheSamePlace();
    void escapeAndEnterCloseNothing_data();
    void escapeAndEnterCloseNothing();
    void bothOpenAtOnceEachComesToTheFront();
    void hiddenWhileTheMainWindowIsMinimized();
    void ownedByTheMainWindow_data();
    void ownedByTheMainWindow();

private:
    static void addWindowColumn();
};

// Before every test, both secondary windows are hidden and the main window is restored and made
// active. Each test then starts from the same state, whatever the previous one left open,
// minimized or moved.
void InfoHelpWindowTest::init() {
    Form2->hide();
    Form3->hide();
    Form1->showNormal();
    Form1->activateWindow();
    // Activation happens asynchronously, so without this wait a test that compares activeWindow()
    // could still see the window the previous test left active.
    QVERIFY(BecomesActive(Form1));
}

// Shared data for the tests that run once per window: a single "window" column holding the two
// class names Window() understands.
void InfoHelpWindowTest::addWindowColumn() {
    QTest::addColumn<QString>("window");
    QTest::newRow("info window") << "TForm2";
    QTest::newRow("help window") << "TForm3";
}

void InfoHelpWindowTest::windows_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("labels");
    // Each row gives the caption, the client-area size in pixels and how many labels are found at
    // any depth under the form.
    QTest::newRow("info window") << "TForm2"
                                 << "Programm Info" << QSize(699, 437) << 5;
    QTest::newRow("help window") << "TForm3"
                                 << "Hilfe" << QSize(341, 386) << 9;
}

void InfoHelpWindowTest::windows() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(int, labels);
    TForm* form = Window(window);
    QCOMPARE(form->windowTitle(), caption);
    // Compares the central widget, not the frame, so the size excludes the title bar and borders
    // the platform adds around it.
    QCOMPARE(form->centralWidget()->size(), client);
    QCOMPARE(form->menuWidget(), nullptr);
    // findChildren searches recursively, so labels nested in inner widgets count too.
    QCOMPARE(form->findChildren<TLabel*>().size(), labels);
    QCOMPARE(form->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(form->font().pointSize(), 8);
    QVERIFY(!form->windowIcon().isNull());
    // Nothing in it takes the focus.
    for (QWidget* child : form->findChildren<QWidget*>()) {
        QCOMPARE(child->focusPolicy(), Qt::NoFocus);
    }
}

void InfoHelpWindowTest::labels_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");

    // 11 px is 8 points, 13 px 10 points, 15 px 11 points and 64 px 48 points
    // at 96 DPI.
    QTest::newRow("info Label1") << "TForm2"
                                 << "Label1" << QPoint(51, 167) << "Arial Rounded MT Bold" << 48
                                 << true << "Dravomat";
    // The expected version line comes from the same build macro the window uses. The row therefore
    // follows the product version instead of pinning a number.
    QTest::newRow("info Label4") << "TForm2"
                                 << "Label4" << QPoint(51, 264) << "Arial" << 11 << true
                                 << QStringLiteral(DRAVOMAT_VERSION_LINE);
    QTest::newRow("info Label2") << "TForm2"
                                 << "Label2" << QPoint(32, 310) << "Arial" << 10 << false
                                 << Lines({"Dieses Programm darf frei genutzt und",
                                           "unverändert weitergegeben werden.", "",
                                           "Online anbieten darf man es, sofern ein",
                                           "Verweis auf quindel.example gegeben ist."});
    // Tabs separate each caption from its value. The lines use different numbers of tabs so that
    // all values meet at one tab stop; contactValuesLineUpAtTheThirdTabStop checks this in pixels.
    QTest::newRow("info Label3")
        << "TForm2"
        << "Label3" << QPoint(413, 310) << "Arial" << 10 << false
        << Lines({"Quindel Software & Service", "Copyright © 2025–2026 Quindel",
                  "Entwicklung: Quindel-Team", "", "Homepage:\t\twww.quindel.example",
                  "E-Mail:\t\t\tinfo@quindel.example", "Chat:\t\t\t+49 000 0000000"});
    // Label5 is declared with an empty text. The fitting test's overlap check skips empty labels,
    // so this one may sit anywhere.
    QTest::newRow("info Label5") << "TForm2"
                                 << "Label5" << QPoint(32, 396) << "Arial" << 10 << false << "";

    // The trailing blank at the end of the first line is part of the expected text, because
    // QCOMPARE compares the strings exactly.
    QTest::newRow("help Label1") << "TForm3"
                                 << "Label1" << QPoint(20, 8) << "Tahoma" << 8 << true
                                 << Lines({"Mit diesem Programm können Sie den ",
                                           "Kraftstoffverbrauch Ihres Kraftfahrzeugs berechnen."});
    QTest::newRow("help Label2") << "TForm3"
                                 << "Label2" << QPoint(26, 48) << "Arial" << 8 << true
                                 << "1. Schritt";
    QTest::newRow("help Label3") << "TForm3"
                                 << "Label3" << QPoint(26, 68) << "Tahoma" << 8 << false
                                 << Lines({"Stellen Sie den Tageskilometer-Zähler auf Null",
                                           "und tanken Sie das Kraftfahrzeug voll."});
    QTest::newRow("help Label4") << "TForm3"
                                 << "Label4" << QPoint(26, 120) << "Arial" << 8 << true
                                 << "2. Schritt";
    QTest::newRow("help Label5") << "TForm3"
                                 << "Label5" << QPoint(26, 140) << "Tahoma" << 8 << false
                                 << Lines(
                                        {"Fahren Sie bis Sie wieder Tanken müssen oder wollen,",
                                         "ohne dabei den Tageskilometer-Zähler zwischendurch auf ",
                                         "Null zu stellen."});
    QTest::newRow("help Label6") << "TForm3"
                                 << "Label6" << QPoint(26, 208) << "Arial" << 8 << true
                                 << "3. Schritt";
    QTest::newRow("help Label7") << "TForm3"
                                 << "Label7" << QPoint(26, 228) << "Tahoma" << 8 << false
                                 << Lines({"Tanken Sie das Kraftfahrzeug wieder voll und",
                                           "notieren sich die gefahrenen Kilometer, getankten",
                                           "Liter und optional den Preis pro Liter und tragen",
                                           "diese im Programm ein."});
    QTest::newRow("help Label8") << "TForm3"
                                 << "Label8" << QPoint(26, 304) << "Arial" << 8 << true
                                 << "Hinweis";
    QTest::newRow("help Label9")
        << "TForm3"
        << "Label9" << QPoint(26, 324) << "Tahoma" << 8 << false
        << Lines({"Der Kraftstoffverbrauch hängt von vielen Faktoren ab,",
                  "wie: Beschleunigung, Steigung, Beladung und Temperatur.",
                  "Für ein genaueres Ergebnis notieren Sie sich möglichst viele",
                  "Verbrauchsfahrten und nehmen dann den Mittelwert."});
}

void InfoHelpWindowTest::labels() {
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QPoint, position);
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    // The control is checked for null before any property is read, since an unknown label name
    // gives null.
    TLabel* control = LabelOf(window, label);
    QVERIFY(control != nullptr);
    QCOMPARE(control->text(), text);
    QCOMPARE(control->pos(), position);
    QCOMPARE(control->font().family(), family);
    QCOMPARE(control->font().pointSize(), points);
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(control->font().italic(), false);
    // Only the info window's Label1, the product name, has its own text colour, dark red (128, 0,
    // 0). Every other label must use the application palette's WindowText.
    const QColor expected = label == u"Label1" && window == u"TForm2"
                                ? QColor(128, 0, 0)
                                : QApplication::palette().color(QPalette::WindowText);
    // Both the Active and Inactive colour groups are checked, so the text colour must not change
    // when the window loses focus.
    QCOMPARE(control->palette().color(QPalette::Active, QPalette::WindowText), expected);
    QCOMPARE(control->palette().color(QPalette::Inactive, QPalette::WindowText), expected);
    // The label must not paint its own background, so the window background, and on the info
    // window the banner area, shows behind it.
    QVERIFY(!control->autoFillBackground());
}

void InfoHelpWindowTest::labelsFitTheirWindow_data() {
    addWindowColumn();
}

// Each label is as large as its text and nothing of it is cut off by the
// window's edge or covered by another label.
void InfoHelpWindowTest::labelsFitTheirWindow() {
    QFETCH(QString, window);
    TForm* form = Window(window);
    form->show();  // labels fit themselves when shown
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QRect client = form->centralWidget()->rect();
    const QList<TLabel*> labels = form->findChildren<TLabel*>();
    for (TLabel* label : labels) {
        // Counts the lines by splitting on CR LF. The label's height must be exactly one font line
        // per line; for example, 5 lines at 16 px must give 80.
        const QStringList lines = label->text().split(QStringLiteral("\r\n"));
        // DrawingFont is the font the label actually paints with. It can differ from font() when
        // the text is condensed, so measuring with it matches what is on screen.
        const QFontMetrics metrics(label->DrawingFont());
        QCOMPARE(label->height(), metrics.height() * static_cast<int>(lines.size()));
        for (const QString& line : lines) {
            // Lines with tabs are skipped, because horizontalAdvance measures a tab as a single
            // character and not as a jump to the label's tab stop.
            if (!line.contains(u'\t')) QVERIFY(label->width() >= metrics.horizontalAdvance(line));
        }
        // Geometry is in central-widget coordinates, so this checks that the whole label lies
        // inside the client area.
        QVERIFY2(client.contains(label->geometry()), qPrintable(label->objectName()));
        // Compares every pair of labels, skipping empty ones because they draw nothing that could
        // be covered.
        for (TLabel* other : labels) {
            if (other != label && !label->text().isEmpty() && !other->text().isEmpty()) {
                QVERIFY2(!label->geometry().intersects(other->geometry()),
                         qPrintable(label->objectName() + " " + other->objectName()));
            }
        }
    }
}

// A hidden window's labels measure nothing until the window is shown; after
// that every change of text or font fits the label at once.
void InfoHelpWindowTest::labelFitsWhenShownAndAtEveryChange() {
    // Uses a bare widget rather than a form, so only TLabel's own fitting is measured.
    QWidget window;
    window.resize(400, 100);  // room for every text below, so none is condensed
    auto* label = new TLabel(&window);
    // 5 x 5 px is deliberately too small for the text. The check after setText shows that changing
    // the text while hidden leaves this geometry alone.
    label->setGeometry(10, 20, 5, 5);
    label->setFont(QFont(QStringLiteral("Tahoma"), 8));
    label->setText(QStringLiteral("Gefahrene Kilometer"));
    QCOMPARE(label->geometry(), QRect(10, 20, 5, 5));

    window.show();
    // The size already equals the hint when show() returns, before the first frame, so the fitting
    // happens synchronously on show.
    QCOMPARE(label->size(), label->sizeHint());  // before the first frame
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize fitted = label->size();
    QCOMPARE(fitted, label->sizeHint());
    // For one line, the height is exactly one line height of the font.
    QCOMPARE(fitted.height(), QFontMetrics(label->font()).height());
    QVERIFY(fitted.width() > 5);
    // Fitting changes only the size; the top-left corner stays where setGeometry put it.
    QCOMPARE(label->pos(), QPoint(10, 20));

    // A lone "\n" also breaks the line here, and while the label is visible its height follows at
    // once to two line heights.
    label->setText(QStringLiteral("Gefahrene Kilometer\nGetankte Liter"));
    QCOMPARE(label->height(), 2 * fitted.height());
    // A larger font while visible refits at once, so the width grows beyond the 8-point width.
    label->setFont(QFont(QStringLiteral("Tahoma"), 16));
    QVERIFY(label->width() > fitted.width());
    QCOMPARE(label->size(), label->sizeHint());
}

// A label whose text would run under the control to its right, or past its
// window's edge, draws it condensed within the room it has; a control on
// other rows takes no room from it.
void InfoHelpWindowTest::labelCondensesToKeepClearOfItsNeighbour() {
    QWidget window;
    window.resize(300, 100);
    auto* field = new QWidget(&window);
    // The field spans x 100 to 149 and y 5 to 26. That overlaps the row of the label at y 10,
    // which leaves the label 90 px, from x 10 to x 100.
    field->setGeometry(100, 5, 50, 22);
    auto* below = new QWidget(&window);
    // This widget lies at y 40 to 59, in no row of the label at y 10, so it must not narrow the
    // label's room.
    below->setGeometry(40, 40, 20, 20);
    auto* label = new TLabel(&window);
    label->move(10, 10);
    label->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    const QString text = QStringLiteral("Gesamtkosten der Strecke");
    label->setText(text);
    // This precondition makes sure the natural width exceeds the 90 px available, so condensing is
    // forced.
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(text) > 90);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A stretch below 100 means the drawing font is narrowed horizontally.
    QVERIFY(label->DrawingFont().stretch() < 100);
    QVERIFY(label->width() <= 90);
    // Even condensed, the label stays wide enough for the whole text in its drawing font, so
    // nothing is clipped.
    QVERIFY(label->width() >= QFontMetrics(label->DrawingFont()).horizontalAdvance(text));

    // Moved below the field, it has the room up to the window's edge.
    label->move(10, 60);
    // At y 60 the label shares no rows with the field (y 5 to 26) or the other widget (y 40 to
    // 59). Only the window's right edge at 300 limits the longer text.
    label->setText(text + QStringLiteral(" und noch viel mehr Text dazu"));
    QVERIFY(label->geometry().right() < 300);
    // Back to the short text, which fits at full width, so the condensing is undone.
    label->setText(text);
    QCOMPARE(label->DrawingFont().stretch(), label->font().stretch());
    // The size returns to the natural advance and one line height of the unstretched font.
    QCOMPARE(label->size(), QSize(QFontMetrics(label->font()).horizontalAdvance(text),
                                  QFontMetrics(label->font()).height()));
}

// The line names the version of the one product source and the system the
// build is for.
void InfoHelpWindowTest::versionLineFollowsTheProductVersion() {
    // Builds "major.minor" from the two version macros, for example 1 and 0 give "1.0".
    const QString version =
        QStringLiteral("%1.%2").arg(DRAVOMAT_VERSION_MAJOR).arg(DRAVOMAT_VERSION_MINOR);
    QCOMPARE(version, QStringLiteral("1.0"));
#if defined(_WIN64)
    // On the two build targets the test knows, the whole line is fixed. On any other target, only
    // the part up to the system name is checked.
    QCOMPARE(Form2->Label4->text(), "Version " + version + " für Windows 64-Bit");
#elif defined(__linux__) && defined(__x86_64__)
    QCOMPARE(Form2->Label4->text(), "Version " + version + " für Linux 64-Bit");
#else
    QVERIFY(Form2->Label4->text().startsWith("Version " + version + " für "));
#endif
    // The product name and the organisation line also come from build macros, so the window and
    // the build metadata cannot drift apart.
    QCOMPARE(Form2->Label1->text(), QStringLiteral(DRAVOMAT_PRODUCT));
    QVERIFY(Form2->Label3->text().startsWith(QStringLiteral(DRAVOMAT_ORGANISATION)));
}

// The terms read as whole sentences ending in the given reference to the
// website, and their text fits the box the window declares for them.
void InfoHelpWindowTest::termsStayWithinTheirDeclaredBox() {
    // The window is shown first because labels measure their size only once their window is shown.
    Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    const QStringList lines = Form2->Label2->text().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 5);
    // The empty third line separates the two paragraphs of the terms.
    QCOMPARE(lines[2], QString());
    QVERIFY(lines[4].startsWith(QStringLiteral("Verweis auf ")));
    QVERIFY(lines[4].endsWith(QStringLiteral(" gegeben ist.")));
    for (int i : {0, 1, 3}) QVERIFY2(!lines[i].trimmed().isEmpty(), qPrintable(lines[i]));
    // Each of the two paragraphs is one sentence.
    QVERIFY(lines[1].endsWith(u'.'));
    QVERIFY(!lines[0].contains(u'.') && !lines[3].contains(u'.'));
    QVERIFY(lines[0].at(0).isUpper() && lines[3].at(0).isUpper());
    // The box is 250 x 80 px. With five lines, the height limit allows at most 16 px per line.
    const QSize declared(250, 80);
    QVERIFY2(Form2->Label2->width() <= declared.width(),
             qPrintable(QString::number(Form2->Label2->width())));
    QVERIFY2(Form2->Label2->height() <= declared.height(),
             qPrintable(QString::number(Form2->Label2->height())));
    QCOMPARE(Form2->Label5->text(), QString());
    Form2->hide();
}

// The info window names the site the menu's picture item opens.
void InfoHelpWindowTest::websiteIsTheOneTheMenuOpens() {
    // The address is the constant the menu's picture item uses.
    const QUrl website(QString::fromLatin1(kWebsiteAddress));
    QVERIFY(website.isValid());
    // Accepts only a scheme, a host and a trailing slash, with no path, query or port.
    QCOMPARE(website.toString(), "https://" + website.host() + "/");
    QVERIFY(website.host().endsWith(QStringLiteral(".example")));
    const QStringList contact = Form2->Label3->text().split(QStringLiteral("\r\n"));
    QCOMPARE(contact.at(4).section(u'\t', -1), website.host());
    QCOMPARE(contact.at(5).section(u'\t', -1), "info@" + website.host().section(u'.', 1));
    const QStringList terms = Form2->Label2->text().split(QStringLiteral("\r\n"));
    // Without "www.", so that the line fits the terms' declared width.
    QCOMPARE(terms.last(), "Verweis auf " + website.host().section(u'.', 1) + " gegeben ist.");
}

void InfoHelpWindowTest::contactValuesLineUpAtTheThirdTabStop() {
    TLabel& label = *Form2->Label3;
    const QStringList lines = label.text().split(QStringLiteral("\r\n"));
    const QFontMetrics metrics(label.font());
    const Drawing drawn = Drawn(label);
    // Sets a tab stop of eight average character widths of the label's font. For a 5 px average
    // this is 40, so the third stop is at 120.
    const int tabStop = 8 * AverageCharWidth(label.font());
    QList<int> starts;
    for (int line = 4; line <= 6; ++line) {
        const QString caption = lines.at(line).section(u'\t', 0, 0);
        // The caption's width in pixels, taken from the font metrics rather than the drawing.
        const int captionEnd = metrics.horizontalAdvance(caption);
        // The website caption is longer than one stop, the others shorter,
        // which is why the first has two tabs and the others three.
        QCOMPARE(captionEnd >= tabStop, line == 4);
        // Every caption ends before the second stop, so the number of tabs, not the caption's
        // length, decides which stop the value lands on.
        QVERIFY(captionEnd < 2 * tabStop);
        // The search starts two pixels past the caption's advance, so the caption's last glyph is
        // not taken for the value's start. Each line is assumed to be exactly one font height
        // tall.
        const auto start = FirstInk(drawn, line, metrics.height(), captionEnd + 2);
        QVERIFY(start.has_value());
        starts << *start;
    }
    // Values begin at the stop, give or take the first glyph's side bearing.
    for (int start : starts) {
        // With a tab stop of 40 px, each value must start in columns 120 to 122.
        QVERIFY2(start >= 3 * tabStop && start <= 3 * tabStop + 2,
                 qPrintable(QString::number(start)));
    }
    // The three values must also start within 2 px of each other.
    QVERIFY(std::abs(starts[0] - starts[1]) <= 2 && std::abs(starts[1] - starts[2]) <= 2);
}

void InfoHelpWindowTest::boldIsDrawnHeavierThanRegular_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    // At least this many percent more ink: at text sizes a bold stem is about
    // twice as wide, in a 64-pixel name a fifth wider.
    QTest::addColumn<int>("heavier");
    QTest::newRow("help introduction, Tahoma") << "TForm3"
                                               << "Label1" << 25;
    QTest::newRow("help heading, Arial") << "TForm3"
                                         << "Label2" << 25;
    QTest::newRow("info version line, Arial") << "TForm2"
                                              << "Label4" << 25;
    QTest::newRow("info name, Arial Rounded MT Bold") << "TForm2"
                                                      << "Label1" << 10;
}

// The same text in the same font and size carries clearly more ink in bold
// than in regular.
void InfoHelpWindowTest::boldIsDrawnHeavierThanRegular() {
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(int, heavier);
    TLabel* bold = LabelOf(window, label);
    QVERIFY(bold != nullptr);
    // Only Arial labels at 8 points or less are skipped under Wine; the macro's message gives the
    // reason.
    if (bold->font().family() == u"Arial" && bold->font().pointSize() <= 8) {
        DRAVOMAT_SKIP_UNDER_WINE(
            "Wine draws Liberation Sans Bold for Arial at 11 px hardly "
            "heavier than the regular face");
    }
    QVERIFY(bold->font().bold());
    // The twin window uses the same palette and size, so the regular twin is drawn on the same
    // background and its ground is measured the same way.
    QWidget twinWindow;
    twinWindow.setPalette(bold->window()->palette());
    twinWindow.resize(bold->window()->size());
    // The twin differs only in weight: same font otherwise and same text.
    auto* regular = new TLabel(&twinWindow);
    QFont regularFont = bold->font();
    regularFont.setBold(false);
    regular->setFont(regularFont);
    regular->setText(bold->text());

    // Sums how much darker each pixel is than the ground, with lighter pixels adding 0. A pixel at
    // gray 40 on a ground of 240 adds 200. Unlike Ink, faint antialiased pixels count too, in
    // proportion to their darkness.
    const auto ink = [](const Drawing& drawing) {
        qint64 sum = 0;
        for (int y = 0; y < drawing.image.height(); ++y) {
            for (int x = 0; x < drawing.image.width(); ++x) {
                sum += std::max(0, drawing.ground - qGray(drawing.image.pixel(x, y)));
            }
        }
        return sum;
    };
    // Drawn shows each label's own window, which for the twin is twinWindow.
    const qint64 boldInk = ink(Drawn(*bold));
    const qint64 regularInk = ink(Drawn(*regular));
    // A zero regular sum would make the ratio meaningless and the bound below always true.
    QVERIFY(regularInk > 0);
    // Logs the scale and the ink ratio, so the margin can be read in the test output even when the
    // row passes.
    qInfo("%s at scale %.2f: bold/regular ink %.2f", qPrintable(label), bold->devicePixelRatioF(),
          static_cast<double>(boldInk) / static_cast<double>(regularInk));
    // Cross-multiplies instead of dividing. With heavier 25, bold needs at least 1.25 times the
    // regular ink; for a regular sum of 10000, bold needs 12500 or more.
    QVERIFY2(boldInk * 100 >= regularInk * (100 + heavier),
             qPrintable(QStringLiteral("bold %1, regular %2").arg(boldInk).arg(regularInk)));
}

void InfoHelpWindowTest::tahomaBitmapsAtScale1Only_data() {
    QTest::addColumn<QString>("label");
    QTest::newRow("introduction, bold") << "Label1";
    QTest::newRow("first step, regular") << "Label3";
}

// Tahoma (Wine's, with bitmaps of its small sizes) is drawn from its bitmaps
// at scale 1, in ink and ground alone, and antialiased from its outlines at
// every other scale: also where the platform scales in its own right, as
// Wayland does, whose fonts follow the rules of device-independent sizes.
void InfoHelpWindowTest::tahomaBitmapsAtScale1Only() {
    QFETCH(QString, label);
    TLabel* control = LabelOf(QStringLiteral("TForm3"), label);
    QVERIFY(control != nullptr);
    // QFontInfo reports the family actually resolved, so the row fails if the system substitutes
    // another font.
    QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Tahoma"));
    const Drawing drawing = Drawn(*control);
    // The darkest gray in the grab is taken as the ink colour.
    int darkest = 255;
    for (int y = 0; y < drawing.image.height(); ++y) {
        for (int x = 0; x < drawing.image.width(); ++x) {
            darkest = std::min(darkest, qGray(drawing.image.pixel(x, y)));
        }
    }
    // Counts pixels strictly between the ink and the ground, which are shades that only
    // antialiasing produces.
    int shades = 0;
    for (int y = 0; y < drawing.image.height(); ++y) {
        for (int x = 0; x < drawing.image.width(); ++x) {
            const int gray = qGray(drawing.image.pixel(x, y));
            shades += gray > darkest && gray < drawing.ground ? 1 : 0;
        }
    }
    // At scale 1, bitmap glyphs give two tones and so no shades. At any other scale, more than 100
    // shaded pixels are required, which shows outline rendering.
    if (qFuzzyCompare(control->devicePixelRatioF(), 1.0)) {
        QCOMPARE(shades, 0);
    } else {
        QVERIFY2(shades > 100, qPrintable(QString::number(shades)));
    }
}

void InfoHelpWindowTest::ampersandIsDrawnAsItStands() {
    TLabel& label = *Form2->Label3;
    // The first line of Label3 is the company line, the one that holds the ampersand.
    const QString company = label.text().section(QStringLiteral("\r\n"), 0, 0);
    QVERIFY(company.contains(u'&'));
    const QFontMetrics metrics(label.font());
    const auto end = LastInk(Drawn(label), 0, metrics.height());
    QVERIFY(end.has_value());
    // Drawn whole, the line is as long as its text with the "&", not without it.
    QVERIFY(std::abs(*end + 1 - metrics.horizontalAdvance(company)) <= 2);
    // The end must also lie more than 2 px past the width without the "&". A label that dropped
    // the ampersand as a mnemonic marker would fail here.
    QVERIFY(*end + 1 > metrics.horizontalAdvance(QString(company).remove(u'&')) + 2);
}

void InfoHelpWindowTest::bannerShowsUnscaledAtTheTopLeft() {
    TImage* banner = Form2->Image1;
    // The banner covers the window's top-left 700 x 161 px.
    QCOMPARE(banner->geometry(), QRect(0, 0, 700, 161));
    const QImage picture(QStringLiteral(":/dravomat/banner.png"));
    QCOMPARE(picture.size(), QSize(700, 161));
    // The resource must have an alpha channel; bannerTransparencyShowsTheWindowBackground relies
    // on its transparent pixels.
    QVERIFY(picture.hasAlphaChannel());
    // On a monitor scaled above 1 the banner drawn with twice the pixels.
    const qreal density = banner->devicePixelRatioF() > 1 ? 2 : 1;
    // The device-independent size is the pixel size divided by the ratio. At density 2 the picture
    // is 1400 x 322 px but lays out as 700 x 161.
    QCOMPARE(banner->picture().deviceIndependentSize(), QSizeF(700, 161));
    QCOMPARE(banner->picture().devicePixelRatio(), density);
    QCOMPARE(banner->picture().size(), QSize(700, 161) * density);
    // The picture is drawn at the origin and at its device-independent size, with no scaling to
    // the widget.
    QCOMPARE(banner->PictureRect(), QRect(0, 0, 700, 161));
}

void InfoHelpWindowTest::bannerTransparencyShowsTheWindowBackground() {
    // Uses the form's own Show(), as the menu path does, rather than QWidget::show().
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    const QImage picture =
        QImage(QStringLiteral(":/dravomat/banner.png")).convertToFormat(QImage::Format_ARGB32);
    // Grabs the whole window as RGB32 so every pixel reads as opaque and compares directly with a
    // colour.
    const QImage shown = Form2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor background = Form2->palette().color(QPalette::Window);
    int transparent = 0;
    int opaque = 0;
    // Samples every third pixel in both directions, inside the picture's rows and the width that
    // both images share.
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < shown.width() && x < picture.width(); x += 3) {
            const QRgb source = picture.pixel(x, y);
            // Fully transparent source pixels must show exactly the window's background colour.
            if (qAlpha(source) == 0) {
                QCOMPARE(QColor(shown.pixel(x, y)), background);
                ++transparent;
            } else if (qAlpha(source) == 255) {
                // Fully opaque source pixels must show the picture's own colour; OR-ing in
                // 0xFF000000 sets alpha to 255 to match the RGB32 grab. Partly transparent pixels
                // are skipped because their blend depends on both colours.
                QCOMPARE(shown.pixel(x, y), source | 0xFF000000u);
                ++opaque;
            }
        }
    }
    // Both kinds of pixel must appear in quantity, so the test cannot pass with nothing compared.
    QVERIFY(transparent > 100);
    QVERIFY(opaque > 100);
}

void InfoHelpWindowTest::showingTwiceGivesOneActiveWindow_data() {
    addWindowColumn();
}

void InfoHelpWindowTest::showingTwiceGivesOneActiveWindow() {
    QFETCH(QString, window);
    TForm* form = Window(window);
    // Picks the main-window menu action that opens this window.
    QAction* item = form == Form2 ? Form1->ProgrammInfo1 : Form1->Hilfe1;
    // Counts the top-level widgets before any trigger, so a second trigger that created another
    // window would show up in the count.
    const qsizetype windows = QApplication::topLevelWidgets().size();
    item->trigger();
    QVERIFY(BecomesActive(form));
    // Records the position after the first show; the second trigger must neither move the window
    // nor change its state.
    const QPoint where = form->pos();
    item->trigger();
    QVERIFY(BecomesActive(form));
    QCOMPARE(QApplication::activeWindow(), form);
    QCOMPARE(form->pos(), where);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QCOMPARE(form->windowState(), Qt::WindowNoState);
}

void InfoHelpWindowTest::closingHidesAndShowingReturnsToTheSamePlace_data() {
    addWindowColumn();
}

void InfoHelpWindowTest::closingHidesAndShowingReturnsToTheSamePlace() {
    QFETCH(QString, window);
    // A QPointer, so a window deleted on close would read as null instead of dangling.
    QPointer<TForm> form = Window(window);
    form->Show();
    QVERIFY(BecomesActive(form));
    // The offset puts the window where it would not go by itself, so coming back there shows the
    // position was kept.
    const QPoint place = form->pos() + QPoint(37, 29);
    form->move(place);
    // close() returns true when the close was accepted.
    QVERIFY(form->close());
    QVERIFY(!form.isNull());
    QVERIFY(!form->isVisible());
    QVERIFY(Form1->isVisible());
    form->Show();
    QVERIFY(BecomesActive(form));
    QCOMPARE(form->pos(), place);
    // After showing again, the client area is back at its maximum size.
    QCOMPARE(form->centralWidget()->size(), form->centralWidget()->maximumSize());
}

void InfoHelpWindowTest::escapeAndEnterCloseNothing_data() {
    addWindowColumn();
}

void InfoHelpWindowTest::escapeAndEnterCloseNothing() {
    QFETCH(QString, window);
    TForm* form = Window(window);
    form->Show();
    QVERIFY(BecomesActive(form));
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        // Each key goes both to the window and to its central widget, since with no focusable
        // child either one could be the target.
        QTest::keyClick(form, key);
        QTest::keyClick(form->centralWidget(), key);
        // After every key, the window must still be visible and still active.
        QVERIFY(form->isVisible());
        QCOMPARE(QApplication::activeWindow(), form);
    }
    QVERIFY(Form1->isVisible());
}

void InfoHelpWindowTest::bothOpenAtOnceEachComesToTheFront() {
    // Opens the info window, then the help window, then the info window again, and checks that the
    // triggered one is activated each time while the others stay visible.
    Form1->ProgrammInfo1->trigger();
    QVERIFY(BecomesActive(Form2));
    Form1->Hilfe1->trigger();
    QVERIFY(BecomesActive(Form3));
    QVERIFY(Form2->isVisible());
    Form1->ProgrammInfo1->trigger();
    QVERIFY(BecomesActive(Form2));
    QVERIFY(Form3->isVisible());
    QVERIFY(Form1->isVisible());
}

void InfoHelpWindowTest::hiddenWhileTheMainWindowIsMinimized() {
    // The macro skips this test under Wine, for the reason given.
    DRAVOMAT_SKIP_UNDER_WINE(
        "Wine under openbox does not always map both owned windows "
        "again after this quick sequence of minimize and restore");
    Form2->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    // The move lets the restore check tell a kept position from a default one.
    Form2->move(Form2->pos() + QPoint(11, 13));
    const QPoint place = Form2->pos();
    // The help window was closed before: it stays closed.
    Form3->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    // The help window is opened and closed before minimizing, so it must not come back with the
    // main window.
    Form3->close();

    Form1->showMinimized();
    // QTRY_VERIFY polls, because the owned window hides asynchronously after the main window
    // minimizes.
    QTRY_VERIFY(!Form2->isVisible());
    QVERIFY(!Form3->isVisible());

    Form1->showNormal();
    // Only the window that was open at the time of minimizing returns, at its moved position.
    QTRY_VERIFY(Form2->isVisible());
    QCOMPARE(Form2->pos(), place);
    QVERIFY(!Form3->isVisible());

    // And again, with both open.
    Form3->Show();
    Form1->showMinimized();
    // With both windows open, both must hide with the main window and both come back after the
    // restore.
    QTRY_VERIFY(!Form2->isVisible() && !Form3->isVisible());
    Form1->showNormal();
    QTRY_VERIFY(Form2->isVisible() && Form3->isVisible());
}

void InfoHelpWindowTest::ownedByTheMainWindow_data() {
    addWindowColumn();
}

// Owned windows are what keeps them in front of the main window and off the
// task bar: Qt makes the main window their transient parent.
void InfoHelpWindowTest::ownedByTheMainWindow() {
    QFETCH(QString, window);
    TForm* form = Window(window);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The main window is the form's QWidget parent. The form still counts as a window because of
    // its window flags.
    QCOMPARE(form->parentWidget(), Form1);
    QVERIFY(form->isWindow());
    QVERIFY(form->windowHandle() != nullptr);
    // The platform window's transient parent is the main window's platform window.
    QCOMPARE(form->windowHandle()->transientParent(), Form1->windowHandle());
    // The type X11 marks as transient for its owner (WM_TRANSIENT_FOR).
    QCOMPARE(form->windowType(), Qt::Dialog);
    const Qt::WindowFlags flags = form->windowFlags();
    // Minimize and maximize buttons must be absent, while the close button must be present.
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(form->close());
    QVERIFY(Form1->isVisible());
}

// Expands to the test program's entry point for this class. The moc include after it supplies the
// meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
DRAVOMAT_TEST_MAIN(InfoHelpWindowTest)
#include "info_help_window_test.moc"
