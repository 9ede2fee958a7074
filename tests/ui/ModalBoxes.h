// Catches the modal box an action opens, records what it shows and closes it
// the way a user would.

#ifndef DRAVOMAT_TESTS_UI_MODAL_BOXES_H_
#define DRAVOMAT_TESTS_UI_MODAL_BOXES_H_

#include <QFont>
#include <QMessageBox>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

struct SeenBox {
    QString title;
    QString text;  // as shown
    // What Ctrl+C and Ctrl+Insert, pressed on the box's focused button, put on
    // the clipboard.
    QString copiedByCtrlC;
    QString copiedByCtrlInsert;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    bool hasStandardOk = false;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* owner = nullptr;
    QRect frame;
    QFont textFont;  // of the box's message
};

enum class CloseBy { DefaultButton, Escape, CloseBox, Enter };

// Runs `action`; the first modal QMessageBox that shows while it runs is
// recorded and closed by `how`. Empty when no box showed.
std::optional<SeenBox> RunCatchingBox(const std::function<void()>& action,
                                      CloseBy how = CloseBy::DefaultButton);

#endif  // DRAVOMAT_TESTS_UI_MODAL_BOXES_H_
