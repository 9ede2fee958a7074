/*
 * Turns an action's declared bitmap into a 16-pixel menu picture, making its background colour
 * transparent. The background colour is taken from the bitmap's bottom-left pixel. The file also
 * adds tooltips to menu-bar items that show such a picture. The tooltip filter is a child of the
 * bar, so it is deleted with the bar.
 */
#include "platform/MenuPicture.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QToolTip>

namespace {

constexpr int kMenuPictureSize = 16;

// QMenuBar itself shows no tooltips.
class PictureItemToolTips : public QObject {
public:
    explicit PictureItemToolTips(QMenuBar& bar) : QObject(&bar), bar_(bar) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &bar_ || event->type() != QEvent::ToolTip) return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        QAction* action = bar_.actionAt(help->pos());
        // A text item, or one without a tooltip, hides any tip being shown and leaves the event to
        // the bar.
        if (action == nullptr || action->icon().isNull() || action->toolTip().isEmpty()) {
            QToolTip::hideText();
            return false;
        }
        // Passing the item's rectangle keeps the tip up only while the mouse stays inside that
        // item.
        QToolTip::showText(help->globalPos(), action->toolTip(), &bar_,
                           bar_.actionGeometry(action));
        return true;
    }

private:
    QMenuBar& bar_;
};

}  // namespace

QImage TransparentMenuPicture(const QImage& bitmap) {
    if (bitmap.isNull()) return {};
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel's colour, with alpha dropped, is the key; every pixel of that colour
    // anywhere in the bitmap is cleared.
    const QRgb key = image.pixel(0, image.height() - 1) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = row[x] & RGB_MASK;
            // All other pixels get full opacity, so any alpha the bitmap had is discarded.
            row[x] = colour == key ? 0u : (colour | 0xFF000000u);
        }
    }
    // Scaling comes after keying, so smoothed edges blend towards transparency; a bitmap that is
    // not square is stretched.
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

void ShowPictureItemToolTips(QMenuBar& bar) {
    bar.installEventFilter(new PictureItemToolTips(bar));
}
