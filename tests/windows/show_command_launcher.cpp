// Starts a program as a Windows shortcut does: CreateProcessW with
// STARTF_USESHOWWINDOW and the shortcut's show command in wShowWindow (3 for
// "Maximized", 7 for "Minimized", 1 for "Normal window"). Waits for it and
// ends with its exit code; 2 for a wrong call, 3 when it cannot be started.
//
//   show_command_launcher.exe SHOW-COMMAND PROGRAM
//
// Built by tests/windows/show_command_check.sh with MinGW-w64.

#include <windows.h>

#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    wchar_t* end = nullptr;
    const long command = std::wcstol(argv[1], &end, 10);
    if (end == argv[1] || *end != L'\0' || command < 0 || command > SW_MAX) return 2;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(command);
    // CreateProcessW may write into the command line, so it is a copy.
    std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"";
    PROCESS_INFORMATION process{};
    if (CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process) == 0) {
        return 3;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
