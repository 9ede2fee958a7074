#include "platform/kernel/Application.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtPlugin>
#include <functional>
#include <memory>

#include "platform/System.h"
#include "platform/dialogs/CopyableMessageBox.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/MessageText.h"
#include "platform/dialogs/ModalBox.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/FormatSettings.h"
#include "platform/kernel/Title.h"
#include "platform/windowing/StartShow.h"

// Binds DeferredIconEngine (platform/painting/DeferredIcon.h) to every QIcon made from
// a .png or .bmp file name, the icons of the windows' Designer files included:
// Qt picks an icon engine by the file's suffix among the plugins it knows, and
// this line makes ours known (its suffixes are in deferred_icon.json;
// DeferredIcon.cpp is compiled as a static plugin, see platform/CMakeLists.txt).
// Without it every window's icon is decoded at start-up, hidden ones too.
Q_IMPORT_PLUGIN(DeferredIconPlugin)

TApplication* Application = nullptr;

namespace {

// The program's icon, as the executable's resources carry it.
constexpr char kApplicationIcon[] = ":/dravomat/icon.png";

// The original platform's font for controls and windows that declare none.
constexpr char kDefaultControlFontFamily[] = "Tahoma";
constexpr int kDefaultControlFontPoints = 8;

QString OwnMessage(const std::exception& error) {
    if (const auto* exception = dynamic_cast<const Exception*>(&error)) {
        return QString::fromStdU16String(exception->Message());
    }
    return QString::fromUtf8(error.what());
}

// The message of an error, or of the innermost error it wraps whose message
// is not empty.
QString ErrorMessage(const std::exception& error) {
    QString text = OwnMessage(error);
    std::exception_ptr inner;
    const auto* nested = dynamic_cast<const std::nested_exception*>(&error);
    while (nested != nullptr && nested->nested_ptr()) {
        inner = nested->nested_ptr();
        nested = nullptr;
        try {
            std::rethrow_exception(inner);
        } catch (const std::exception& innerError) {
            // `inner` keeps the object alive beyond this block.
            const QString innerText = OwnMessage(innerError);
            if (!innerText.isEmpty()) text = innerText;
            nested = dynamic_cast<const std::nested_exception*>(&innerError);
        } catch (...) {
        }
    }
    return text;
}

QMessageBox::Icon IconFor(unsigned flags) {
    switch (flags & 0xF0) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// An error that is neither an Exception nor a std::exception.
class UnknownError : public std::exception {
public:
    const char* what() const noexcept override { return "Unbekannte Ausnahme"; }
};

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    Application = this;
    // Only Terminate ends the program, also while another window is still open.
    setQuitOnLastWindowClosed(false);
    setWindowIcon(QIcon(QString::fromLatin1(kApplicationIcon)));
    UseDefaultControlFont();
    title_ = ApplicationTitle(ProgramFilePath());
    UpdateFormatSettings();
    FollowRegionalSettings(*this);
}

TApplication::~TApplication() {
    // Owned windows are children of the main window: the last created go first.
    while (!forms_.empty()) {
        delete forms_.back();
        forms_.pop_back();
    }
    Application = nullptr;
}

void TApplication::UseDefaultControlFont() {
    const QFont desktop = QApplication::font();
    // Every control, unless it or its window says otherwise. (Each edit field
    // lays out its empty text in this font once while it is built; the
    // desktop's would be one more font to load at start-up.)
    QFont controls(QString::fromLatin1(kDefaultControlFontFamily), kDefaultControlFontPoints);
    // Text as the original platform draws it, which the fonts the windows
    // declare inherit: Latin script without shaping or kerning. That also
    // spares HarfBuzz at start-up.
    controls.setStyleStrategy(QFont::PreferNoShaping);
    controls.setKerning(false);
    // Setting the default clears the class fonts, so they come after.
    QApplication::setFont(controls);
    // Boxes and menus keep the desktop's font, as Windows draws its own with
    // the system's fonts.
    QApplication::setFont(desktop, "QMessageBox");
    QApplication::setFont(desktop, "QMenu");
}

void TApplication::Initialize() {
    qtTexts_.Load();
}

void TApplication::AdoptForm(QWidget* form) {
    forms_.push_back(form);
    if (mainForm_ == nullptr) mainForm_ = form;
}

void TApplication::Run() {
    if (mainForm_ == nullptr) return;
    ShowAsStarted(*mainForm_);
    RunEventLoop();
}

void TApplication::Terminate() {
    // exit(), not quit(): quit() would first try to close every window, and
    // closing the main window is itself a request to terminate.
    exit(0);
    EndProgram();
}

void TApplication::HandleException(QObject* Sender) {
    Q_UNUSED(Sender);
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    const std::exception_ptr error = std::current_exception();
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const std::exception& escaped) {
        ShowException(escaped);
    } catch (...) {
        ShowException(UnknownError());
    }
}

void TApplication::ShowException(const std::exception& error) {
    const QString message = ErrorMessage(error);
    ShowBox(WithErrorBoxFullStop(ShownMessage(message)), WithErrorBoxFullStop(message), title_,
            MB_OK | MB_ICONERROR);
}

QWidget* TApplication::BoxOwner() const {
    if (QWidget* active = activeWindow()) return active;
    if (mainForm_ != nullptr && mainForm_->isVisible()) return mainForm_;
    return nullptr;
}

namespace {

// Afterwards the window that was active is active again (and so its focus
// control has the focus), whatever the window system makes of the closed box.
// Run once the box is gone.
std::function<void()> ReactivateWhenDone() {
    QPointer<QWidget> active = QApplication::activeWindow();
    return [active] {
        // Asked of the window itself: QWidget::activateWindow() would take the
        // hidden box, still the focus window on some platforms, for its own.
        if (active != nullptr && active->isVisible() && active->windowHandle() != nullptr) {
            active->windowHandle()->requestActivate();
            // Delivered now, before whatever the closing box still has queued.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
}

}  // namespace

int TApplication::MessageBox(const QString& text, const QString& caption, unsigned flags) {
    return ShowBox(text, text, caption, flags);
}

int TApplication::ShowBox(const QString& shown, const QString& copied, const QString& caption,
                          unsigned flags) {
    auto reactivate = ReactivateWhenDone();
    auto box = std::make_unique<TCopyableMessageBox>(IconFor(flags), caption, shown,
                                                     QMessageBox::Ok, BoxOwner());
    box->SetCopiedText(copied);
    // User text is never markup.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    ShowModalBox(std::move(box), std::move(reactivate));
    return IDOK;
}

void TApplication::ShowMessageAt(const QString& text, int x, int y) {
    auto reactivate = ReactivateWhenDone();
    auto dialog = std::make_unique<TMessageDialog>(title_, text, BoxOwner(), x, y);
    dialog->setWindowModality(Qt::ApplicationModal);
    ShowModalBox(std::move(dialog), std::move(reactivate));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(receiver);
        return false;
    }
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) UpdateFormatSettings();
    return QApplication::event(event);
}

void TApplication::UpdateFormatSettings() {
    formatSettings_ = UserFormatSettings();
}
