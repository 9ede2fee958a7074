// A picture control that shows its picture stretched with its proportions
// kept: the largest size that fits the control, anchored at its top-left
// corner. It has no background of its own, so transparent parts of the
// picture show the window behind it.

#ifndef DRAVOMAT_PLATFORM_IMAGE_H_
#define DRAVOMAT_PLATFORM_IMAGE_H_

#include <QPixmap>
#include <QSize>
#include <QWidget>

// The largest size with the picture's aspect ratio that fits `box`, each side
// truncated to whole pixels. An empty picture or box gives an empty size.
QSize ProportionalSize(const QSize& picture, const QSize& box);

class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)

public:
    explicit TImage(QWidget* parent = nullptr);

    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

    // Where the picture is drawn, in the control's coordinates.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

#endif  // DRAVOMAT_PLATFORM_IMAGE_H_
