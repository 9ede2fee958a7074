// A label that sizes itself to its text: no wrapping, lines split at line
// breaks, tabs expanded to a stop every eight average character widths, '&'
// drawn as it stands, no background of its own.

#ifndef DRAVOMAT_PLATFORM_LABEL_H_
#define DRAVOMAT_PLATFORM_LABEL_H_

#include <QString>
#include <QStringList>
#include <QWidget>

class TLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit TLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitToText();
    qreal TabStopDistance() const;

    QString text_;
    QStringList lines_;
};

#endif  // DRAVOMAT_PLATFORM_LABEL_H_
