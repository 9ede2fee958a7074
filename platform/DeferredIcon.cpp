/*
 * An icon engine that records the files QIcon hands it and reads them only when the icon is first
 * drawn, measured or asked for a pixmap. addFile queues each file with its mode and state. Icon()
 * drains that queue into a QIcon, adding every image each file holds, and every other query goes
 * through Icon(). isNull answers without decoding anything: it asks a reader whether any queued
 * file can be read, and caches that answer until the queue changes.
 */
#include "platform/DeferredIcon.h"

#include <QFileInfo>
#include <QIconEnginePlugin>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSizeF>

namespace {

// The reader for the format the file's suffix names, and no other.
void PrepareReader(QImageReader& reader, const QString& fileName) {
    reader.setFileName(fileName);
    // With the format forced from the suffix and detection off, a file whose contents do not match
    // its suffix is not read at all.
    reader.setFormat(QFileInfo(fileName).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

}  // namespace

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                               QIcon::State state) {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Icon().actualSize(size, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Icon().pixmap(size, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                         qreal scale) {
    // `size` is in device pixels; QIcon takes it in device-independent ones.
    const QSize logical = scale > 0 ? (QSizeF(size) / scale).toSize() : size;
    // Example: 64×64 device pixels at scale 2 asks QIcon for 32×32 at ratio 2; a scale of 0 or
    // less passes the size through unchanged.
    return Icon().pixmap(logical, scale, mode, state);
}

void DeferredIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) {
    Icon().addPixmap(pixmap, mode, state);
}

void DeferredIconEngine::addFile(const QString& fileName, const QSize&, QIcon::Mode mode,
                                 QIcon::State state) {
    // Empty names are ignored rather than queued.
    if (fileName.isEmpty()) return;
    pending_.append({fileName, mode, state});
    // The cached readability covers only the files queued before this one, so adding a file
    // invalidates it.
    pendingReadable_.reset();
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return Icon().availableSizes(mode, state);
}

QString DeferredIconEngine::key() const {
    return QStringLiteral("DeferredIconEngine");
}

QIconEngine* DeferredIconEngine::clone() const {
    return new DeferredIconEngine(*this);
}

bool DeferredIconEngine::isNull() {
    // Once any image has been added the icon is not null, whether or not files are still queued.
    if (!icon_.isNull()) return false;
    if (!pendingReadable_) {
        bool readable = false;
        for (const PendingFile& file : pending_) {
            QImageReader reader;
            PrepareReader(reader, file.fileName);
            // Only canRead is asked, which looks at the file without decoding the picture. An
            // empty queue leaves readable false, so an engine with nothing added is null.
            readable = readable || reader.canRead();
        }
        pendingReadable_ = readable;
    }
    return !*pendingReadable_;
}

QIcon& DeferredIconEngine::Icon() {
    // Every picture in the file, as QIcon itself adds a file of several.
    for (const PendingFile& file : pending_) {
        QImageReader reader;
        PrepareReader(reader, file.fileName);
        QImage image;
        // read() returns false after the last image or on a file it cannot read, so such a file
        // adds nothing.
        while (reader.read(&image))
            icon_.addPixmap(QPixmap::fromImage(image), file.mode, file.state);
    }
    // Clearing the queue means each file is read once; later calls return icon_ straight away.
    pending_.clear();
    pendingReadable_.reset();
    return icon_;
}

class DeferredIconPlugin : public QIconEnginePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QIconEngineFactoryInterface_iid FILE "deferred_icon.json")

public:
    QIconEngine* create(const QString&) override {
        // QIcon passes the file on to addFile() right after.
        return new DeferredIconEngine();
    }
};

#include "DeferredIcon.moc"
