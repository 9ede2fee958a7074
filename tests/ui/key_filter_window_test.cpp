// Typing into the main window's fields: every key stroke as a real key event
// through the field, the key table's outcome in the field's text.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QStyleHints>
#include <QTest>

#include "ModalBoxes.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include "calc/calc.h"
#include "platform/kernel/Errors.h"

namespace {

// One key stroke: the Qt key code, its modifiers, and the text a real key event carries.
struct Stroke {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

Stroke Type(char c) {
    // Lowercase letters map to Qt::Key_A through Qt::Key_Z. Any other character uses its own code,
    // which equals Qt's key code for digits and ASCII punctuation; ',' is 0x2c, Qt::Key_Comma.
    const int key = c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : c;
    return {key, Qt::NoModifier, QString(QChar::fromLatin1(c))};
}
Stroke Ctrl(char letter) {
    // A control letter carries its control character as text: 'h' gives 8, 'i' 9, 'm' 13, 'v' 22
    // and 'z' 26.
    const int code = letter - 'a' + 1;
    return {Qt::Key_A + (letter - 'a'), Qt::ControlModifier, QString(QChar(code))};
}
Stroke Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QString text = {}) {
    return {key, modifiers, std::move(text)};
}

// Sends the press and the release with the same key, text and modifiers, so the field sees exactly
// the stroke's text.
void Send(QWidget* widget, const Stroke& stroke) {
    QTest::sendKeyEvent(QTest::Press, widget, static_cast<Qt::Key>(stroke.key), stroke.text,
                        stroke.modifiers);
    QTest::sendKeyEvent(QTest::Release, widget, static_cast<Qt::Key>(stroke.key), stroke.text,
                        stroke.modifiers);
}

// The clipboard text init sets before each test. Rows expect it unchanged unless they name
// another.
constexpr char kClipboardText[] = "abc";

}  // namespace

// Registers the stroke list type, so QTest can carry it in a data column.
Q_DECLARE_METATYPE(QList<Stroke>)

class KeyFilterWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(StartWindows()); }
    // The clipboard is reset before every test, since several rows and tests copy, cut or change
    // it.
    void init() { QApplication::clipboard()->setText(QString::fromLatin1(kClipboardText)); }

    void keyTable_data();
    void keyTable();
    void heldCommaInsertsOne();
    void undoByCtrlZDoesNothing();
    void inputMethodTextIsFilteredCharacterByCharacter();
    void contextMenuPasteIsUnfiltered();
    void contextMenuNamesOnlyKeysThatWork();
    void contextMenuItemsKeepTheirActions_data();
    void contextMenuItemsKeepTheirActions();
    void megabytePasteIsKeptWhole();
    void programWritesDoNotPassTheFilter();
    void errorInTheHandlerDropsTheKeyAndIsShown();
    void handlerRejectsAnotherKindOfSender();
};

void KeyFilterWindowTest::keyTable_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");  // 0: caret at selStart
    QTest::addColumn<QList<Stroke>>("strokes");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboard");

    const QString clip = QString::fromLatin1(kClipboardText);
    // A clipboard argument left null means the expected clipboard is still kt's initial text; any
    // value passed replaces that expectation.
    auto row = [&](const char* name, int field, QString before, int start, int length,
                   QList<Stroke> strokes, QString after, QString clipboard = {}) {
        QTest::newRow(name) << field << before << start << length << strokes << after
                            << (clipboard.isNull() ? clip : clipboard);
    };
    row("digit replaces the selected 0", 1, "0", 0, 1, {Type('3'), Type('5'), Type('0')}, "350");
    row("digit after the 0", 1, "0", 1, 0, {Type('3')}, "03");
    // Judging by these rows, a minus is taken only at position 0 and only when the text holds no
    // minus. A fully selected "350" is replaced by "-", while a fully selected "-5" stays, because
    // its minus still counts.
    row("minus at the start", 1, "350", 0, 0, {Type('-')}, "-350");
    row("minus at the end", 1, "350", 3, 0, {Type('-')}, "350");
    row("second minus", 1, "-350", 0, 0, {Type('-')}, "-350");
    row("minus into an empty field", 2, "", 0, 0, {Type('-')}, "-");
    row("digit before a minus", 1, "-5", 0, 0, {Type('3')}, "3-5");
    row("minus over the whole text", 1, "350", 0, 3, {Type('-')}, "-");
    row("minus over a selected minus", 1, "-5", 0, 2, {Type('-')}, "-5");
    // A negative length selects backwards, from 3 to 0, so the caret ends at 0, where a minus is
    // allowed.
    row("selection made backwards", 3, "350", 3, -3, {Type('-')}, "-");
    // As with the minus, a comma is refused while the text holds one, even inside the selection.
    row("comma over a selected comma", 1, "1,5", 1, 1, {Type(',')}, "1,5");
    row("comma first", 1, "", 0, 0, {Type(','), Type('5')}, ",5");
    row("comma after a minus", 1, "-", 1, 0, {Type(',')}, "-,");
    row("second comma", 2, "1,5", 3, 0, {Type(',')}, "1,5");
    // A point is dropped rather than turned into a comma.
    row("point", 1, "1", 1, 0, {Type('.')}, "1");
    row("blank, plus, letters", 1, "1", 1, 0, {Type(' '), Type('+'), Type('e'), Type('x')}, "1");
    row("enter and escape", 1, "1", 1, 0,
        {Key(Qt::Key_Return, {}, "\r"), Key(Qt::Key_Enter, Qt::KeypadModifier, "\r"),
         Key(Qt::Key_Escape, {}, "\x1b")},
        "1");
    row("backspace", 1, "350", 3, 0, {Key(Qt::Key_Backspace, {}, "\b")}, "35");
    // Ctrl+H carries character 8, the backspace character, and deletes like the Backspace key.
    row("ctrl+h deletes like backspace", 1, "350", 3, 0, {Ctrl('h')}, "35");
    row("ctrl+i and ctrl+m", 1, "350", 3, 0, {Ctrl('i'), Ctrl('m')}, "350");
    // Ctrl+V, Ctrl+X, Ctrl+C and Ctrl+A are swallowed, leaving both the text and the clipboard
    // unchanged.
    row("ctrl+v pastes nothing", 1, "1", 1, 0, {Ctrl('v')}, "1");
    row("ctrl+x cuts nothing", 1, "350", 0, 3, {Ctrl('x')}, "350", clip);
    row("ctrl+c copies nothing", 1, "350", 0, 3, {Ctrl('c')}, "350", clip);
    row("ctrl+a selects nothing", 1, "350", 3, 0, {Ctrl('a'), Type('-')}, "350");
    row("ctrl+backspace", 1, "350", 3, 0, {Key(Qt::Key_Backspace, Qt::ControlModifier)}, "350");
    row("altgr euro", 1, "1", 1, 0, {Key(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, "€")},
        "1");
    // A character outside the Basic Multilingual Plane arrives as two UTF-16 units in one event
    // and is dropped.
    row("surrogate pair", 1, "1", 1, 0, {Key(Qt::Key_unknown, {}, QStringLiteral("😀"))}, "1");
    row("home, then minus", 1, "350", 3, 0, {Key(Qt::Key_Home), Type('-')}, "-350");
    row("left arrows, then digit", 1, "350", 3, 0,
        {Key(Qt::Key_Left), Key(Qt::Key_Left), Type('9')}, "3950");
    row("shift+home selects, minus replaces", 1, "350", 3, 0,
        {Key(Qt::Key_Home, Qt::ShiftModifier), Type('-')}, "-");
    row("end after home", 1, "350", 0, 0, {Key(Qt::Key_End), Type('7')}, "3507");
    row("delete", 1, "350", 0, 0, {Key(Qt::Key_Delete, {}, "\x7f")}, "50");
    // Shift+Insert pastes the clipboard text unfiltered, so "abc" lands in a numeric field, unlike
    // typed letters.
    row("shift+insert pastes unfiltered", 1, "1", 1, 0, {Key(Qt::Key_Insert, Qt::ShiftModifier)},
        "1abc");
    row("ctrl+insert copies", 1, "350", 0, 2, {Key(Qt::Key_Insert, Qt::ControlModifier)}, "350",
        "35");
    // Shift+Delete cuts the selected "50", leaving "3" in the field and "50" on the clipboard.
    row("shift+delete cuts", 1, "350", 1, 2, {Key(Qt::Key_Delete, Qt::ShiftModifier)}, "3", "50");
    // The result fields filter keys by the same rules.
    row("result field takes digits", 4, "0", 0, 1, {Type('8'), Type(','), Type('1')}, "8,1");
    row("result field refuses letters", 5, "0", 1, 0, {Type('q'), Type(',')}, "0,");
    row("result field refuses a late minus", 6, "41", 2, 0, {Type('-')}, "41");
}

void KeyFilterWindowTest::keyTable() {
    QFETCH(int, field);
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QList<Stroke>, strokes);
    QFETCH(QString, after);
    QFETCH(QString, clipboard);

    TEdit* edit = Field(field);
    // Gives the field focus, so it handles the events as it would typed keys.
    edit->setFocus(Qt::OtherFocusReason);
    // SetText is a program write and does not pass the filter, so "before" need not be a text the
    // keys could produce.
    edit->SetText(before);
    // A length of 0 puts the caret at selStart; any other length, negative included, selects from
    // selStart.
    if (selLength == 0) {
        edit->setCursorPosition(selStart);
    } else {
        edit->setSelection(selStart, selLength);
    }
    for (const Stroke& stroke : strokes) Send(edit, stroke);
    QCOMPARE(edit->Text(), after);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void KeyFilterWindowTest::heldCommaInsertsOne() {
    TEdit* edit = Form1->Edit2;
    edit->SetText("5");
    edit->setCursorPosition(1);
    for (int repeat = 0; repeat < 4; ++repeat) {
        // Four presses with a single release imitate auto-repeat. From the second press on, the
        // comma is refused because the text already holds one, leaving "5,".
        QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_Comma, QStringLiteral(","), {});
    }
    QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_Comma, QStringLiteral(","), {});
    QCOMPARE(edit->Text(), QStringLiteral("5,"));
}

void KeyFilterWindowTest::undoByCtrlZDoesNothing() {
    TEdit* edit = Form1->Edit1;
    edit->SetText("1");
    edit->setCursorPosition(1);
    Send(edit, Type('2'));
    Send(edit, Ctrl('z'));
    // Ctrl+Z left "12" unchanged.
    QCOMPARE(edit->Text(), QStringLiteral("12"));
    // The field's own undo works, so it is the key that did nothing.
    edit->undo();
    QCOMPARE(edit->Text(), QStringLiteral("1"));
}

void KeyFilterWindowTest::inputMethodTextIsFilteredCharacterByCharacter() {
    TEdit* edit = Form1->Edit3;
    edit->SetText("");
    // Each character is decided on the text as the ones before it left it.
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(QStringLiteral("1a,2,-x5"));
    QApplication::sendEvent(edit, &commit);
    // Traced: "1" goes in, "a" is dropped, "," gives "1,", "2" gives "1,2", the second "," is
    // refused, "-" is refused off position 0, "x" is dropped and "5" gives "1,25".
    QCOMPARE(edit->Text(), QStringLiteral("1,25"));

    QInputMethodEvent composing(QStringLiteral("9"), {});
    QApplication::sendEvent(edit, &composing);
    // A preedit string alone is still being composed and is not written into the text.
    QCOMPARE(edit->Text(), QStringLiteral("1,25"));  // still being composed
    QInputMethodEvent done(QString(), {});
    done.setCommitString(QStringLiteral("9"));
    QApplication::sendEvent(edit, &done);
    QCOMPARE(edit->Text(), QStringLiteral("1,259"));
}

void KeyFilterWindowTest::contextMenuPasteIsUnfiltered() {
    TEdit* edit = Form1->Edit1;
    edit->SetText("1");
    edit->setCursorPosition(1);
    // The clipboard holds characters the keys would refuse, to show the menu's paste bypasses the
    // filter.
    QApplication::clipboard()->setText(QStringLiteral("x,,-"));
    // The menu a right click opens: Qt's own, in German.
    QContextMenuEvent request(QContextMenuEvent::Mouse, edit->rect().center(),
                              edit->mapToGlobal(edit->rect().center()));
    QApplication::sendEvent(edit, &request);
    // The event opens the popup synchronously, so it is found as the active popup widget.
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // Captions carry "&" mnemonic markers and a tab before any shortcut, so both are stripped
        // before comparing.
        if (action->text().remove(u'&').section(u'\t', 0, 0) == u"Einfügen") paste = action;
    }
    QVERIFY(paste != nullptr);
    paste->trigger();
    QCOMPARE(edit->Text(), QStringLiteral("1x,,-"));
    // The QPointer reads null if triggering the item already deleted the menu.
    if (menu != nullptr) menu->close();
}

namespace {

// The field's context menu as a right click opens it.
QMenu* OpenContextMenu(TEdit* edit) {
    // Returns null when no popup opened.
    QContextMenuEvent request(QContextMenuEvent::Mouse, edit->rect().center(),
                              edit->mapToGlobal(edit->rect().center()));
    QApplication::sendEvent(edit, &request);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Compares captions without "&" markers or shortcut text, and returns null when no item matches.
QAction* MenuItem(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
        if (action->text().remove(u'&').section(u'\t', 0, 0) == caption) return action;
    }
    return nullptr;
}

}  // namespace

// Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A do nothing in the fields; the menu
// names the keys that cut, copy and paste there, and no key for the rest.
void KeyFilterWindowTest::contextMenuNamesOnlyKeysThatWork() {
    TEdit* edit = Form1->Edit2;
    edit->SetText("12");
    edit->selectAll();
    QPointer<QMenu> menu = OpenContextMenu(edit);
    QVERIFY(menu != nullptr);
    // Maps each caption to the shortcut text after its tab, or an empty string when there is none.
    QMap<QString, QString> keys;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const QString text = action->text().remove(u'&');
        keys.insert(text.section(u'\t', 0, 0), text.section(u'\t', 1));
    }
    menu->close();
    const QMap<QString, QString> expected{
        {"Rückgängig", ""},
        {"Wiederherstellen", ""},
        {"Ausschneiden", "Umschalt+Entf"},
        {"Kopieren", "Strg+Einfg"},
        {"Einfügen", "Umschalt+Einfg"},
        {"Löschen", ""},
        {"Alles auswählen", ""},
    };
    QCOMPARE(keys, expected);
}

void KeyFilterWindowTest::contextMenuItemsKeepTheirActions_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboard");
    // Field "1234" with "23" selected, "abc" on the clipboard.
    QTest::newRow("cut") << "Ausschneiden"
                         << "14"
                         << "23";
    QTest::newRow("copy") << "Kopieren"
                          << "1234"
                          << "23";
    QTest::newRow("paste") << "Einfügen"
                           << "1abc4"
                           << "abc";
    QTest::newRow("delete") << "Löschen"
                            << "14"
                            << "abc";
    QTest::newRow("undo after typing") << "Rückgängig"
                                       << "1234"
                                       << "abc";
}

void KeyFilterWindowTest::contextMenuItemsKeepTheirActions() {
    QFETCH(QString, item);
    QFETCH(QString, after);
    QFETCH(QString, clipboard);
    TEdit* edit = Form1->Edit3;
    edit->SetText("1234");
    edit->setFocus();
    // Undo needs a typed change first, made through the filter. The other items act on the
    // selection "23", from index 1 with length 2.
    if (item == u"Rückgängig") {
        edit->setCursorPosition(4);
        Send(edit, Type('5'));
        QCOMPARE(edit->Text(), QStringLiteral("12345"));
    } else {
        edit->setSelection(1, 2);
    }
    QPointer<QMenu> menu = OpenContextMenu(edit);
    QVERIFY(menu != nullptr);
    QAction* action = MenuItem(menu, item);
    QVERIFY(action != nullptr);
    QVERIFY(action->isEnabled());
    action->trigger();
    if (menu != nullptr) menu->close();
    QCOMPARE(edit->Text(), after);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);

    // Select All from the menu must still select the whole text, even though Ctrl+A is swallowed.
    edit->SetText("1234");
    menu = OpenContextMenu(edit);
    QVERIFY(menu != nullptr);
    MenuItem(menu, QStringLiteral("Alles auswählen"))->trigger();
    if (menu != nullptr) menu->close();
    QCOMPARE(edit->selectedText(), QStringLiteral("1234"));
}

// A field takes a pasted text of any length, and gives all of it back.
void KeyFilterWindowTest::megabytePasteIsKeptWhole() {
    QString megabyte;
    megabyte.reserve(1 << 20);
    const QString pattern = QStringLiteral("0123456789,-abc ");
    while (megabyte.size() < (1 << 20)) megabyte += pattern;
    TEdit* edit = Form1->Edit1;
    edit->SetText(QString());
    edit->setFocus();
    QApplication::clipboard()->setText(megabyte);
    // Shift+Insert pastes unfiltered, so letters, blanks and repeated commas all stay.
    Send(edit, Key(Qt::Key_Insert, Qt::ShiftModifier));
    QCOMPARE(edit->Text().size(), megabyte.size());
    // The clipboard is cleared, so the comparison below proves that Ctrl+Insert wrote it.
    QApplication::clipboard()->clear();
    edit->selectAll();
    Send(edit, Key(Qt::Key_Insert, Qt::ControlModifier));
    QVERIFY(QApplication::clipboard()->text() == megabyte);
    // Leaves a short text, so later tests using Edit1 do not start with a megabyte in it.
    edit->SetText("0");
}

void KeyFilterWindowTest::programWritesDoNotPassTheFilter() {
    TEdit edit;
    int calls = 0;
    // Counts how often the key handler runs.
    edit.OnKeyPress = [&](QObject*, char16_t&) { ++calls; };
    edit.SetText("abc");
    edit.setText("def");
    edit.selectAll();
    Send(&edit, Key(Qt::Key_Insert, Qt::ShiftModifier));
    QCOMPARE(edit.Text(), QString::fromLatin1(kClipboardText));
    // Neither setter nor the Shift+Insert paste called the handler.
    QCOMPARE(calls, 0);
    Send(&edit, Type('x'));
    QCOMPARE(calls, 1);
}

void KeyFilterWindowTest::errorInTheHandlerDropsTheKeyAndIsShown() {
    TEdit edit;
    edit.OnKeyPress = [](QObject*, char16_t& key) {
        // Throws from inside the handler, as a failed conversion would.
        if (key == u'!') throw EConvertError(u"!");
    };
    // RunCatchingBox runs the stroke and returns the message box it caused, if there was one.
    const auto box = RunCatchingBox([&] { Send(&edit, Type('!')); });
    QVERIFY(box.has_value());
    // The message wraps the offending text in U+2068 and U+2069, the first strong isolate and pop
    // directional isolate marks.
    QCOMPARE(box->text, QStringLiteral("'\u2068!\u2069' ist kein gültiger Gleitkommawert."));
    // The key that raised the error is not inserted.
    QCOMPARE(edit.Text(), QString());
    Send(&edit, Type('7'));
    // The field still takes keys after the error.
    QCOMPARE(edit.Text(), QStringLiteral("7"));
}

void KeyFilterWindowTest::handlerRejectsAnotherKindOfSender() {
    // The sender is taken as an edit field only for the keys that need its
    // text or caret.
    QObject notAnEdit;
    char16_t digit = u'5';
    // A digit needs neither the text nor the caret, so a non-edit sender leaves it as it is.
    Form1->Edit1KeyPress(&notAnEdit, digit);
    QCOMPARE(digit, u'5');
    for (const char16_t key : {u',', u'-'}) {
        char16_t typed = key;
        // A comma or a minus needs the field's text or caret, so a sender that is not an edit
        // makes the handler throw EInvalidCast.
        QVERIFY_THROWS_EXCEPTION(EInvalidCast, Form1->Edit1KeyPress(&notAnEdit, typed));
    }
}

DRAVOMAT_TEST_MAIN(KeyFilterWindowTest)
#include "key_filter_window_test.moc"
