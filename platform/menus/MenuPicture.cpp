/*
 * Turns a bitmap menu picture into a transparent one by keying out one colour, and gives a menu
 * bar's picture items tooltips. MakeMenuPictureTransparent reads the action's largest image and
 * keys it with TransparentMenuPicture at six sizes. It stores each size in one QIcon with the
 * scale it stands for. PictureItemToolTips is an event filter parented to the bar, so it lives as
 * long as the bar.
 */
#include "platform/menus/MenuPicture.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QToolTip>

namespace {

// In device pixels: 16 at the scales 1, 1.25, 1.5, 1.75, 2 and 3.
constexpr int kMenuPicturePixels[] = {16, 20, 24, 28, 32, 48};

// QMenuBar itself shows no tooltips.
class PictureItemToolTips : public QObject {
public:
    explicit PictureItemToolTips(QMenuBar& bar) : QObject(&bar), bar_(bar) {}

    // Only tooltip events on the bar are handled. Hiding the text on an item without picture or
    // tooltip removes one left from a neighbour. Passing the item's rectangle makes the tooltip go
    // once the pointer leaves that item.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &bar_ || event->type() != QEvent::ToolTip) return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        QAction* action = bar_.actionAt(help->pos());
        if (action == nullptr || action->icon().isNull() || action->toolTip().isEmpty()) {
            QToolTip::hideText();
            return false;
        }
        QToolTip::showText(help->globalPos(), action->toolTip(), &bar_,
                           bar_.actionGeometry(action));
        return true;
    }

private:
    QMenuBar& bar_;
};

}  // namespace

QImage TransparentMenuPicture(const QImage& bitmap, int size) {
    if (bitmap.isNull()) return {};
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    // The colour key ignores the fourth byte, so a key pixel matches whatever its alpha.
    const QRgb key = image.pixel(0, image.height() - 1) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = row[x] & RGB_MASK;
            // Key pixels become 0, fully transparent, and all others are made opaque: with key
            // 0xC0C0C0, 0x00C0C0C0 becomes 0 and 0x40112233 becomes 0xFF112233.
            row[x] = colour == key ? 0u : (colour | 0xFF000000u);
        }
    }
    // Scaling after keying lets smoothing blend edges into transparency rather than into the key
    // colour.
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void MakeMenuPictureTransparent(QAction& action) {
    // The declared icon's largest image is the bitmap itself.
    const QIcon declared = action.icon();
    const QList<QSize> sizes = declared.availableSizes();
    // An icon that reports no sizes is asked for 64 x 64.
    const QSize size = sizes.isEmpty() ? QSize(64, 64) : sizes.last();
    const QImage bitmap = declared.pixmap(size).toImage();
    QIcon transparent;
    for (int pixels : kMenuPicturePixels) {
        // QIcon picks among its pictures by their scale first, by size only
        // among those of one scale.
        QPixmap picture = QPixmap::fromImage(TransparentMenuPicture(bitmap, pixels));
        // For example, 24 / 16 = 1.5, so every pixmap spans 16 device-independent pixels.
        picture.setDevicePixelRatio(pixels / 16.0);
        transparent.addPixmap(picture);
    }
    action.setIcon(transparent);
}

void ShowPictureItemToolTips(QMenuBar& bar) {
    bar.installEventFilter(new PictureItemToolTips(bar));
}
