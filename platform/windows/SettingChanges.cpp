#include "platform/windows/SettingChanges.h"

#include <windows.h>

#include <QCoreApplication>
#include <QEvent>

namespace {

bool NamesSection(LPARAM lParam, const wchar_t* section) {
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    return text != nullptr && lstrcmpiW(text, section) == 0;
}

}  // namespace

SettingChangeWatch::SettingChangeWatch(QCoreApplication& application)
    : QObject(&application), taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
    application.installNativeEventFilter(this);
}

SettingChangeWatch::~SettingChangeWatch() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool SettingChangeWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "windows_generic_MSG") return false;
    const MSG& msg = *static_cast<const MSG*>(message);
    // Each top-level window gets the broadcast; building the settings again
    // for each of them changes nothing.
    const bool intl = msg.message == WM_SETTINGCHANGE && NamesSection(msg.lParam, L"intl");
    if (intl || (taskbarCreated_ != 0 && msg.message == taskbarCreated_)) {
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    // Qt and the windows still see the message.
    return false;
}
