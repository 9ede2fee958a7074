#include "platform/menus/MenuBarStyle.h"

#include <QIcon>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

bool IsPictureItem(const QStyleOptionMenuItem* item) {
    // Its text, if any, is its name for assistive technology and its tooltip:
    // the bar draws a picture item's picture alone.
    return item != nullptr && !item->icon.isNull();
}

class MenuBarStyle final : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type == CT_MenuBarItem && IsPictureItem(item)) {
            return QProxyStyle::sizeFromContents(
                type, option, QSize(contents.width(), item->fontMetrics.height()), widget);
        }
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* given = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuBarItem || given == nullptr) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The item that has the keyboard (or the mouse) is drawn as an open
        // one, so that F10, or Esc from a drop-down, shows where the keys go:
        // styles such as Fusion draw a selected item of a closed bar plain.
        QStyleOptionMenuItem shown = *given;
        if (shown.state & State_Selected) shown.state |= State_Sunken;
        const QStyleOptionMenuItem* item = &shown;
        if (!IsPictureItem(item)) {
            QProxyStyle::drawControl(element, item, painter, widget);
            return;
        }
        // The style draws the item's background and state alone; the picture
        // is drawn on top, centred in the whole item. Styles paint a pressed
        // item over and then draw its text (Fusion), and they centre the
        // picture in a rectangle shorter than the item, which cuts its top
        // row when the bar is as tall as the picture.
        QStyleOptionMenuItem background = *item;
        background.text.clear();
        background.icon = QIcon();
        QProxyStyle::drawControl(element, &background, painter, widget);
        const int extent = proxy()->pixelMetric(PM_SmallIconSize, item, widget);
        const QIcon::Mode mode = (item->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
        const QPixmap picture =
            item->icon.pixmap(QSize(extent, extent), painter->device()->devicePixelRatio(), mode);
        proxy()->drawItemPixmap(painter, item->rect, Qt::AlignCenter, picture);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void UseMenuBarStyle(QMenuBar& bar) {
    auto* style = new MenuBarStyle();
    style->setParent(&bar);
    bar.setStyle(style);
}
