// The application object: owns the windows, runs the one event loop, and is
// the only place where the program speaks to the user outside its windows.

#ifndef DRAVOMAT_PLATFORM_APPLICATION_H_
#define DRAVOMAT_PLATFORM_APPLICATION_H_

#include <QApplication>
#include <QString>
#include <exception>
#include <new>
#include <vector>

#include "calc/calc.h"
#include "platform/kernel/QtTexts.h"

class QWidget;

// MessageBox flags and result, with the values the original platform used.
// On Windows, windows.h defines them with the same values; included before
// this header, its definitions stand.
#ifndef MB_OK
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1;
#endif

class TApplication : public QApplication {
    Q_OBJECT

public:
    // Qt sees exactly the arguments passed here. Controls that declare no font
    // get the original platform's Tahoma 8; boxes and menus keep the
    // desktop's font.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Finishes the platform's own set-up: loads Qt's German texts
    // (platform/kernel/QtTexts.h).
    void Initialize();

    // Creates one window owned by the application object and stores it in
    // `reference`, which is set before the window's constructor runs and reset
    // to null when that constructor fails (the error goes on). The first window
    // created is the main window and owns those created after it.
    template <class TFormClass>
    void CreateForm(TFormClass*& reference);

    // Shows the main window and runs the event loop until Terminate (in the
    // browser the browser runs it, and Run returns at once: RunEventLoop).
    void Run();
    void Terminate();

    // Derived from the executable's name when the object is created.
    const QString& Title() const { return title_; }
    QWidget* MainForm() const { return mainForm_; }

    // The process-wide number format, built at start and again on every
    // locale change.
    const TFormatSettings& FormatSettings() const { return formatSettings_; }

    // Receives the error being handled (call it inside a catch block):
    // releases a mouse grab, drops a silent abort, shows anything else.
    void HandleException(QObject* Sender);
    // The error box: the message with a full stop by the box's rule, an error
    // icon, the standard OK button, caption Title. A field text quoted in the
    // message is shown isolated and, when long, shortened (MessageText.h);
    // Ctrl+C copies the message whole and as it stands.
    void ShowException(const std::exception& error);
    // A modal box over the program's active window; returns IDOK. Like every
    // box of the program, Ctrl+C and Ctrl+Insert copy its caption, text and
    // buttons.
    int MessageBox(const QString& text, const QString& caption, unsigned flags);
    // The plain message dialog: no icon, the message as it stands, one default
    // "OK" button that Esc and the close box also stand for; centred (-1) on
    // the work area of the owner's screen or placed at x, y.
    void ShowMessageAt(const QString& text, int x, int y);

    // The last-resort net for errors that no guard caught.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    void UseDefaultControlFont();
    void AdoptForm(QWidget* form);
    void UpdateFormatSettings();
    QWidget* BoxOwner() const;
    // The error box and MessageBox: `shown` in the box, `copied` by Ctrl+C.
    int ShowBox(const QString& shown, const QString& copied, const QString& caption,
                unsigned flags);

    QString title_;
    TFormatSettings formatSettings_;
    QtGermanTexts qtTexts_;
    QWidget* mainForm_ = nullptr;
    std::vector<QWidget*> forms_;  // owned; destroyed last-created first
};

// The one application object, while it exists.
extern TApplication* Application;

template <class TFormClass>
void TApplication::CreateForm(TFormClass*& reference) {
    void* storage = ::operator new(sizeof(TFormClass));
    reference = static_cast<TFormClass*>(storage);
    TFormClass* form = nullptr;
    try {
        form = new (storage) TFormClass(mainForm_);
    } catch (...) {
        reference = nullptr;
        ::operator delete(storage);
        throw;
    }
    AdoptForm(form);
}

#endif  // DRAVOMAT_PLATFORM_APPLICATION_H_
