#include "platform/Program.h"

#include <cstdio>

#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/PrivateFonts.h"
#include "platform/StartupFailure.h"

int RunProgram(int argc, char** argv, void (*startUp)()) {
    if (LacksDisplay(CurrentDisplayEnvironment())) {
        std::fputs(kNoDisplayMessage, stderr);
        return 1;
    }
    char fallbackName[] = "dravomat";
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    FontConfigWarmUp fontConfig(ProgramFontFiles());  // meanwhile Qt connects to the display
    TApplication application(qtArgc, qtArgv);
    fontConfig.Wait();
    try {
        startUp();
    } catch (...) {
        ShowStartupFailure();
        return 1;
    }
    return 0;
}
