// Icons from picture files that are read the first time a picture is asked
// for. Designer files declare each window's icon, and Qt reads such a file as
// soon as the icon is created; a window that stays hidden would decode its
// icon for nothing. This engine keeps the file name until a size, a pixmap or
// a painting is wanted, and then reads the file with the reader its suffix
// names (no probing of the other image plugins). A file is decoded once per
// process: all icons that name it share its pixels.
//
// It is registered as a static icon-engine plugin for the suffixes in
// deferred_icon.json, so QIcon(fileName) and QIcon::addFile use it.

#ifndef DRAVOMAT_PLATFORM_DEFERREDICON_H_
#define DRAVOMAT_PLATFORM_DEFERREDICON_H_

#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QString>
#include <optional>

class DeferredIconEngine final : public QIconEngine {
public:
    DeferredIconEngine() = default;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    // Whether there is a picture, found without decoding one: a file counts
    // when its reader accepts the file's header.
    bool isNull() override;

private:
    struct PendingFile {
        QString fileName;
        QIcon::Mode mode;
        QIcon::State state;
    };

    DeferredIconEngine(const DeferredIconEngine& other) = default;

    // Reads the files not read yet into icon_.
    QIcon& Icon();

    QIcon icon_;
    QList<PendingFile> pending_;
    std::optional<bool> pendingReadable_;
};

#endif  // DRAVOMAT_PLATFORM_DEFERREDICON_H_
