#include "platform/Image.h"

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

const QPixmap& TImage::picture() const {
    if (!pictureRead_) {
        pictureRead_ = true;
        picture_ = QPixmap(pictureFile_);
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
