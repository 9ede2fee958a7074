#include "platform/Form.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>

#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/MenuBarKeys.h"
#include "platform/MenuBarStyle.h"
#include "platform/MenuPicture.h"
#include "platform/OwnedWindow.h"

TForm::TForm(QWidget* owner) : QMainWindow(owner, Qt::Window) {
    if (owner != nullptr) KeepWithOwner(*this);
}

void TForm::Show() {
    ShowInFront(*this);
}

void TForm::Loaded() {
    ApplyBorderIcons();
    // The size follows the declared client area (and the menu bar above it);
    // the user cannot change it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (TEdit* edit : findChildren<TEdit*>()) edit->AdjustHeightToFont();
    for (QAction* action : findChildren<QAction*>()) {
        if (action->property("transparentBitmap").toBool()) MakeMenuPictureTransparent(*action);
    }
    if (auto* bar = qobject_cast<QMenuBar*>(menuWidget())) {
        UseMenuBarStyle(*bar);
        SelectFirstMenuOnF10(*bar);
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

void TForm::closeEvent(QCloseEvent* event) {
    if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
    event->accept();
}
