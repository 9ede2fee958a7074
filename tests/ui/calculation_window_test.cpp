// "Berechnen" through the real button: results, the validation dialog and the
// error box, each closed from the test as a user closes it.

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QTest>

#include "ModalBoxes.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include "platform/DialogPlacement.h"

Q_DECLARE_METATYPE(CloseBy)

namespace {

const QString kValidation = QString::fromStdU16String(std::u16string(kValidationMessage));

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
    void pointLocale();
    void enterAndSpaceOnBerechnenCalculate();
};

void CalculationWindowTest::click_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("text");

    const QStringList untouched{"0", "0", "0"};
    const QString tiny = "0," + QString(299, u'0') + "1";
    const QString huge = "1" + QString(200, u'0');
    QTest::newRow("start: all zero")
        << QStringList{"0", "0", "0"} << untouched << Box::Message << kValidation;
    QTest::newRow("worked example") << QStringList{"350", "28,5", "1,45"}
                                    << QStringList{"8,14", "11,8", "41,32"} << Box::None << "";
    QTest::newRow("zero km: litres not read")
        << QStringList{"0", "abc", "1"} << untouched << Box::Message << kValidation;
    QTest::newRow("negative km") << QStringList{"-350", "28,5", "1"} << untouched << Box::Message
                                 << kValidation;
    QTest::newRow("negative zero km")
        << QStringList{"-0", "28,5", "1"} << untouched << Box::Message << kValidation;
    QTest::newRow("zero litres") << QStringList{"350", "0", "1"} << untouched << Box::Message
                                 << kValidation;
    QTest::newRow("km not a number") << QStringList{"abc", "1", "1"} << untouched << Box::Error
                                     << "'abc' ist kein gültiger Gleitkommawert.";
    QTest::newRow("empty price: consumption stays")
        << QStringList{"350", "28,5", ""} << QStringList{"8,14", "0", "0"} << Box::Error
        << "'' ist kein gültiger Gleitkommawert.";
    QTest::newRow("price zero") << QStringList{"350", "28,5", "0"} << QStringList{"8,14", "0", "0"}
                                << Box::None << "";
    QTest::newRow("negative price") << QStringList{"350", "28,5", "-1,45"}
                                    << QStringList{"8,14", "-11,8", "-41,32"} << Box::None << "";
    QTest::newRow("division overflows")
        << QStringList{tiny, "1000000000", "1"} << untouched << Box::Error << "Gleitkommaüberlauf.";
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
    QCOMPARE(seen->text, text);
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
    QCOMPARE(error->text, QStringLiteral("'1,5,3' ist kein gültiger Gleitkommawert."));
    QCOMPARE(error->textFont, QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);

    SetFields({"350", "28,5", "1,45"});
    QVERIFY(!ClickBerechnen().has_value());
    QCOMPARE(FieldTexts(), (QStringList{"350", "28,5", "1,45", "8,14", "11,8", "41,32"}));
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
    QCOMPARE(error->text, QStringLiteral("'12,5' ist kein gültiger Gleitkommawert."));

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
