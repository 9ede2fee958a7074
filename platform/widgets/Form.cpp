#include "platform/widgets/Form.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QShowEvent>
#include <QWindow>

#include "platform/System.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Guard.h"
#include "platform/menus/MenuBarKeys.h"
#include "platform/menus/MenuBarStyle.h"
#include "platform/menus/MenuPicture.h"
#include "platform/windowing/OwnedWindow.h"
#include "platform/windowing/ScreenScale.h"
#include "platform/windowing/StartShow.h"

TForm::TForm(QWidget* owner) : QMainWindow(owner, Qt::Window) {
    if (owner != nullptr) KeepWithOwner(*this);
    FollowScreenScale(*this);
}

void TForm::Show() {
    ShowInFront(*this);
}

void TForm::Loaded() {
    ApplyBorderIcons();
    // The size follows the declared client area (and the menu bar above it);
    // the user cannot change it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (QAction* action : findChildren<QAction*>()) {
        if (action->property("transparentBitmap").toBool()) MakeMenuPictureTransparent(*action);
    }
    if (auto* bar = qobject_cast<QMenuBar*>(menuWidget())) {
        UseMenuBarStyle(*bar);
        SelectFirstMenuOnF10(*bar);
        ShowPictureItemToolTips(*bar);
    }
}

void TForm::ApplyBorderIcons() {
    const QStringList icons = property("borderIcons").toString().split(u',', Qt::SkipEmptyParts);
    // An owned window is a dialog-type window: only that type makes X11 mark
    // it transient for its owner, which keeps it in front of the owner and off
    // the task bar (on Windows any window with an owner is so).
    const Qt::WindowType type = parentWidget() != nullptr ? Qt::Dialog : Qt::Window;
    Qt::WindowFlags flags = type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    for (const QString& icon : icons) {
        const QString name = icon.trimmed();
        if (name == u"biSystemMenu") flags |= Qt::WindowSystemMenuHint;
        if (name == u"biMinimize") flags |= Qt::WindowMinimizeButtonHint;
        if (name == u"biMaximize") flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
}

void TForm::showEvent(QShowEvent* event) {
    if (!watchingState_ && windowHandle() != nullptr) {
        GuardedConnect(windowHandle(), &QWindow::windowStateChanged, this, &TForm::StayUnmaximized);
        watchingState_ = true;
    }
    QMainWindow::showEvent(event);
}

void TForm::StayUnmaximized(QObject*) {
    // The window has a fixed size, but a window manager may maximize it
    // anyway: the maximized state is taken back as soon as it is reported,
    // unless the program was started maximized (platform/windowing/StartShow.h)
    // or the window system has its own way (platform/System.h).
    QWindow* window = windowHandle();
    if (!window->windowStates().testFlag(Qt::WindowMaximized)) return;
    if (KeepsStartedMaximize(*this)) return;
    if (FollowsSystemMaximize(*this)) return;
    window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // Keys can come before the window's first activation (on Wayland keyboard
    // focus and activation arrive separately) and so before any control has
    // the focus. They go to the first tab stop, where the activation puts
    // the focus.
    if (focusWidget() == nullptr && !isActiveWindow() && focusNextChild() &&
        focusWidget() != nullptr) {
        QCoreApplication::sendEvent(focusWidget(), event);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
    event->accept();
}
