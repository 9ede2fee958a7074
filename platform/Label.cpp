#include "platform/Label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "platform/AverageCharWidth.h"

namespace {

QTextLayout* LaidOut(QTextLayout& layout, qreal tabStop) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tabStop);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();
    return &layout;
}

}  // namespace

TLabel::TLabel(QWidget* parent) : QWidget(parent) {}

void TLabel::setText(const QString& text) {
    // A label's lines are separated by CR LF. Designer files cannot carry a CR
    // (uic drops it), so a bare LF stands for CR LF.
    static const QRegularExpression kBareLineFeed(QStringLiteral("(?<!\r)\n"));
    text_ = QString(text).replace(kBareLineFeed, QStringLiteral("\r\n"));
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    lines_ = text.split(kLineBreak);
    setAccessibleName(QString(text).replace(kLineBreak, QStringLiteral(" ")));
    FitToText();
    update();
}

qreal TLabel::TabStopDistance() const {
    return 8.0 * AverageCharWidth(font());
}

QSize TLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    qreal width = 0;
    for (const QString& line : lines_) {
        QTextLayout layout(line, font());
        LaidOut(layout, TabStopDistance());
        if (layout.lineCount() > 0) width = std::max(width, layout.lineAt(0).naturalTextWidth());
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(lines_.size()) * metrics.height()};
}

void TLabel::FitToText() {
    resize(sizeHint());
}

void TLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) FitToText();
    QWidget::changeEvent(event);
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const int lineHeight = QFontMetrics(font()).height();
    int top = 0;
    for (const QString& line : lines_) {
        QTextLayout layout(line, font());
        LaidOut(layout, TabStopDistance())->draw(&painter, QPointF(0, top));
        top += lineHeight;
    }
}
