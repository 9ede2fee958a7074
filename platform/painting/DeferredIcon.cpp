#include "platform/painting/DeferredIcon.h"

#include <QFileInfo>
#include <QHash>
#include <QIconEnginePlugin>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSizeF>
#include <utility>

namespace {

// The reader for the format the file's suffix names, and no other.
void PrepareReader(QImageReader& reader, const QString& fileName) {
    reader.setFileName(fileName);
    reader.setFormat(QFileInfo(fileName).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

// The pictures of each file read so far. The application icon and the
// window icons all name the program's icon file; it is decoded once, and
// every icon shares the pixels.
const QList<QImage>& PicturesOf(const QString& fileName) {
    static QHash<QString, QList<QImage>> read;
    const auto found = read.constFind(fileName);
    if (found != read.constEnd()) return *found;
    QImageReader reader;
    PrepareReader(reader, fileName);
    QList<QImage> pictures;
    QImage image;
    while (reader.read(&image)) pictures.append(std::move(image));
    return *read.insert(fileName, std::move(pictures));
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
    return Icon().pixmap(logical, scale, mode, state);
}

void DeferredIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) {
    Icon().addPixmap(pixmap, mode, state);
}

void DeferredIconEngine::addFile(const QString& fileName, const QSize&, QIcon::Mode mode,
                                 QIcon::State state) {
    if (fileName.isEmpty()) return;
    pending_.append({fileName, mode, state});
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
    if (!icon_.isNull()) return false;
    if (!pendingReadable_) {
        bool readable = false;
        for (const PendingFile& file : pending_) {
            QImageReader reader;
            PrepareReader(reader, file.fileName);
            readable = readable || reader.canRead();
        }
        pendingReadable_ = readable;
    }
    return !*pendingReadable_;
}

QIcon& DeferredIconEngine::Icon() {
    // Every picture in the file, as QIcon itself adds a file of several.
    for (const PendingFile& file : pending_) {
        // The pixmap shares the decoded pixels as they are: a window icon is
        // sent to the window system unpremultiplied, so a premultiplied copy
        // would only be converted back.
        for (const QImage& picture : PicturesOf(file.fileName))
            icon_.addPixmap(QPixmap::fromImage(picture, Qt::NoFormatConversion), file.mode,
                            file.state);
    }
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
