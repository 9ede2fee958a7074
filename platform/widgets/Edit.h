// The single-line edit field.
//
// Every typed character passes OnKeyPress before the field sees it; setting
// the key to 0 withholds it entirely. Text written by the program, pasted
// (Shift+Insert, the context menu, the middle mouse button) or dropped by
// nobody (the field takes no drops) does not pass it.

#ifndef DRAVOMAT_PLATFORM_EDIT_H_
#define DRAVOMAT_PLATFORM_EDIT_H_

#include <QLineEdit>
#include <functional>

using TKeyPressEvent = std::function<void(QObject* Sender, char16_t& Key)>;

class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

    TKeyPressEvent OnKeyPress;

    QString Text() const { return text(); }
    // Writing the text the field already holds changes nothing (caret and
    // selection stay).
    void SetText(const QString& value);
    // The lower end of the selection, or the caret when nothing is selected.
    int SelStart() const;

protected:
    // The field's height follows its font: its font's cell height plus 8
    // pixels, set when it is polished (before it is first shown) and at every
    // change of its font.
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void AdjustHeightToFont();
    void EnterOnEarlyKey();
    void TypeCharacter(char16_t typed);

    // Whether the field is its window's focus control: leaving the window or
    // opening a menu keeps it so, and coming back then selects nothing.
    bool entered_ = false;
};

#endif  // DRAVOMAT_PLATFORM_EDIT_H_
