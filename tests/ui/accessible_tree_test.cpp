// What the browser's page mirrors of the windows for screen readers
// (platform/wasm/AccessibleTree.h), read from the real windows: the same
// objects in the same order as tests/accessible_names.json, which the
// desktop's AT-SPI check and the browser's check compare with too.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include "TestMain.h"
#include "WindowFixture.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/wasm/AccessibleTree.h"

namespace {

// KindName gives each MirrorKind the kind string used in accessible_names.json. Any kind not
// listed falls to the default and yields an empty string, and ItemsOf then leaves that node out of
// the comparison.
QString KindName(MirrorKind kind) {
    switch (kind) {
        case MirrorKind::Window:
            return QStringLiteral("window");
        case MirrorKind::Box:
            return QStringLiteral("box");
        case MirrorKind::MenuBar:
            return QStringLiteral("menubar");
        case MirrorKind::MenuItem:
            return QStringLiteral("menuitem");
        case MirrorKind::Group:
            return QStringLiteral("group");
        case MirrorKind::Text:
            return QStringLiteral("text");
        case MirrorKind::Field:
            return QStringLiteral("field");
        case MirrorKind::Button:
            return QStringLiteral("button");
        default:
            return QString();  // not in the table
    }
}

using Items = QList<QPair<QString, QString>>;

// Expected returns the (kind, name) pairs from the JSON array stored under the key `window`, in
// file order. An unopenable file or a missing key gives an empty list, so callers must check for
// emptiness: an empty mirror would otherwise compare equal.
Items Expected(const QString& window) {
    QFile file(QStringLiteral(DRAVOMAT_SOURCE_DIR "/tests/accessible_names.json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    Items items;
    for (const QJsonValue item :
         QJsonDocument::fromJson(file.readAll()).object()[window].toArray()) {
        items.append({item[u"kind"].toString(), item[u"name"].toString()});
    }
    return items;
}

// The nodes of the window named `caption` and everything in it.
QList<MirrorNode> WindowNodes(const QString& caption) {
    // The tree is walked in a single pass, so a descendant is taken only if its parent was taken
    // earlier in the list. For example, a window with id 5 whose child 7 has parent 5 and
    // grandchild 9 has parent 7 yields all three, because each parent is met first. Any top-level
    // node with the same caption is also collected.
    const QList<MirrorNode> all = AccessibleTree();
    QList<MirrorNode> nodes;
    QSet<QAccessible::Id> inside;
    for (const MirrorNode& node : all) {
        if ((node.parent == 0 && node.name == caption) || inside.contains(node.parent)) {
            nodes.append(node);
            inside.insert(node.id);
        }
    }
    return nodes;
}

// Keeps the nodes' order and drops nodes whose kind has no table name, so the result lines up with
// Expected pair by pair.
Items ItemsOf(const QList<MirrorNode>& nodes) {
    Items items;
    for (const MirrorNode& node : nodes) {
        const QString kind = KindName(node.kind);
        if (!kind.isEmpty()) items.append({kind, node.name});
    }
    return items;
}

// Returns the first node that matches both kind and name. The pointer points into `nodes` and is
// valid only as long as that list lives unchanged.
const MirrorNode* Find(const QList<MirrorNode>& nodes, MirrorKind kind, const QString& name) {
    for (const MirrorNode& node : nodes) {
        if (node.kind == kind && node.name == name) return &node;
    }
    return nullptr;
}

// Gives 0 when Qt has no accessible interface for the object; otherwise it gives the same id Qt
// uses to identify that interface.
QAccessible::Id IdOf(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface != nullptr ? QAccessible::uniqueId(iface) : 0;
}

// Builds a fresh tree on each call, so that QTRY_VERIFY sees the menu's current state each time it
// polls.
bool DateiExpanded() {
    const QList<MirrorNode> nodes = WindowNodes(Form1->windowTitle());
    const MirrorNode* datei = Find(nodes, MirrorKind::MenuItem, QStringLiteral("Datei"));
    return datei != nullptr && datei->expanded;
}

}  // namespace

// The slots run in declaration order against the windows opened once in initTestCase. Each test
// puts back any field or menu state it changes, and windowsComeAndGo expects the info window to be
// hidden at its start.
class AccessibleTreeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(StartWindows()); }

    void mainWindowAsTheTableHasIt() {
        // Guards against an empty or unreadable table, which would otherwise match an empty
        // mirror.
        QVERIFY(!Expected(QStringLiteral("main")).isEmpty());
        QCOMPARE(ItemsOf(WindowNodes(Form1->windowTitle())), Expected(QStringLiteral("main")));
    }

    // Only shown windows; the info window with its texts once shown, and
    // gone again once closed.
    void windowsComeAndGo() {
        QVERIFY(WindowNodes(QStringLiteral("Programm Info")).isEmpty());
        Form2->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        const Items info = ItemsOf(WindowNodes(QStringLiteral("Programm Info")));
        // Only containment is checked, so the info window may hold more nodes than the table
        // lists, in any order.
        for (const auto& item : Expected(QStringLiteral("info"))) QVERIFY(info.contains(item));
        Form2->close();
        // Closing takes turns of the event loop before the window's nodes leave the tree, so this
        // waits with QTRY_VERIFY.
        QTRY_VERIFY(WindowNodes(QStringLiteral("Programm Info")).isEmpty());
        Form3->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        QCOMPARE(ItemsOf(WindowNodes(QStringLiteral("Hilfe"))), Expected(QStringLiteral("help")));
        Form3->close();
        QTRY_VERIFY(WindowNodes(QStringLiteral("Hilfe")).isEmpty());
    }

    void fieldsCarryTheirTextsAndPlaces() {
        // Going by the check below, the second value lands in Edit2, the field named "Kraftstoff
        // in Liter".
        SetFields({QStringLiteral("350"), QStringLiteral("28,5")});
        const QList<MirrorNode> nodes = WindowNodes(Form1->windowTitle());
        const MirrorNode* field =
            Find(nodes, MirrorKind::Field, QStringLiteral("Kraftstoff in Liter"));
        QVERIFY(field != nullptr);
        QCOMPARE(field->value, QStringLiteral("28,5"));
        // The mirror's rectangle is in global screen coordinates: the widget's origin mapped to
        // the screen, with the widget's size.
        QCOMPARE(field->rect, QRect(Form1->Edit2->mapToGlobal(QPoint()), Form1->Edit2->size()));
        QCOMPARE(field->id, IdOf(Form1->Edit2));
        // Sets the fields back to zero so that later tests start from the same values.
        SetFields({QStringLiteral("0"), QStringLiteral("0")});
    }

    // A closed menu's items are there, over the bar item that opens them;
    // an open menu's over their own places.
    void menuItemsOpenOrClosed() {
        QList<MirrorNode> nodes = WindowNodes(Form1->windowTitle());
        const MirrorNode* datei = Find(nodes, MirrorKind::MenuItem, QStringLiteral("Datei"));
        const MirrorNode* beenden = Find(nodes, MirrorKind::MenuItem, QStringLiteral("Beenden"));
        QVERIFY(datei != nullptr && beenden != nullptr);
        QVERIFY(datei->hasPopup);
        QVERIFY(!datei->expanded);
        // While Datei is closed, Beenden is placed over Datei's bar item.
        QCOMPARE(beenden->rect, datei->rect);
        QVERIFY(!Find(nodes, MirrorKind::MenuItem, QStringLiteral("Website von Quindel öffnen"))
                     ->hasPopup);

        // Opens the Datei menu the way the bar does. The popup shows asynchronously, so the next
        // line waits for it.
        Form1->MainMenu1->setActiveAction(Form1->Datei1->menuAction());
        QTRY_VERIFY(Form1->Datei1->isVisible());
        // The assignment replaces the list that `datei` and `beenden` pointed into, so both must
        // be found again.
        nodes = WindowNodes(Form1->windowTitle());
        datei = Find(nodes, MirrorKind::MenuItem, QStringLiteral("Datei"));
        beenden = Find(nodes, MirrorKind::MenuItem, QStringLiteral("Beenden"));
        QVERIFY(datei->expanded);
        const QRect place = Form1->Datei1->actionGeometry(Form1->Beenden1);
        // actionGeometry is relative to the popup, so it is mapped to global coordinates to match
        // the mirror.
        QCOMPARE(beenden->rect, QRect(Form1->Datei1->mapToGlobal(place.topLeft()), place.size()));
        // Closes the menu and waits until the mirror reports it collapsed, so that later tests see
        // a closed menu.
        Form1->Datei1->hide();
        QTRY_VERIFY(!DateiExpanded());
    }

    // The message dialog: a box of its own, described by its message label,
    // with its one button.
    void boxDescribedByItsMessage() {
        const QString message =
            QStringLiteral("Kilometer und Liter Angabe für die Berechnung benötigt!");
        TMessageDialog dialog(QStringLiteral("dravomat"), message, Form1, -1, -1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QList<MirrorNode> seen;
        // Takes the first Box node and every node listed after it, relying on the dialog being the
        // only box shown.
        for (const MirrorNode& node : AccessibleTree()) {
            if (node.kind == MirrorKind::Box || !seen.isEmpty()) seen.append(node);
        }
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.first().name, QStringLiteral("dravomat"));
        const MirrorNode* text = Find(seen, MirrorKind::Text, message);
        QVERIFY(text != nullptr);
        // The box's describedBy must hold the id of the message text node.
        QCOMPARE(seen.first().describedBy, text->id);
        QCOMPARE(ItemsOf(seen).count({QStringLiteral("button"), QStringLiteral("OK")}), 1);
    }

    // The focus: the widget that has it, or the object Qt announced while
    // that says it has the focus.
    void focusedObject() {
        // The tree is walked once first, so that the menu items' accessible objects exist before
        // Beenden1's id is asked for.
        AccessibleTree();  // the menu items' objects exist once walked
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->Edit3->setFocus();
        QTRY_COMPARE(FocusedObject(0), IdOf(Form1->Edit3));
        // Given the id of Beenden1 in the closed menu, the result is still the widget that really
        // holds the focus.
        QCOMPARE(FocusedObject(IdOf(Form1->Beenden1)), IdOf(Form1->Edit3));
    }
};

DRAVOMAT_TEST_MAIN(AccessibleTreeTest)
#include "accessible_tree_test.moc"
