/*
 * Runs the program's start-up. It checks for a display, builds Qt's arguments and loads the font
 * configuration on a second thread while the application object is made. It then runs startUp and
 * turns any exception into the start-up failure box with exit code 1.
 */
#include "platform/Program.h"

#include <cstdio>
#include <optional>

#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/PlatformFailure.h"
#include "platform/PrivateFonts.h"
#include "platform/StartupFailure.h"

int RunProgram(int argc, char** argv, void (*startUp)()) {
    if (LacksDisplay(CurrentDisplayEnvironment())) {
        std::fputs(kNoDisplayMessage, stderr);
        return 1;
    }
    char fallbackName[] = "dravomat";
    char platformOption[] = "-platform";
    char wayland[] = "wayland";
    // Qt gets only the program name, plus "-platform wayland" when only Wayland is named; the
    // fourth slot stays null to end the array.
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr, nullptr,
                      nullptr};
    int qtArgc = 1;
    if (OnlyWaylandNamed(CurrentDisplayEnvironment())) {
        qtArgv[qtArgc++] = platformOption;
        qtArgv[qtArgc++] = wayland;
    }
    FontConfigWarmUp fontConfig(ProgramFontFiles());  // meanwhile Qt connects to the display
    // The watch exists only while the application object is being constructed.
    std::optional<PlatformFailureWatch> platformFailure(std::in_place);
    TApplication application(qtArgc, qtArgv);
    platformFailure.reset();
    // The thread is waited on before startUp, so no font is used while it may still be loading.
    fontConfig.Wait();
    try {
        startUp();
    } catch (...) {
        ShowStartupFailure();
        return 1;
    }
    return 0;
}
