#include "platform/widgets/Image.h"

#include <QPainter>

QSize ProportionalSize(const QSize& picture, const QSize& box) {
    if (picture.isEmpty() || box.isEmpty()) return {};
    // Compare the ratios by cross-multiplying, in 64 bits, so that no rounding
    // decides which side limits the size.
    const qint64 pw = picture.width(), ph = picture.height();
    const qint64 bw = box.width(), bh = box.height();
    if (bw * ph <= bh * pw) return {box.width(), static_cast<int>(ph * bw / pw)};
    return {static_cast<int>(pw * bh / ph), box.height()};
}

TImage::TImage(QWidget* parent) : QWidget(parent) {}

namespace {

// The name Qt gives the same picture with twice the pixels.
QString DoubleSizeFile(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot <= fileName.lastIndexOf(u'/')) return fileName + QStringLiteral("@2x");
    return fileName.left(dot) + QStringLiteral("@2x") + fileName.mid(dot);
}

}  // namespace

const QPixmap& TImage::picture() const {
    // Read again when the window has moved to a monitor of the other kind.
    const bool dense = devicePixelRatioF() > 1;
    if (!pictureRead_ || (!pictureFile_.isEmpty() && dense != pictureDense_)) {
        pictureRead_ = true;
        pictureDense_ = dense;
        picture_ = QPixmap();
        if (dense) {
            picture_ = QPixmap(DoubleSizeFile(pictureFile_));
            picture_.setDevicePixelRatio(2);
        }
        if (picture_.isNull()) picture_ = QPixmap(pictureFile_);
    }
    return picture_;
}

void TImage::setPicture(const QPixmap& picture) {
    pictureFile_.clear();
    pictureRead_ = true;
    picture_ = picture;
    update();
}

void TImage::setPictureFile(const QString& fileName) {
    pictureFile_ = fileName;
    pictureRead_ = false;
    picture_ = QPixmap();
    update();
}

QRect TImage::PictureRect() const {
    // The pixmap's size in device-independent pixels, so that a high-density
    // picture is not drawn twice as large.
    const QSize pictureSize = (picture().deviceIndependentSize()).toSize();
    return {QPoint(0, 0), ProportionalSize(pictureSize, size())};
}

void TImage::paintEvent(QPaintEvent*) {
    if (picture().isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(PictureRect(), picture());
}
