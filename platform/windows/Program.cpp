// Windows: Qt's windows platform needs nothing before it starts; the
// regional settings are watched while the program runs.

#include "platform/Program.h"

#include "platform/Application.h"
#include "platform/StartupFailure.h"
#include "platform/windows/SettingChanges.h"

int RunProgram(int argc, char** argv, void (*startUp)()) {
    char fallbackName[] = "dravomat";
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    TApplication application(qtArgc, qtArgv);
    const SettingChangeWatch settingChanges;
    return RunStartUp(startUp);
}
