// "Berechnen" through the real button: results, the validation dialog and the
// error box, each closed from the test as a user closes it.

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QTest>
#include <QTextLayout>

#include "ModalBoxes.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/MessageText.h"

Q_DECLARE_METATYPE(CloseBy)

namespace {

const QString kValidation = QString::fromStdU16String(std::u16string(kValidationMessage));

// A field text as the error box shows it quoted: isolated for bidirectional
// display.
QString Isolated(const QString& fieldText) {
    return QChar(0x2068) + fieldText + QChar(0x2069);
}

QString WithoutIsolates(QString text) {
    return text.remove(QChar(0x2068)).remove(QChar(0x2069));
}

enum class Box { None, Message, Error };

std::optional<SeenBox> ClickBerechnen(CloseBy how = CloseBy::DefaultButton) {
    return RunCatchingBox([] { QTest::mouseClick(Form1->Button1, Qt::LeftButton); }, how);
}

}  // namespace

Q_DECLARE_METATYPE(Box)

class CalculationWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(StartWindows()); }
    void init() {
        ChangeLocale(QLocale(QLocale::German, QLocale::Germany));
        SetFields({"0", "0", "0", "0", "0", "0"});
    }

    void click_data();
    void click();
    void validationDialog_data();
    void validationDialog();
    void errorBoxAndTheLoopGoesOn();
    void pastedTextCannotTurnTheMessageAround_data();
    void pastedTextCannotTurnTheMessageAround();
    void megabyteFieldTextInTheErrorBox();
    void pointLocale();
    void enterAndSpaceOnBerechnenCalculate();
};

void CalculationWindowTest::click_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("text");

    // The window's own part of a click: results reach the fields, the
    // validation message comes in the plain dialog, an error in the error box
    // with the fields written before it kept. Which inputs give which outcome
    // is the calculation's, tested on its own.
    const QStringList untouched{"0", "0", "0"};
    const QString huge = "1" + QString(200, u'0');
    QTest::newRow("start: all zero")
        << QStringList{"0", "0", "0"} << untouched << Box::Message << kValidation;
    QTest::newRow("worked example") << QStringList{"350", "28,5", "1,45"}
                                    << QStringList{"8,14", "11,8", "41,32"} << Box::None << "";
    QTest::newRow("km not a number") << QStringList{"abc", "1", "1"} << untouched << Box::Error
                                     << "'abc' ist kein gültiger Gleitkommawert.";
    QTest::newRow("empty price: consumption stays")
        << QStringList{"350", "28,5", ""} << QStringList{"8,14", "0", "0"} << Box::Error
        << "'' ist kein gültiger Gleitkommawert.";
    QTest::newRow("total overflows")
        << QStringList{huge, huge, huge} << QStringList{"100", "1E202", "0"} << Box::Error
        << "Gleitkommaüberlauf.";
    QTest::newRow("markup is shown as text")
        << QStringList{"<b>x</b>", "1", "1"} << untouched << Box::Error
        << "'<b>x</b>' ist kein gültiger Gleitkommawert.";
}

void CalculationWindowTest::click() {
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, results);
    QFETCH(Box, box);
    QFETCH(QString, text);

    SetFields(inputs);
    const auto seen = ClickBerechnen();
    QCOMPARE(FieldTexts(), inputs + results);
    QCOMPARE(seen.has_value(), box != Box::None);
    if (!seen) return;
    // The message as it stands; only a quoted field text is shown isolated.
    QCOMPARE(WithoutIsolates(seen->text), text);
    const QString copied = BoxClipboardText(Application->Title(), text, seen->buttons);
    QCOMPARE(seen->copiedByCtrlC, copied);
    QCOMPARE(seen->copiedByCtrlInsert, copied);
    QCOMPARE(seen->title, Application->Title());
    QCOMPARE(seen->modality, Qt::ApplicationModal);
    if (box == Box::Message) {
        QCOMPARE(seen->icon, QMessageBox::NoIcon);
        QCOMPARE(seen->buttons, QStringList{"OK"});
        QCOMPARE(seen->defaultButton, QStringLiteral("OK"));
    } else {
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(seen->buttons.size(), 1);
        QVERIFY(seen->hasStandardOk);
    }
}

void CalculationWindowTest::validationDialog_data() {
    QTest::addColumn<CloseBy>("how");
    QTest::newRow("OK") << CloseBy::DefaultButton;
    QTest::newRow("Enter") << CloseBy::Enter;
    QTest::newRow("Esc") << CloseBy::Escape;
    QTest::newRow("close box") << CloseBy::CloseBox;
}

void CalculationWindowTest::validationDialog() {
    QFETCH(CloseBy, how);
    Form1->Button1->setFocus(Qt::TabFocusReason);
    const auto seen = ClickBerechnen(how);
    QVERIFY(seen.has_value());
    QCOMPARE(seen->owner, Form1);
    QCOMPARE(seen->textFont, QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    QScreen* screen = Form1->screen();
    QCOMPARE(seen->frame.topLeft(),
             DialogOrigin(screen->availableGeometry(), seen->frame.size(), -1, -1));
    // The box is gone, the main window active again and the focus where it was.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);
}

void CalculationWindowTest::errorBoxAndTheLoopGoesOn() {
    SetFields({"1,5,3", "1", "1"});
    const auto error = ClickBerechnen(CloseBy::Escape);
    QVERIFY(error.has_value());
    QCOMPARE(error->text, "'" + Isolated("1,5,3") + "' ist kein gültiger Gleitkommawert.");
    QCOMPARE(error->textFont, QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);

    SetFields({"350", "28,5", "1,45"});
    QVERIFY(!ClickBerechnen().has_value());
    QCOMPARE(FieldTexts(), (QStringList{"350", "28,5", "1,45", "8,14", "11,8", "41,32"}));
}

namespace {

// Where the text's logical position `index` is drawn, laid out on one line in
// the direction its own first strong character gives, as a label does.
qreal DrawnAt(const QString& text, qsizetype index) {
    QTextLayout layout(text, QApplication::font());
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return line.cursorToX(static_cast<int>(index));
}

}  // namespace

void CalculationWindowTest::pastedTextCannotTurnTheMessageAround_data() {
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<QString>("shownQuote");  // between the apostrophes
    auto row = [](const char* name, const QString& text) {
        QTest::newRow(name) << text << Isolated(text);
    };
    row("right-to-left override", QStringLiteral("\u202E350"));
    row("override in the middle", QStringLiteral("35\u202E0"));
    row("right-to-left embedding", QStringLiteral("\u202B350"));
    row("Hebrew", QStringLiteral("\u05E9\u05DC\u05D5\u05DD"));
    row("Arabic and an override", QStringLiteral("\u0627\u202E1"));
    // The field's own isolates are balanced, so that they cannot end ours.
    QTest::newRow("closing isolate, then an override")
        << QStringLiteral("\u2069\u202E350") << QStringLiteral("\u2068\u2068\u2069\u202E350\u2069");
    QTest::newRow("right-to-left isolate left open")
        << QStringLiteral("\u2067\u05E9") << QStringLiteral("\u2068\u2067\u05E9\u2069\u2069");
}

// The field text is isolated in the box as shown: the rest of the message
// reads left to right after it, and the copied message is the exact one.
void CalculationWindowTest::pastedTextCannotTurnTheMessageAround() {
    QFETCH(QString, fieldText);
    QFETCH(QString, shownQuote);
    SetFields({fieldText, "1", "1"});
    const auto seen = ClickBerechnen();
    QVERIFY(seen.has_value());
    const QString suffix = QStringLiteral("' ist kein gültiger Gleitkommawert.");
    QCOMPARE(seen->text, "'" + shownQuote + suffix);

    const QString shown = seen->text;
    const qsizetype words = shown.lastIndexOf(QStringLiteral("ist kein"));
    const qsizetype last = shown.lastIndexOf(QStringLiteral("Gleitkommawert"));
    QVERIFY2(DrawnAt(shown, 0) < DrawnAt(shown, words), "message starts right of its quote");
    QVERIFY2(DrawnAt(shown, words) < DrawnAt(shown, last), "message drawn right to left");

    const QString message =
        QString::fromStdU16String(EConvertError(fieldText.toStdU16String()).Message()) + ".";
    QCOMPARE(message, "'" + fieldText + suffix);
    QCOMPARE(seen->copiedByCtrlC, BoxClipboardText(Application->Title(), message, {"OK"}));
}

// A pasted megabyte: the box shows the beginning of it and fits the screen;
// copying gives the whole message.
void CalculationWindowTest::megabyteFieldTextInTheErrorBox() {
    QString megabyte = QStringLiteral("\u202E");
    while (megabyte.size() < (1 << 20)) megabyte += QStringLiteral("350,5x ");
    SetFields({megabyte, "1", "1"});
    const auto seen = ClickBerechnen();
    QVERIFY(seen.has_value());
    QVERIFY2(Form1->screen()->availableGeometry().contains(seen->frame),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(seen->frame.x())
                            .arg(seen->frame.y())
                            .arg(seen->frame.width())
                            .arg(seen->frame.height())));
    QVERIFY(seen->text.size() < 300);
    QVERIFY(
        seen->text.startsWith("'" + Isolated(megabyte.left(kShownFieldTextLimit) + QChar(0x2026))));
    const QString message = "'" + megabyte + "' ist kein gültiger Gleitkommawert.";
    QVERIFY(seen->copiedByCtrlC == BoxClipboardText(Application->Title(), message, {"OK"}));
    QCOMPARE(Form1->Edit1->Text().size(), megabyte.size());
}

void CalculationWindowTest::pointLocale() {
    ChangeLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(int{Application->FormatSettings().DecimalSeparator}, int{u'.'});
    SetFields({"350", "28", "2"});
    QVERIFY(!ClickBerechnen().has_value());
    QCOMPARE(FieldTexts(), (QStringList{"350", "28", "2", "8", "16", "56"}));

    SetFields({"350", "12,5", "2"});
    const auto error = ClickBerechnen();
    QVERIFY(error.has_value());
    QCOMPARE(error->text, "'" + Isolated("12,5") + "' ist kein gültiger Gleitkommawert.");

    SetFields({"350", "28.5", "1.45", "0", "0", "0"});
    QVERIFY(!ClickBerechnen().has_value());
    QCOMPARE(FieldTexts().mid(3), (QStringList{"8.14", "11.8", "41.32"}));
}

void CalculationWindowTest::enterAndSpaceOnBerechnenCalculate() {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SetFields({"350", "28,5", "1,45", "0", "0", "0"});
        Form1->Button1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form1->Button1, key);
        QCOMPARE(Form1->Edit6->Text(), QStringLiteral("41,32"));
    }
}

DRAVOMAT_TEST_MAIN(CalculationWindowTest)
#include "calculation_window_test.moc"
