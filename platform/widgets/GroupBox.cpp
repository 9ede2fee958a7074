#include "platform/widgets/GroupBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace {

// The caption starts this far from the left edge and keeps this much room
// on either side clear of the frame line.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionGap = 2;

}  // namespace

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

QRect TGroupBox::CaptionRect() const {
    if (title().isEmpty()) return {};
    const QFontMetrics metrics(font());
    return {kCaptionIndent + kCaptionGap, 0, metrics.horizontalAdvance(title()), metrics.height()};
}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect caption = CaptionRect();
    const int frameTop = metrics.height() / 2;

    // The frame, left open behind the caption.
    painter.setPen(palette().color(QPalette::Mid));
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.drawLine(0, frameTop, 0, bottom);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, bottom, right, frameTop);
    if (caption.isEmpty()) {
        painter.drawLine(0, frameTop, right, frameTop);
    } else {
        painter.drawLine(0, frameTop, caption.left() - kCaptionGap - 1, frameTop);
        painter.drawLine(caption.right() + kCaptionGap + 1, frameTop, right, frameTop);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
    }
}
