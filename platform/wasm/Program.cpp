// The browser: the program runs inside its page, which it never leaves.
//
// The browser runs the event loop and calls into Qt for each event: the start-up
// sequence returns once the main window is shown, and so does main(), while
// the program goes on. So the application object lives on the heap, for as
// long as the page. An error that escapes the start-up sequence is shown by
// the page, in place of the windows.

#include "platform/Program.h"

#include "dravomat_version.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/StartupFailure.h"
#include "platform/wasm/BrowserPaste.h"
#include "platform/wasm/Page.h"
#include "platform/wasm/PageAccessibility.h"
#include "platform/wasm/PageFit.h"
#include "platform/wasm/PageWindows.h"
#include "platform/wasm/ProgramFonts.h"

int RunProgram(int, char**, void (*startUp)()) {
    // The browser's arguments are its own; Qt sees only the program's name.
    static char name[] = DRAVOMAT_EXECUTABLE;
    static char* qtArgv[] = {name, nullptr};
    static int qtArgc = 1;
    try {
        auto* application = new TApplication(qtArgc, qtArgv);
        Q_UNUSED(application);
        AddProgramFonts();
        UseControlFontForMenusAndBoxes();
        FollowWindowsOnPage();
        FitPageToWindows();
        MirrorAccessibilityOnPage();
        PasteOnBrowserPaste();
        startUp();
    } catch (...) {
        AnnounceStartupFailure(CurrentStartupFailureText());
        return 1;
    }
    return 0;
}
