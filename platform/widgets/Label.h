// A label that sizes itself to its text: no wrapping, lines split at line
// breaks, tabs expanded to a stop every eight average character widths, '&'
// drawn as it stands, no background of its own.
//
// It fits itself when it is shown (with its window, before that is drawn) and
// at every change of text or font while it is visible. Windows created hidden
// thus load no font before they are shown, and a label whose font and text
// are both set while its window is built is laid out once.
//
// A label never runs past its parent's right edge or under a control to its
// right. Where a font stands in for one the machine lacks and draws wider
// than the window was made for, the label draws its text condensed, just
// enough to keep clear; with the fonts the windows declare it never does.
//
// It is a QLabel only for assistive technology: Qt's accessibility reports a
// QLabel with the label role and ties it to its buddy, the field it names
// (both ways). QLabel's own text stays empty, so none of its layout or drawing
// runs, and with no text it grabs no mnemonic for the buddy.

#ifndef DRAVOMAT_PLATFORM_LABEL_H_
#define DRAVOMAT_PLATFORM_LABEL_H_

#include <QFont>
#include <QLabel>
#include <QString>
#include <QStringList>

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit TLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    // The font the text is drawn in: font(), condensed where the label would
    // otherwise run under its neighbour.
    QFont DrawingFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitToText();
    QSize TextSize(const QFont& font) const;
    int Room() const;
    qreal TabStopDistance(const QFont& font) const;

    QString text_;
    QStringList lines_;
    int stretch_ = 0;  // of the drawing font; 0 while not condensed
    bool fitPending_ = false;
};

#endif  // DRAVOMAT_PLATFORM_LABEL_H_
