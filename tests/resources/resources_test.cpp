// The compiled resources as the windows load them: each picture is found at
// its resource path, with the size and pixel format the windows rely on.
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QUrl>

#include "dravomat_version.h"

// Qt Test runs each private slot in declaration order. A slot whose name ends in _data fills a
// table, and the slot of the same name without the suffix then runs once per row.
class ResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void pictureLoads_data();
    void pictureLoads();
    void iconAndBannerHaveTransparentParts_data();
    void iconAndBannerHaveTransparentParts();
    void menuPictureKeyColourIsItsBackground();
    void productIdentity();
};

void ResourcesTest::pictureLoads_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");

    // Each row gives a resource path, the format the reader must detect, the pixel size, and
    // whether the image carries an alpha channel. The @2x banner is exactly twice the size of the
    // plain one.
    QTest::newRow("icon") << ":/dravomat/icon.png" << QByteArray("png") << QSize(200, 200) << true;
    QTest::newRow("menu picture") << ":/dravomat/web.bmp" << QByteArray("bmp") << QSize(64, 64)
                                  << false;
    QTest::newRow("banner") << ":/dravomat/banner.png" << QByteArray("png") << QSize(700, 161)
                            << true;
    QTest::newRow("banner, twice the pixels")
        << ":/dravomat/banner@2x.png" << QByteArray("png") << QSize(1400, 322) << true;
}

void ResourcesTest::pictureLoads() {
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);

    // The format is compared before read(), so the check is on what the reader determines for the
    // resource and not on the decoded image.
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    // An image without alpha also has to come out as Format_RGB32, so a stray fourth byte in the
    // bitmap cannot make parts of it see-through.
    QCOMPARE(image.hasAlphaChannel(), alpha);
    // The menu picture's fourth byte is no alpha: Qt must read it as RGB.
    if (!alpha) QCOMPARE(image.format(), QImage::Format_RGB32);
}

void ResourcesTest::iconAndBannerHaveTransparentParts_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QPoint>("transparent");
    QTest::addColumn<QPoint>("opaque");

    // The transparent point is a corner or the bottom row, which is y = 160 of 161 for the banner
    // and y = 321 of 322 for the @2x banner. The opaque point lies in the same column or inside
    // the icon.
    QTest::newRow("icon corner") << ":/dravomat/icon.png" << QPoint(0, 0) << QPoint(100, 130);
    QTest::newRow("banner foot") << ":/dravomat/banner.png" << QPoint(0, 160) << QPoint(0, 0);
    QTest::newRow("banner foot right")
        << ":/dravomat/banner.png" << QPoint(699, 160) << QPoint(699, 0);
    QTest::newRow("banner with twice the pixels, foot")
        << ":/dravomat/banner@2x.png" << QPoint(0, 321) << QPoint(0, 0);
    QTest::newRow("banner with twice the pixels, foot right")
        << ":/dravomat/banner@2x.png" << QPoint(1399, 321) << QPoint(1399, 0);
}

void ResourcesTest::iconAndBannerHaveTransparentParts() {
    QFETCH(QString, path);
    QFETCH(QPoint, transparent);
    QFETCH(QPoint, opaque);

    // Converting to ARGB32 gives every source format a real alpha value, so opaque pixels read 255
    // and not whatever the stored format would give.
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(image.pixel(transparent)), 0);
    QCOMPARE(qAlpha(image.pixel(opaque)), 255);
}

void ResourcesTest::menuPictureKeyColourIsItsBackground() {
    const QImage image(":/dravomat/web.bmp");
    const QRgb key = image.pixel(0, image.height() - 1);
    // Bottom-left decides the transparent colour: the other corners share
    // it, the middle of the globe and of the drop don't.
    QCOMPARE(image.pixel(0, 0), key);
    QCOMPARE(image.pixel(63, 0), key);
    QCOMPARE(image.pixel(63, 63), key);
    // These two points lie inside the picture and must differ from the key, or the whole picture
    // would be treated as transparent.
    QVERIFY(image.pixel(20, 28) != key);
    QVERIFY(image.pixel(47, 50) != key);
}

void ResourcesTest::productIdentity() {
    // The version and identity macros come from the build's generated header; each part is
    // compared on its own, so a mismatch names the part that differs.
    QCOMPARE(QStringLiteral(DRAVOMAT_VERSION_STRING), QStringLiteral("1.0.0.0"));
    QCOMPARE(DRAVOMAT_VERSION_MAJOR, 1);
    QCOMPARE(DRAVOMAT_VERSION_MINOR, 0);
    QCOMPARE(DRAVOMAT_VERSION_PATCH, 0);
    QCOMPARE(DRAVOMAT_VERSION_TWEAK, 0);
    QCOMPARE(QStringLiteral(DRAVOMAT_ORGANISATION), QStringLiteral("Quindel"));
    QCOMPARE(QStringLiteral(DRAVOMAT_PRODUCT), QStringLiteral("Dravomat"));
    // The website must stay on a reserved example domain.
    const QUrl site(QStringLiteral(DRAVOMAT_WEBSITE));
    QVERIFY(site.isValid());
    QCOMPARE(site.scheme(), QStringLiteral("https"));
    QVERIFY2(site.host().endsWith(QStringLiteral(".example")), qPrintable(site.host()));
}

// QTEST_GUILESS_MAIN starts the tests without a windowing system; only images are decoded here and
// no windows are shown.
QTEST_GUILESS_MAIN(ResourcesTest)
#include "resources_test.moc"
