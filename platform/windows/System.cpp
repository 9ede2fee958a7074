// Windows.

#include "platform/System.h"

// windows.h first: the other Windows headers build on it.
#include <windows.h>
//
#include <shellapi.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include "platform/windows/SettingChanges.h"

namespace {

QString FileNameOfModule(HMODULE module) {
    // Long paths are cut at the buffer, as the name is only ever shown.
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return QFileInfo(QString::fromWCharArray(path, static_cast<qsizetype>(length))).fileName();
}

}  // namespace

QString UserDecimalSymbol() {
    // Asked each time: the user's changes in the regional settings apply at
    // once (LOCALE_SDECIMAL holds at most four characters and the end).
    wchar_t symbol[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8);
    if (length <= 1) return QString();
    return QString::fromWCharArray(symbol, length - 1);
}

void FollowRegionalSettings(QCoreApplication& application) {
    new SettingChangeWatch(application);
}

void ShellOpen(QWidget& owner, const QString& address) {
    const auto window = reinterpret_cast<HWND>(owner.window()->winId());
    const std::wstring file = address.toStdWString();
    // The result is not examined: the shell reports its own failures.
    ShellExecuteW(window, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool FollowsSystemMaximize(QWidget&) {
    return false;
}

StartShowCommand StartedShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) return StartShowCommand::AsDeclared;
    switch (startup.wShowWindow) {
        case SW_SHOWMAXIMIZED:
            return StartShowCommand::Maximized;
        case SW_SHOWMINNOACTIVE:
            return StartShowCommand::MinimizedInactive;
        default:
            return StartShowCommand::AsDeclared;
    }
}

CodeLocation LocateCode(const void* address) {
    HMODULE module = nullptr;
    if (address != nullptr && GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                                     GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                                 static_cast<LPCWSTR>(address), &module) != 0) {
        return {FileNameOfModule(module),
                reinterpret_cast<quintptr>(address) - reinterpret_cast<quintptr>(module)};
    }
    return {FileNameOfModule(nullptr), 0};
}
