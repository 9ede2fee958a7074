// The shell's pure rules: the title, the boxes' texts and placement, the
// decimal separator, key strokes and the menu picture.

#include <QFileInfo>
#include <QImage>
#include <QTest>

#include "ModalBoxes.h"
#include "TestMain.h"
#include "calc/calc.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/MessageText.h"
#include "platform/kernel/FormatSettings.h"
#include "platform/kernel/StartupFailure.h"
#include "platform/kernel/Title.h"
#include "platform/menus/MenuPicture.h"
#include "platform/widgets/KeyStroke.h"

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need for the
// kind column of the key-stroke rows.
Q_DECLARE_METATYPE(KeyStroke::Kind)

class ShellRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each slot ending in _data fills a table whose rows QtTest runs, one at a time, through the
    // slot of the same name without the suffix; slots without a table run once.
    void title_data();
    void title();
    void errorBoxFullStop_data();
    void errorBoxFullStop();
    void startupFailureText_data();
    void startupFailureText();
    void shownMessage_data();
    void shownMessage();
    void boxClipboardText();
    void startupFailureBoxCopies();
    void decimalSeparator_data();
    void decimalSeparator();
    void dialogOrigin_data();
    void dialogOrigin();
    void keyStroke_data();
    void keyStroke();
    void menuPictureIsColourKeyed();
    void codeInThisExecutableIsLocated();
};

void ShellRulesTest::title_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The name is cut at its first point, so of a name ending in ' 1.0.exe' only ' 1' stays, and
    // every letter after the first is lowered.
    QTest::newRow("version-block name") << "/opt/quindel/Quindel - Dravomat 1.0.exe"
                                        << "Quindel - dravomat 1";
    QTest::newRow("upper case") << "CALC.EXE"
                                << "Calc";
    QTest::newRow("installed program") << "/usr/bin/dravomat"
                                       << "dravomat";
    QTest::newRow("first letter keeps its case") << "/x/Ärger.bin"
                                                 << "Ärger";
    QTest::newRow("non-ASCII lowered") << "/x/DÜSENÖL"
                                       << "Düsenöl";
    // A name that starts with a point is cut to nothing, so the title is empty.
    QTest::newRow("leading point") << "/x/.hidden"
                                   << "";
    // Points in folder names cut nothing; only the points of the name itself count.
    QTest::newRow("folder with points") << "/a.b/c.d/Tool"
                                        << "Tool";
    // Only the first 255 characters of the path count: the name is cut there.
    QTest::newRow("long path") << "/" + QString(250, u'd') + "/ABCDEFGH"
                               << "Abc";
    // Here the path is exactly 1 + 246 + 1 + 7 = 255 characters, so nothing is lost. In the row
    // above, 1 + 250 + 1 = 252 characters leave only 'ABC' of the name.
    QTest::newRow("path of 255 characters") << "/" + QString(246, u'd') + "/XYZ.exe"
                                            << "Xyz";
}

void ShellRulesTest::title() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
}

// The rows put a full stop only after a last character whose code is above the full stop's own 46.
// Letters, umlauts, digits and '/' (47) get one. '.', '!', ')', the apostrophe, a blank and '-'
// (45) don't.
void ShellRulesTest::errorBoxFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "'abc' ist kein gültiger Gleitkommawert"
                            << "'abc' ist kein gültiger Gleitkommawert.";
    QTest::newRow("umlaut") << "Gleitkommaüberlauf"
                            << "Gleitkommaüberlauf.";
    QTest::newRow("full stop") << "Fertig."
                               << "Fertig.";
    QTest::newRow("exclamation") << "Halt!"
                                 << "Halt!";
    QTest::newRow("parenthesis") << "(x)"
                                 << "(x)";
    QTest::newRow("apostrophe") << "'x'"
                                << "'x'";
    QTest::newRow("blank") << "x "
                           << "x ";
    QTest::newRow("minus, code 45") << "x-"
                                    << "x-";
    QTest::newRow("slash, code 47") << "x/"
                                    << "x/.";
    QTest::newRow("digit") << "x 0"
                           << "x 0.";
    // An empty message stays empty rather than becoming a lone full stop.
    QTest::newRow("empty") << ""
                           << "";
}

void ShellRulesTest::errorBoxFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(WithErrorBoxFullStop(message), shown);
}

void ShellRulesTest::startupFailureText_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("module");
    QTest::addColumn<quintptr>("offset");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    // The text is 'Exception <class> in Modul <module> bei <offset>.' with the message on the next
    // line, each line ended by a line feed. The offset is written as 16 upper-case hex digits, so
    // 0x1A2B3C gives 00000000001A2B3C.
    QTest::newRow("conversion")
        << "EConvertError"
        << "dravomat" << quintptr{0x1A2B3C} << "'x' ist kein gültiger Gleitkommawert"
        << "Exception EConvertError in Modul dravomat bei 00000000001A2B3C.\n"
           "'x' ist kein gültiger Gleitkommawert.\n";
    QTest::newRow("ends in a full stop")
        << "Exception"
        << "libdravomat.so" << quintptr{0xff} << "Fehler."
        << "Exception Exception in Modul libdravomat.so bei 00000000000000FF.\nFehler.\n";
    // Unlike the error box, only a full stop stops the full stop.
    QTest::newRow("ends in !")
        << "Exception"
        << "dravomat" << quintptr{0} << "Halt!"
        << "Exception Exception in Modul dravomat bei 0000000000000000.\nHalt!.\n";
    // With an empty message the second line stays empty and gets no full stop, so the text ends in
    // two line feeds.
    QTest::newRow("empty message")
        << "EAbort"
        << "dravomat" << quintptr{16} << ""
        << "Exception EAbort in Modul dravomat bei 0000000000000010.\n\n";
    // Placeholders in the inputs are copied as they stand; none is filled in with another input.
    QTest::newRow("percent signs stay")
        << "E%1"
        << "m%2" << quintptr{1} << "%3"
        << "Exception E%1 in Modul m%2 bei 0000000000000001.\n%3.\n";
}

void ShellRulesTest::startupFailureText() {
    QFETCH(QString, className);
    QFETCH(QString, module);
    QFETCH(quintptr, offset);
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(StartupFailureText(className, module, offset, message), text);
}

void ShellRulesTest::shownMessage_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    const QString suffix = QStringLiteral("' ist kein gültiger Gleitkommawert");
    // U+2068 and U+2069 are Unicode's first-strong isolate and pop-directional-isolate marks.
    // Putting the field text between them keeps its characters from reordering the text around it.
    const QString open(QChar(0x2068));
    const QString close(QChar(0x2069));
    QTest::newRow("plain field text") << "'abc" + suffix << "'" + open + "abc" + close + suffix;
    QTest::newRow("empty field text") << "'" + suffix << "'" + open + close + suffix;
    // A right-to-left override in the field text is kept, but it stays inside the isolate.
    QTest::newRow("override") << "'\u202E053" + suffix << "'" + open + "\u202E053" + close + suffix;
    // The field text runs from the first apostrophe to the pattern at the very end, so apostrophes
    // and a copy of the pattern within it belong to the field text.
    QTest::newRow("apostrophes and the pattern inside")
        << "''x" + suffix + suffix << "'" + open + "'x" + suffix + close + suffix;
    // Line feed, carriage return and tab are replaced by their Unicode control pictures U+240A,
    // U+240D and U+2409.
    QTest::newRow("line breaks as pictures")
        << "'1\n2\r\t" + suffix << "'" + open + "1\u240A2\u240D\u2409" + close + suffix;
    const QString longText = QString(kShownFieldTextLimit + 1, u'9');
    // One character over kShownFieldTextLimit: the text is cut to the limit and an ellipsis,
    // U+2026, is appended.
    QTest::newRow("long text shortened")
        << "'" + longText + suffix
        << "'" + open + QString(kShownFieldTextLimit, u'9') + QChar(0x2026) + close + suffix;
    QTest::newRow("at the limit unchanged")
        << "'" + longText.left(kShownFieldTextLimit) + suffix
        << "'" + open + longText.left(kShownFieldTextLimit) + close + suffix;
    // kShownFieldTextLimit - 1 nines, then a two-unit surrogate pair, then a nine. A cut at the
    // limit would split the pair, so the cut comes one unit earlier, before the whole pair.
    const QString pairAtTheCut =
        QString(kShownFieldTextLimit - 1, u'9') + QStringLiteral("\U0001F600") + "9";
    QTest::newRow("no half surrogate pair")
        << "'" + pairAtTheCut + suffix
        << "'" + open + QString(kShownFieldTextLimit - 1, u'9') + QChar(0x2026) + close + suffix;
    QTest::newRow("other message") << "Gleitkommaüberlauf"
                                   << "Gleitkommaüberlauf";
    QTest::newRow("not quoted") << "abc" + suffix << "abc" + suffix;
    // The pattern's own apostrophe can't also serve as the opening one. A message that is just the
    // pattern is left alone, while one more apostrophe in front, as in the empty-field row, gets
    // the marks.
    QTest::newRow("only the pattern") << suffix << suffix;
    // The pattern must end the message: with a full stop after it, nothing is changed.
    QTest::newRow("with the full stop already") << "'abc" + suffix + "."
                                                << "'abc" + suffix + ".";
}

void ShellRulesTest::shownMessage() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ShownMessage(message), shown);
}

// Each part is framed by lines of 27 dashes. All buttons share one line, each caption followed by
// three blanks.
void ShellRulesTest::boxClipboardText() {
    QCOMPARE(BoxClipboardText("dravomat", "Gleitkommaüberlauf.", {"OK"}),
             QStringLiteral("---------------------------\n"
                            "dravomat\n"
                            "---------------------------\n"
                            "Gleitkommaüberlauf.\n"
                            "---------------------------\n"
                            "OK   \n"
                            "---------------------------\n"));
    // An empty title still takes its own empty line, and a line break in the text is copied as it
    // stands.
    QCOMPARE(BoxClipboardText("", "a\nb", {"Ja", "Nein"}),
             QStringLiteral("---------------------------\n\n"
                            "---------------------------\n"
                            "a\nb\n"
                            "---------------------------\n"
                            "Ja   Nein   \n"
                            "---------------------------\n"));
}

// The start-up failure box copies like the other boxes.
void ShellRulesTest::startupFailureBoxCopies() {
    // RunCatchingBox runs the function and returns the box it showed as an optional, holding its
    // title, text, buttons and what each copy key put out.
    const auto seen = RunCatchingBox([] {
        try {
            // ShowStartupFailure is called from inside the handler, while the thrown error is
            // still being handled.
            throw EConvertError(u"kaputt");
        } catch (...) {
            ShowStartupFailure();
        }
    });
    QVERIFY(seen.has_value());
    QCOMPARE(seen->title, QStringLiteral("Anwendungsfehler"));
    // The conversion error built from 'kaputt' is shown as the quoted-value message, with its full
    // stop.
    QVERIFY(seen->text.contains(QStringLiteral("'kaputt' ist kein gültiger Gleitkommawert.")));
    const QString copied = BoxClipboardText(seen->title, seen->text, seen->buttons);
    // Ctrl+C and Ctrl+Insert must both copy exactly what BoxClipboardText builds from the same
    // title, text and buttons.
    QCOMPARE(seen->copiedByCtrlC, copied);
    QCOMPARE(seen->copiedByCtrlInsert, copied);
}

void ShellRulesTest::decimalSeparator_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("separator");
    QTest::newRow("comma") << "," << int{u','};
    QTest::newRow("point") << "." << int{u'.'};
    QTest::newRow("arabic") << QString(QChar(0x066B)) << 0x066B;
    // Only a symbol of exactly one character is taken; two characters or none fall back to the
    // point.
    QTest::newRow("two characters") << ",," << int{u'.'};
    QTest::newRow("empty") << "" << int{u'.'};
}

void ShellRulesTest::decimalSeparator() {
    QFETCH(QString, symbol);
    QFETCH(int, separator);
    QCOMPARE(int{DecimalSeparatorFor(symbol)}, separator);
}

void ShellRulesTest::dialogOrigin_data() {
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QPoint>("origin");
    // With -1 for both coordinates the box is centred in the work area. x = (1920 - 301) / 2 = 809
    // with the half dropped, and y = (1040 - 111) / 2 = 464.
    QTest::newRow("centred, odd remainder")
        << QRect(0, 0, 1920, 1040) << QSize(301, 111) << -1 << -1 << QPoint(809, 464);
    // The work area's origin is added: 1920 + (1280 - 300) / 2 = 2410 and 30 + (994 - 100) / 2 =
    // 477.
    QTest::newRow("second monitor")
        << QRect(1920, 30, 1280, 994) << QSize(300, 100) << -1 << -1 << QPoint(2410, 477);
    // A negative origin works the same way: -1280 + (1280 - 301) / 2 = -1280 + 489 = -791.
    QTest::newRow("monitor left of primary")
        << QRect(-1280, 0, 1280, 1024) << QSize(301, 100) << -1 << -1 << QPoint(-791, 462);
    // (800 - 1001) / 2 is -100.5: truncated towards zero, not floored.
    QTest::newRow("larger than the work area")
        << QRect(0, 0, 800, 600) << QSize(1001, 701) << -1 << -1 << QPoint(-100, -50);
    // Coordinates other than -1 come out unchanged here.
    QTest::newRow("explicit position")
        << QRect(0, 0, 800, 600) << QSize(200, 100) << 5 << 7 << QPoint(5, 7);
    // Each axis is decided on its own: x stays 5 while y is centred, (600 - 100) / 2 = 250.
    QTest::newRow("only x explicit")
        << QRect(0, 0, 800, 600) << QSize(200, 100) << 5 << -1 << QPoint(5, 250);
}

void ShellRulesTest::dialogOrigin() {
    QFETCH(QRect, workArea);
    QFETCH(QSize, size);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QPoint, origin);
    QCOMPARE(DialogOrigin(workArea, size, x, y), origin);
}

void ShellRulesTest::keyStroke_data() {
    using Kind = KeyStroke::Kind;
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<KeyStroke::Kind>("kind");
    QTest::addColumn<QString>("characters");
    // A default-constructed flags value holds no modifiers.
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("digit") << int{Qt::Key_5} << none << "5" << Kind::Characters << "5";
    // The keypad modifier changes neither a digit's kind nor its text.
    QTest::newRow("keypad digit") << int{Qt::Key_5} << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << "5" << Kind::Characters << "5";
    QTest::newRow("shifted letter") << int{Qt::Key_A} << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                    << "A" << Kind::Characters << "A";
    QTest::newRow("backspace") << int{Qt::Key_Backspace} << none << "\b" << Kind::Characters
                               << "\b";
    QTest::newRow("enter") << int{Qt::Key_Return} << none << "\r" << Kind::Characters << "\r";
    QTest::newRow("keypad enter") << int{Qt::Key_Enter} << none << "\r" << Kind::Characters << "\r";
    QTest::newRow("escape") << int{Qt::Key_Escape} << none << "\x1b" << Kind::Characters << "\x1b";
    QTest::newRow("ctrl+a") << int{Qt::Key_A} << ctrl << "\x01" << Kind::Characters << "\x01";
    QTest::newRow("ctrl+h") << int{Qt::Key_H} << ctrl << "\b" << Kind::Characters << "\b";
    QTest::newRow("ctrl+shift+z") << int{Qt::Key_Z} << (ctrl | Qt::ShiftModifier) << "\x1a"
                                  << Kind::Characters << "\x1a";
    // Where Qt gives no text, Ctrl+Enter still yields a line feed, and Ctrl+Backspace, below,
    // yields the character 0x7F.
    QTest::newRow("ctrl+enter") << int{Qt::Key_Return} << ctrl << "" << Kind::Characters << "\n";
    QTest::newRow("ctrl+backspace")
        << int{Qt::Key_Backspace} << ctrl << "" << Kind::Characters << "\x7f";
    // Ctrl together with Alt, the row for AltGr, keeps the typed character instead of counting as
    // a control stroke.
    QTest::newRow("altgr euro") << int{Qt::Key_E} << (ctrl | Qt::AltModifier) << "€"
                                << Kind::Characters << "€";
    QTest::newRow("surrogate pair")
        << int{Qt::Key_unknown} << none << "😀" << Kind::Characters << "😀";
    QTest::newRow("ctrl+insert") << int{Qt::Key_Insert} << ctrl << "" << Kind::FieldKey << "";
    QTest::newRow("shift+insert") << int{Qt::Key_Insert} << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << "" << Kind::FieldKey << "";
    // Delete is a field key even though Qt's text for it is 0x7F; field keys carry no characters.
    QTest::newRow("delete") << int{Qt::Key_Delete} << none << "\x7f" << Kind::FieldKey << "";
    QTest::newRow("ctrl+left") << int{Qt::Key_Left} << ctrl << "" << Kind::FieldKey << "";
    QTest::newRow("home") << int{Qt::Key_Home} << none << "" << Kind::FieldKey << "";
    QTest::newRow("tab") << int{Qt::Key_Tab} << none << "\t" << Kind::FieldKey << "";
    // Ctrl with a digit is a field key, not the digit.
    QTest::newRow("ctrl+digit") << int{Qt::Key_1} << ctrl << "1" << Kind::FieldKey << "";
    // Alt or Meta with a plain letter yields nothing at all.
    QTest::newRow("alt+d") << int{Qt::Key_D} << Qt::KeyboardModifiers(Qt::AltModifier) << "d"
                           << Kind::Nothing << "";
    QTest::newRow("meta+x") << int{Qt::Key_X} << Qt::KeyboardModifiers(Qt::MetaModifier) << "x"
                            << Kind::Nothing << "";
}

void ShellRulesTest::keyStroke() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(KeyStroke::Kind, kind);
    QFETCH(QString, characters);
    const KeyStroke stroke = TranslateKeyStroke(key, modifiers, text);
    QCOMPARE(stroke.kind, kind);
    QCOMPARE(stroke.characters, characters);
}

void ShellRulesTest::menuPictureIsColourKeyed() {
    // Background (the bottom-left colour) with a fourth byte that varies, and
    // one opaque quarter whose fourth byte is 0: that byte plays no part.
    QImage bitmap(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool picture = x < 32 && y < 32;
            bitmap.setPixel(x, y, picture ? qRgba(200, 0, 0, 0) : qRgba(0, 128, 255, x * 4));
        }
    }
    // The 64 by 64 bitmap comes back at 16 by 16, a quarter on each side. So (2, 2) falls in the
    // picture quarter, and (0, 15) and (15, 15) fall in the background.
    const QImage shown = TransparentMenuPicture(bitmap);
    QCOMPARE(shown.size(), QSize(16, 16));
    // Background pixels become fully transparent, although their fourth byte ranged from 0 to 252
    // as x * 4.
    QCOMPARE(qAlpha(shown.pixel(15, 15)), 0);
    QCOMPARE(qAlpha(shown.pixel(0, 15)), 0);
    // The picture's pixels come out fully opaque, although their fourth byte was 0.
    QCOMPARE(shown.pixel(2, 2), qRgba(200, 0, 0, 255));
}

namespace {
// Only its address is used, as code the test expects to find in the executable's own file.
void AFunctionOfThisExecutable() {}
}  // namespace

void ShellRulesTest::codeInThisExecutableIsLocated() {
    const CodeLocation location =
        LocateCode(reinterpret_cast<const void*>(&AFunctionOfThisExecutable));
    // The module is given by file name only, without its folder.
    QCOMPARE(location.module, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QVERIFY(location.offset > 0);
    // The offset is expected to lie strictly between 0 and the executable's file size.
    QVERIFY(location.offset <
            static_cast<quintptr>(QFileInfo(QCoreApplication::applicationFilePath()).size()));
    // A null address still names the executable as its module, with offset 0.
    QCOMPARE(LocateCode(nullptr).module, location.module);
    QCOMPARE(LocateCode(nullptr).offset, quintptr{0});
}

DRAVOMAT_TEST_MAIN(ShellRulesTest)
#include "shell_rules_test.moc"
