#include "platform/Label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "platform/AverageCharWidth.h"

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

qreal TLabel::TabStopDistance() const {
    // Measuring the average width loads glyphs the text may not use; a text
    // without tabs has no use for the stops.
    if (!text_.contains(u'\t')) return 0;
    return 8.0 * AverageCharWidth(font());
}

QSize TLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const qreal tabStop = TabStopDistance();
    qreal width = 0;
    for (const QString& line : lines_) {
        QTextLayout layout(line, font());
        LaidOut(layout, tabStop);
        if (layout.lineCount() > 0) width = std::max(width, layout.lineAt(0).naturalTextWidth());
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(lines_.size()) * metrics.height()};
}

void TLabel::FitToText() {
    if (!isVisible()) {
        fitPending_ = true;
        return;
    }
    fitPending_ = false;
    resize(sizeHint());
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
    const int lineHeight = QFontMetrics(font()).height();
    const qreal tabStop = TabStopDistance();
    int top = 0;
    for (const QString& line : lines_) {
        QTextLayout layout(line, font());
        LaidOut(layout, tabStop)->draw(&painter, QPointF(0, top));
        top += lineHeight;
    }
}
