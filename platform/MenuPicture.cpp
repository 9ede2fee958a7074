#include "platform/MenuPicture.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

namespace {

constexpr int kMenuPictureSize = 16;

}  // namespace

QImage TransparentMenuPicture(const QImage& bitmap) {
    if (bitmap.isNull()) return {};
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = row[x] & RGB_MASK;
            row[x] = colour == key ? 0u : (colour | 0xFF000000u);
        }
    }
    return image.scaled(kMenuPictureSize, kMenuPictureSize, Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

void MakeMenuPictureTransparent(QAction& action) {
    // The declared icon's largest image is the bitmap itself.
    const QIcon declared = action.icon();
    const QList<QSize> sizes = declared.availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(64, 64) : sizes.last();
    const QImage bitmap = declared.pixmap(size).toImage();
    action.setIcon(QIcon(QPixmap::fromImage(TransparentMenuPicture(bitmap))));
}
