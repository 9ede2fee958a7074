// Windows' notices that the regional settings changed.
//
// Windows broadcasts WM_SETTINGCHANGE with the section "intl" to every
// top-level window when the user changes the regional settings, and the
// registered message "TaskbarCreated" when the task bar comes back (after
// Explorer restarted, also after a change of the user's settings). Either
// reaches the application object as a locale change, which builds the format
// settings again. Qt itself does not pass these on.

#ifndef DRAVOMAT_PLATFORM_WINDOWS_SETTING_CHANGES_H_
#define DRAVOMAT_PLATFORM_WINDOWS_SETTING_CHANGES_H_

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>

// Lives as a child of the application object, watching its native events.
class SettingChangeWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit SettingChangeWatch(QCoreApplication& application);
    ~SettingChangeWatch() override;

    SettingChangeWatch(const SettingChangeWatch&) = delete;
    SettingChangeWatch& operator=(const SettingChangeWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    unsigned taskbarCreated_;
};

#endif  // DRAVOMAT_PLATFORM_WINDOWS_SETTING_CHANGES_H_
