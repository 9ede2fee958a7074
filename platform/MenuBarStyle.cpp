/*
 * Installs a proxy style on a menu bar that treats items showing only an icon specially. Such
 * items are sized to the font's line height, like text items, and their icon is painted again when
 * the item is drawn both selected and pressed. The style also turns on Alt-key navigation of the
 * bar.
 */
#include "platform/MenuBarStyle.h"

#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

bool IsPictureItem(const QStyleOptionMenuItem* item) {
    return item != nullptr && !item->icon.isNull() && item->text.isEmpty();
}

class MenuBarStyle final : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // Only the height is replaced and the icon's width is kept, so a picture item is as tall
        // as a text item.
        if (type == CT_MenuBarItem && IsPictureItem(item)) {
            return QProxyStyle::sizeFromContents(
                type, option, QSize(contents.width(), item->fontMetrics.height()), widget);
        }
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuBarItem || !IsPictureItem(item)) return;
        // Drawn again on top where the item's state painted over it; in the
        // plain state it is left as it is, so smoothed edges are not doubled.
        const QStyle::State covering = State_Selected | State_Sunken;
        // Both bits must be set, so an item carrying State_Selected alone is skipped.
        if ((item->state & covering) != covering) return;
        const int extent = proxy()->pixelMetric(PM_SmallIconSize, option, widget);
        const QIcon::Mode mode = (item->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
        // Asking at the device's pixel ratio gives a sharp picture on high-density screens.
        const QPixmap picture =
            item->icon.pixmap(QSize(extent, extent), painter->device()->devicePixelRatio(), mode);
        proxy()->drawItemPixmap(painter, item->rect, Qt::AlignCenter, picture);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // A value of 1 lets the bar's items be reached by pressing Alt and then using the arrow
        // keys.
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void UseMenuBarStyle(QMenuBar& bar) {
    auto* style = new MenuBarStyle();
    // setStyle does not take ownership, so parenting the style to the bar is what deletes it along
    // with the bar.
    style->setParent(&bar);
    bar.setStyle(style);
}
