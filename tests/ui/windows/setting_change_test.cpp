// Windows' notices of changed regional settings: the next calculation reads
// and shows numbers with the decimal symbol the user set.

#include <windows.h>

#include <QTest>

#include "TestMain.h"
#include "WindowFixture.h"

namespace {

// Changes the setting of the user account itself, not only of this program, so the test puts ","
// back when it ends.
void SetUserDecimalSymbol(const wchar_t* symbol) {
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol);
}

HWND MainWindowHandle() {
    return reinterpret_cast<HWND>(Form1->winId());
}

// Delivers what Windows broadcasts to the program's top-level windows.
void Announce(UINT message, WPARAM wParam, LPARAM lParam) {
    // SendMessageW hands the message to the window procedure and waits; processEvents then runs
    // what was queued while it was handled, before the settings are read.
    SendMessageW(MainWindowHandle(), message, wParam, lParam);
    QCoreApplication::processEvents();
}

// The three inputs fill the first fields, the last three are set to "0", and the three fields
// after the inputs come back as the results.
QStringList CalculateWorkedExample(const QStringList& inputs) {
    SetFields(inputs + QStringList{"0", "0", "0"});
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    return FieldTexts().mid(3);
}

}  // namespace

class SettingChangeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(StartWindows()); }
    // Each test starts from "," both in the user setting and in what the program has been told.
    void init() {
        SetUserDecimalSymbol(L",");
        Announce(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    }
    // Reuses init so that the user account is left with ",".
    void cleanupTestCase() { init(); }

    void intlChangeIsFollowed();
    void otherSectionsLeaveTheSettings();
    void taskbarCreatedRebuildsThem();
};

void SettingChangeTest::intlChangeIsFollowed() {
    // The same calculation under both symbols must give the same digits, differing only in the
    // separator.
    QCOMPARE(CalculateWorkedExample({"350", "28,5", "1,45"}),
             (QStringList{"8,14", "11,8", "41,32"}));
    SetUserDecimalSymbol(L".");
    Announce(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    QCOMPARE(int{Application->FormatSettings().DecimalSeparator}, int{u'.'});
    QCOMPARE(CalculateWorkedExample({"350", "28.5", "1.45"}),
             (QStringList{"8.14", "11.8", "41.32"}));
}

void SettingChangeTest::otherSectionsLeaveTheSettings() {
    SetUserDecimalSymbol(L".");
    Announce(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
    Announce(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    // Neither the "Environment" section nor the work-area notice rereads the regional settings, so
    // the program keeps ',' while the user setting is already '.'.
    QCOMPARE(int{Application->FormatSettings().DecimalSeparator}, int{u','});
}

void SettingChangeTest::taskbarCreatedRebuildsThem() {
    SetUserDecimalSymbol(L".");
    // The message is registered by name, so its number is only known at run time; this call yields
    // the same number the program receives.
    Announce(RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    QCOMPARE(int{Application->FormatSettings().DecimalSeparator}, int{u'.'});
}

DRAVOMAT_TEST_MAIN(SettingChangeTest)
#include "setting_change_test.moc"
