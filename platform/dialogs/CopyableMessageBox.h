// A message box whose whole content Ctrl+C and Ctrl+Insert copy as text, as
// users of Windows boxes paste it into support mails: caption, message and
// buttons between dashed lines.

#ifndef DRAVOMAT_PLATFORM_COPYABLE_MESSAGE_BOX_H_
#define DRAVOMAT_PLATFORM_COPYABLE_MESSAGE_BOX_H_

#include <QMessageBox>
#include <QString>

class TCopyableMessageBox : public QMessageBox {
    Q_OBJECT

public:
    TCopyableMessageBox(Icon icon, const QString& caption, const QString& text,
                        StandardButtons buttons, QWidget* owner);

    // The message as copied, where it differs from the one shown (a shortened
    // or isolated field text is copied whole and as it was).
    void SetCopiedText(const QString& text) { copiedText_ = text; }
    // What Ctrl+C puts on the clipboard.
    QString ClipboardText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString copiedText_;
};

#endif  // DRAVOMAT_PLATFORM_COPYABLE_MESSAGE_BOX_H_
