// Windows: Qt's windows platform needs nothing before it starts.

#include "platform/Program.h"

#include "platform/kernel/Application.h"
#include "platform/kernel/StartupFailure.h"

int RunProgram(int argc, char** argv, void (*startUp)()) {
    char fallbackName[] = "dravomat";
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    TApplication application(qtArgc, qtArgv);
    return RunStartUp(startUp);
}
