// The start focus when keys come before the main window's first activation.
// On Wayland keyboard focus and window activation arrive separately, so the
// first keys can reach the window before any control has the focus: they
// must still go to Edit1 and replace its selected "0".

#include <QKeyEvent>
#include <QTest>

#include "TestMain.h"
#include "WindowFixture.h"

class StartFocusTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysBeforeTheFirstActivationReplaceTheZero();
};

namespace {

// A typed character as Qt hands it to a window: to its focus control, or to
// the window itself while it has none.
void Deliver(QWidget* window, char c) {
    QWidget* receiver = window->focusWidget() != nullptr ? window->focusWidget() : window;
    const QString text(QChar::fromLatin1(c));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(receiver, &release);
}

}  // namespace

void StartFocusTest::keysBeforeTheFirstActivationReplaceTheZero() {
    ChangeLocale(QLocale(QLocale::German, QLocale::Germany));
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    QCOMPARE(Form1->focusWidget(), nullptr);

    // Before the window is shown and activated: the first key makes Edit1
    // the focus control, without a focus-in, and replaces the "0".
    Deliver(Form1, '3');
    QCOMPARE(Form1->focusWidget(), Form1->Edit1);
    QVERIFY(!Form1->Edit1->hasFocus());
    Deliver(Form1, '5');
    QCOMPARE(Form1->Edit1->Text(), QStringLiteral("35"));
    // A field that is not the focus control is not entered by a key.
    QTest::keyClicks(Form1->Edit2, "5");
    QCOMPARE(Form1->Edit2->Text(), QStringLiteral("05"));

    // The activation that follows selects nothing: the field was entered.
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(Form1->Edit1->hasFocus());
    QCOMPARE(Form1->Edit1->selectedText(), QString());
    Deliver(Form1, '0');
    QCOMPARE(Form1->Edit1->Text(), QStringLiteral("350"));
}

DRAVOMAT_TEST_MAIN(StartFocusTest)
#include "start_focus_test.moc"
