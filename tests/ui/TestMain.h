// main() for the window tests: the real application object, with the
// program's own fonts and Qt's German texts loaded as the program loads them.

#ifndef DRAVOMAT_TESTS_UI_TEST_MAIN_H_
#define DRAVOMAT_TESTS_UI_TEST_MAIN_H_

#include <QTest>
#include <QtGlobal>

#include "platform/kernel/Application.h"

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

#if defined(Q_OS_WIN)
// The system's own fonts, as the program uses them.
inline void UseProgramFonts() {}

// Wine draws and manages windows in its own ways in places; a test that
// cannot show there what it shows on Windows and Linux says so and skips.
inline bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
#else
inline bool UnderWine() {
    return false;
}

#include "platform/linux/PrivateFonts.h"

// The program's font files and its fragment as the built program finds them.
// DRAVOMAT_TEST_FONT_FILES=none leaves the font files out, for a machine
// without the program's font packages.
inline void UseProgramFonts() {
    PrivateFontFiles files = ProgramFontFiles();
    files.configuration = ProgramDataFolder(DRAVOMAT_PROGRAM_FOLDER) / "fonts.conf";
    if (qEnvironmentVariable("DRAVOMAT_TEST_FONT_FILES") == QLatin1String("none")) {
        files.fonts.clear();
    }
    AddPrivateFonts(files);
}
#endif

#define DRAVOMAT_SKIP_UNDER_WINE(reason) \
    do {                                 \
        if (UnderWine()) QSKIP(reason);  \
    } while (false)

#define DRAVOMAT_TEST_MAIN(TestClass)           \
    int main(int argc, char* argv[]) {          \
        UseProgramFonts();                      \
        TApplication application(argc, argv);   \
        application.Initialize();               \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }

#endif  // DRAVOMAT_TESTS_UI_TEST_MAIN_H_
