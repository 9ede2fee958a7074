// A group box drawn as the original platform draws one: a one-pixel frame
// whose top edge runs through the middle of the caption, broken where the
// caption stands at the top left.
//
// Qt's Fusion style draws the frame by stretching a picture instead; reading
// that picture loads every image-format plugin and its drawing starts a
// thread pool, both at the main window's first frame. Lines cost nothing of
// the kind.

#ifndef DRAVOMAT_PLATFORM_GROUPBOX_H_
#define DRAVOMAT_PLATFORM_GROUPBOX_H_

#include <QGroupBox>
#include <QRect>

class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TGroupBox(QWidget* parent = nullptr);

    // Where the caption is drawn, in the box's coordinates; empty without a
    // caption.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif  // DRAVOMAT_PLATFORM_GROUPBOX_H_
