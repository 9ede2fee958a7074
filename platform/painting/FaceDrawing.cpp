#include "platform/painting/FaceDrawing.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include "platform/System.h"

namespace {

// Ink of a few letters' outlines, drawn large enough that no bitmap and no
// hinting takes part.
qint64 OutlineInk(QRawFont font) {
    font.setPixelSize(48);
    qint64 ink = 0;
    for (quint32 glyph : font.glyphIndexesForString(QStringLiteral("Hamburgefonts"))) {
        const QImage alpha = font.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
        for (int y = 0; y < alpha.height(); ++y) {
            const uchar* row = alpha.constScanLine(y);
            for (int x = 0; x < alpha.width(); ++x) ink += row[x];
        }
    }
    return ink;
}

// Whether the bold face of `font`'s family draws its outlines scarcely heavier
// than the regular face: less than an eighth more ink, where a real bold has a
// third more or more. Measured once for each family.
bool HasThinBoldOutlines(const QFont& font) {
    static QHash<QString, bool> measured;
    const QString family = QFontInfo(font).family();
    const auto found = measured.constFind(family);
    if (found != measured.constEnd()) return *found;
    QFont regular = font;
    regular.setWeight(QFont::Normal);
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    const QRawFont boldFace = QRawFont::fromFont(bold);
    const QRawFont regularFace = QRawFont::fromFont(regular);
    // A family without a bold face is emboldened by Qt itself.
    bool thin = false;
    if (boldFace.isValid() && regularFace.isValid() && boldFace.weight() >= QFont::Bold &&
        regularFace.weight() < QFont::Bold) {
        const qint64 regularInk = OutlineInk(regularFace);
        thin = regularInk > 0 && OutlineInk(boldFace) * 8 < regularInk * 9;
    }
    measured.insert(family, thin);
    return thin;
}

// Whether the face holds a bitmap strike of `pixels` pixels (its EBLC table
// lists each strike's size at byte 44 and 45 of a 48-byte record after an
// 8-byte header).
bool HasBitmapsOf(const QRawFont& face, int pixels) {
    const QByteArray table = face.fontTable("EBLC");
    if (table.size() < 8) return false;
    const auto byte = [&table](qsizetype at) { return static_cast<uchar>(table.at(at)); };
    const quint32 strikes =
        quint32{byte(4)} << 24 | quint32{byte(5)} << 16 | quint32{byte(6)} << 8 | quint32{byte(7)};
    for (quint32 strike = 0; strike < strikes; ++strike) {
        const qsizetype record = 8 + 48 * static_cast<qsizetype>(strike);
        if (record + 48 > table.size()) break;
        if (byte(record + 44) == pixels && byte(record + 45) == pixels) return true;
    }
    return false;
}

// Whether the face of `font` carries bitmaps at all; measured once for each
// family and weight, with no glyph drawn.
bool CarriesBitmaps(const QFont& font) {
    static QHash<QString, bool> measured;
    const QFontInfo info(font);
    const QString key = info.family() + u'/' + QString::number(info.weight());
    const auto found = measured.constFind(key);
    if (found != measured.constEnd()) return *found;
    const bool bitmaps = QRawFont::fromFont(font).fontTable("EBLC").size() >= 8;
    measured.insert(key, bitmaps);
    return bitmaps;
}

// Whether the face of `font` holds a bitmap strike of its size, measured once
// for each face and size: labels ask at every paint.
bool DrawsFromBitmaps(const QFont& font) {
    if (!CarriesBitmaps(font)) return false;
    static QHash<QString, bool> measured;
    const QFontInfo info(font);
    const QString key = info.family() + u'/' + QString::number(info.weight()) + u'/' +
                        QString::number(info.pixelSize()) + u'/' +
                        QString::number(info.italic() ? 1 : 0);
    const auto found = measured.constFind(key);
    if (found != measured.constEnd()) return *found;
    const bool bitmaps = HasBitmapsOf(QRawFont::fromFont(font), info.pixelSize());
    measured.insert(key, bitmaps);
    return bitmaps;
}

}  // namespace

qreal OutlineEmboldening(const QFont& font) {
    // Only faces with bitmaps are measured (Wine's Tahoma): the labels of the
    // main window, in Liberation Sans Bold, cost no glyphs drawn at start-up.
    if (font.weight() < QFont::Bold || !CarriesBitmaps(font) || !HasThinBoldOutlines(font)) {
        return 0;
    }
    // Wine's Tahoma Bold so carries about 1.8 times the ink of the regular
    // face at every scale; its bitmaps carry 1.7 times.
    return QFontInfo(font).pixelSize() / 16.0;
}

FaceDrawing FaceDrawingFor(const QFont& font, qreal scale) {
    FaceDrawing drawing{font, false, OutlineEmboldening(font)};
    const bool bitmaps = DrawsFromBitmaps(font);
    if (bitmaps && qFuzzyCompare(scale, 1.0) && DrawsFaceBitmaps()) {
        // Without antialiasing Qt draws a strike the face has.
        drawing.font.setStyleStrategy(
            QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
        drawing.emboldening = 0;
    } else {
        drawing.outlines = bitmaps || drawing.emboldening > 0;
    }
    return drawing;
}

void DrawOutlines(QPainter& painter, const QTextLayout& layout, const QPointF& origin,
                  qreal emboldening) {
    QPainterPath outlines;
    const QPointF start = origin + QPointF(emboldening / 2, 0);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            outlines.addPath(face.pathForGlyph(glyphs[i]).translated(start + positions[i]));
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = painter.pen().color();
    painter.fillPath(outlines, ink);
    if (emboldening > 0) {
        QPen stroke(ink, emboldening);
        stroke.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(outlines, stroke);
    }
    painter.restore();
}
