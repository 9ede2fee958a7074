// What assistive technology sees of the three windows, through QAccessible:
// names and roles of everything that takes the focus or can be acted on, the
// labels as labels tied to their fields, and the picture item of the menu.

#include <QAccessible>
#include <QHelpEvent>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolTip>
#include <algorithm>

#include "TestMain.h"
#include "WindowFixture.h"
#include "platform/widgets/Label.h"

namespace {

struct Item {
    QAccessible::Role role;
    QString name;
    bool focusable;
    bool actionable;
};

// Every item of the tree below `node`, depth first; a menu reached twice (as
// child of its bar item and as a window of its own) is walked once.
void Collect(QAccessibleInterface* node, QSet<QAccessibleInterface*>& seen, QList<Item>& items) {
    if (node == nullptr || seen.contains(node)) return;
    seen.insert(node);
    QAccessibleActionInterface* actions = node->actionInterface();
    const QStringList names = actions != nullptr ? actions->actionNames() : QStringList();
    items.append({node->role(), node->text(QAccessible::Name), node->state().focusable != 0,
                  !names.isEmpty()});
    for (int i = 0; i < node->childCount(); ++i) Collect(node->child(i), seen, items);
}

QList<Item> ItemsOf(QWidget* window) {
    QSet<QAccessibleInterface*> seen;
    QList<Item> items;
    Collect(QAccessible::queryAccessibleInterface(window), seen, items);
    return items;
}

QString RoleName(QAccessible::Role role) {
    return QString::number(static_cast<int>(role), 16);
}

bool Related(QAccessibleInterface* from, QAccessibleInterface* to, QAccessible::Relation relation) {
    for (const auto& [other, kind] : from->relations(relation)) {
        if (other == to && (kind & relation)) return true;
    }
    return false;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(StartWindows());
        Form2->Show();
        Form3->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
    }

    // The roles an item that takes the focus or can be acted on may have in
    // these windows; anything else would be announced wrongly or not at all.
    void everyFocusableOrActionableItemIsNamed_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << "TForm1";
        QTest::newRow("info window") << "TForm2";
        QTest::newRow("help window") << "TForm3";
    }
    void everyFocusableOrActionableItemIsNamed() {
        QFETCH(QString, window);
        QWidget* form = window == u"TForm1"   ? static_cast<QWidget*>(Form1)
                        : window == u"TForm2" ? static_cast<QWidget*>(Form2)
                                              : static_cast<QWidget*>(Form3);
        const QSet<QAccessible::Role> operable = {
            QAccessible::EditableText, QAccessible::PushButton, QAccessible::MenuItem,
            QAccessible::Window,       QAccessible::PopupMenu,  QAccessible::MenuBar};
        for (const Item& item : ItemsOf(form)) {
            if (!item.focusable && !item.actionable) continue;
            QVERIFY2(
                !item.name.trimmed().isEmpty(),
                qPrintable(
                    QStringLiteral("an item of role 0x%1 has no name").arg(RoleName(item.role))));
            QVERIFY2(operable.contains(item.role),
                     qPrintable(QStringLiteral("%1: unexpected role 0x%2")
                                    .arg(item.name, RoleName(item.role))));
        }
        // The window is announced by its caption.
        QCOMPARE(QAccessible::queryAccessibleInterface(form)->text(QAccessible::Name),
                 form->windowTitle());
    }

    // Each operable item of the main window as a screen reader names it.
    void mainWindowItems_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int edit = QAccessible::EditableText;
        const int button = QAccessible::PushButton;
        const int item = QAccessible::MenuItem;
        QTest::newRow("Edit1") << edit << "Gefahrene Kilometer";
        QTest::newRow("Edit2") << edit << "Kraftstoff in Liter";
        QTest::newRow("Edit3") << edit << "Preis pro Liter";
        QTest::newRow("Edit4") << edit << "Verbrauch (L/100 km)";
        QTest::newRow("Edit5") << edit << "Kosten pro 100 km (€)";
        QTest::newRow("Edit6") << edit << "Gesamtkosten der Strecke (€)";
        QTest::newRow("Button1") << button << "Berechnen";
        QTest::newRow("Button2") << button << "Zurücksetzen";
        QTest::newRow("Datei1") << item << "Datei";
        QTest::newRow("web") << item << "Website von Quindel öffnen";
        QTest::newRow("ProgrammInfo1") << item << "Programm Info";
        QTest::newRow("Hilfe1") << item << "Hilfe";
        QTest::newRow("Beenden1") << item << "Beenden";
    }
    void mainWindowItems() {
        QFETCH(int, role);
        QFETCH(QString, name);
        const QList<Item> items = ItemsOf(Form1);
        const auto found = std::find_if(items.begin(), items.end(), [&](const Item& i) {
            return i.name == name && i.role == static_cast<QAccessible::Role>(role);
        });
        QVERIFY2(found != items.end(), qPrintable(name));
    }

    void everyLabelHasTheLabelRoleAndItsText() {
        int labels = 0;
        for (QWidget* form : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                              static_cast<QWidget*>(Form3)}) {
            for (TLabel* label : form->findChildren<TLabel*>()) {
                // The main window owns the other two.
                if (label->window() != form) continue;
                ++labels;
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
                QVERIFY(iface != nullptr);
                QCOMPARE(iface->role(), QAccessible::StaticText);
                const QString spoken = label->text().split(QStringLiteral("\r\n")).join(u' ');
                QCOMPARE(iface->text(QAccessible::Name), spoken);
            }
        }
        QCOMPARE(labels, 9 + 5 + 9);
    }

    // Both ways: the caption labels its field, the field is labelled by its
    // caption; a unit label labels nothing.
    void captionsAreTiedToTheirFields_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field");
        QTest::newRow("kilometres") << "Label1"
                                    << "Edit1";
        QTest::newRow("litres") << "Label2"
                                << "Edit2";
        QTest::newRow("price") << "Label3"
                               << "Edit3";
        QTest::newRow("consumption") << "Label4"
                                     << "Edit4";
        QTest::newRow("cost per 100 km") << "Label6"
                                         << "Edit5";
        QTest::newRow("total cost") << "Label8"
                                    << "Edit6";
    }
    void captionsAreTiedToTheirFields() {
        QFETCH(QString, label);
        QFETCH(QString, field);
        auto* caption = Form1->findChild<TLabel*>(label);
        auto* edit = Form1->findChild<TEdit*>(field);
        QVERIFY(caption != nullptr && edit != nullptr);
        QAccessibleInterface* captionIface = QAccessible::queryAccessibleInterface(caption);
        QAccessibleInterface* editIface = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(Related(captionIface, editIface, QAccessible::Labelled));
        QVERIFY(Related(editIface, captionIface, QAccessible::Label));
        // No other field claims this caption.
        for (TEdit* other : AllFields()) {
            if (other == edit) continue;
            QVERIFY(!Related(QAccessible::queryAccessibleInterface(other), captionIface,
                             QAccessible::Label));
        }
    }

    void unitLabelsLabelNothing() {
        for (TLabel* unit : {Form1->Label5, Form1->Label7, Form1->Label9}) {
            QVERIFY(QAccessible::queryAccessibleInterface(unit)
                        ->relations(QAccessible::Labelled)
                        .isEmpty());
        }
    }

    // The picture item keeps showing the picture alone: its name is for
    // assistive technology and the tooltip, not drawn in the bar.
    void websiteItemIsNamedAndExplained() {
        QMenuBar* bar = Form1->MainMenu1;
        QCOMPARE(Form1->web->toolTip(), QStringLiteral("Website von Quindel öffnen"));
        const QRect item = bar->actionGeometry(Form1->web);
        const int textWidth = bar->fontMetrics().horizontalAdvance(Form1->web->text());
        QVERIFY2(item.width() < textWidth / 2, qPrintable(QString::number(item.width())));
        QHelpEvent help(QEvent::ToolTip, item.center(), bar->mapToGlobal(item.center()));
        QCoreApplication::sendEvent(bar, &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Website von Quindel öffnen"));
        QToolTip::hideText();
    }
};

DRAVOMAT_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
