// A picture control that shows its picture stretched with its proportions
// kept: the largest size that fits the control, anchored at its top-left
// corner. It has no background of its own, so transparent parts of the
// picture show the window behind it.
//
// A picture named by its file (as Designer files do) is read the first time
// it is needed, when the control is painted or asked for it: a window that
// stays hidden never decodes it. On a monitor scaled above 1 the file with
// twice the pixels beside it ("banner@2x.png" for "banner.png") is shown
// instead, where there is one, so the picture is not enlarged from its own
// pixels.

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
    Q_PROPERTY(QString pictureFile READ pictureFile WRITE setPictureFile)

public:
    explicit TImage(QWidget* parent = nullptr);

    const QPixmap& picture() const;
    void setPicture(const QPixmap& picture);

    const QString& pictureFile() const { return pictureFile_; }
    void setPictureFile(const QString& fileName);

    // Where the picture is drawn, in the control's coordinates.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString pictureFile_;
    mutable bool pictureRead_ = true;
    mutable QPixmap picture_;
    mutable bool pictureDense_ = false;  // read from the file with twice the pixels
};

#endif  // DRAVOMAT_PLATFORM_IMAGE_H_
