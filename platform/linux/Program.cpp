// X11 and Wayland: the display is checked before Qt opens it, fontconfig
// is read meanwhile, and the desktop learns which entry the windows belong to.

#include "platform/Program.h"

#include <QGuiApplication>
#include <QLatin1String>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/kernel/Application.h"
#include "platform/kernel/StartupFailure.h"
#include "platform/linux/DesktopIdentity.h"
#include "platform/linux/Display.h"
#include "platform/linux/FontConfigWarmUp.h"
#include "platform/linux/PlatformFailure.h"
#include "platform/linux/PrivateFonts.h"

int RunProgram(int argc, char** argv, void (*startUp)()) {
    if (LacksDisplay(CurrentDisplayEnvironment())) {
        std::fputs(kNoDisplayMessage, stderr);
        return 1;
    }
    char fallbackName[] = "dravomat";
    char platformOption[] = "-platform";
    char wayland[] = "wayland";
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr, nullptr,
                      nullptr};
    int qtArgc = 1;
    if (OnlyWaylandNamed(CurrentDisplayEnvironment())) {
        qtArgv[qtArgc++] = platformOption;
        qtArgv[qtArgc++] = wayland;
    }
    FontConfigWarmUp fontConfig(ProgramFontFiles());  // meanwhile Qt connects to the display
    std::optional<PlatformFailureWatch> platformFailure(std::in_place);
    TApplication application(qtArgc, qtArgv);
    platformFailure.reset();
    fontConfig.Wait();
    DeclareDesktopIdentity();
    const int exitCode = RunStartUp(startUp);
    // Qt 6.4's Wayland client can deadlock while it takes its display down:
    // the display's destructor waits for its event thread, which waits in
    // wl_display_read_events for a wake-up that never comes, and the program
    // lives on without windows. Nothing is left to save once the event loop
    // has ended, so on Wayland the program ends here, without that teardown.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}
