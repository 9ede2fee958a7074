#include "platform/widgets/Label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "platform/painting/AverageCharWidth.h"
#include "platform/painting/FaceDrawing.h"

namespace {

QTextLayout* LaidOut(QTextLayout& layout, qreal tabStop) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    if (tabStop > 0) option.setTabStopDistance(tabStop);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();
    return &layout;
}

// The lines of a text broken at CR LF, CR or LF. Done by hand rather than
// with a regular expression: it runs for every label at start-up.
QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

// Every LF that does not follow a CR becomes CR LF.
QString WithCrLf(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n' && (i == 0 || text.at(i - 1) != u'\r')) result.append(u'\r');
        result.append(text.at(i));
    }
    return result;
}

}  // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::setText(const QString& text) {
    // A label's lines are separated by CR LF. Designer files cannot carry a CR
    // (uic drops it), so a bare LF stands for CR LF.
    text_ = WithCrLf(text);
    lines_ = SplitLines(text);
    setAccessibleName(lines_.join(u' '));
    FitToText();
    update();
}

qreal TLabel::TabStopDistance(const QFont& font) const {
    // Measuring the average width loads glyphs the text may not use; a text
    // without tabs has no use for the stops.
    if (!text_.contains(u'\t')) return 0;
    return 8.0 * AverageCharWidth(font);
}

QSize TLabel::TextSize(const QFont& font) const {
    const QFontMetrics metrics(font);
    const qreal tabStop = TabStopDistance(font);
    qreal width = 0;
    for (const QString& line : lines_) {
        QTextLayout layout(line, font);
        LaidOut(layout, tabStop);
        if (layout.lineCount() > 0) width = std::max(width, layout.lineAt(0).naturalTextWidth());
    }
    // Room for the stroke of emboldened text, at every scale.
    width += OutlineEmboldening(font);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(lines_.size()) * metrics.height()};
}

QFont TLabel::DrawingFont() const {
    QFont drawing = font();
    if (stretch_ != 0) drawing.setStretch(stretch_);
    return drawing;
}

QSize TLabel::sizeHint() const {
    return TextSize(DrawingFont());
}

// The width up to the parent's right edge or the nearest sibling to the
// right whose rows the label shares, whichever comes first.
int TLabel::Room() const {
    const QWidget* parent = parentWidget();
    if (parent == nullptr) return QWIDGETSIZE_MAX;
    int right = parent->width();
    const int top = y();
    const int bottom = y() + static_cast<int>(lines_.size()) * QFontMetrics(font()).height();
    for (const QObject* child : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (sibling == nullptr || sibling == this || sibling->isWindow()) continue;
        const QRect other = sibling->geometry();
        if (other.left() > x() && other.top() < bottom && other.bottom() >= top) {
            right = std::min(right, other.left());
        }
    }
    return right - x();
}

void TLabel::FitToText() {
    if (!isVisible()) {
        fitPending_ = true;
        return;
    }
    fitPending_ = false;
    stretch_ = 0;
    QSize size = TextSize(font());
    const int room = Room();
    if (size.width() > room && room > 0) {
        // Condensed by the ratio of room to width, then a step at a time
        // while rounded advances still overrun; never below half width.
        QFont condensed = font();
        for (stretch_ = std::max(50, 100 * room / size.width());; --stretch_) {
            condensed.setStretch(stretch_);
            size = TextSize(condensed);
            if (size.width() <= room || stretch_ <= 50) break;
        }
    }
    resize(size);
}

bool TLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Show && fitPending_) FitToText();
    return handled;
}

void TLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) FitToText();
    QLabel::changeEvent(event);
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const FaceDrawing drawing = FaceDrawingFor(DrawingFont(), devicePixelRatioF());
    const int lineHeight = QFontMetrics(drawing.font).height();
    const qreal tabStop = TabStopDistance(drawing.font);
    int top = 0;
    for (const QString& line : lines_) {
        QTextLayout layout(line, drawing.font);
        LaidOut(layout, tabStop);
        if (drawing.outlines) {
            DrawOutlines(painter, layout, QPointF(0, top), drawing.emboldening);
        } else {
            layout.draw(&painter, QPointF(0, top));
        }
        top += lineHeight;
    }
}
