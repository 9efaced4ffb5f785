// The card's photo: only pictures, large ones scaled down as JPEG.
#include "personnel/photo.h"
#include "carddbtest.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

using namespace morvena;
using morvena::test::CardDbTest;
using morvena::test::userErrorOf;

namespace {

// Builds a half-transparent ARGB image of the given size, encoded as PNG in memory.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(20, 120, 200, 128));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return bytes;
}

// Detects the image format from the bytes themselves.
QByteArray formatOf(QByteArray data)
{
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    return QImageReader(&in).format();
}

}  // namespace

TEST(Photo, LargeScaledToJpegSmallKeptGarbageRefused)
{
    // 3000x1500 is over the limit: the longer side goes to 1024 with the ratio kept, 1500 * 1024 /
    // 3000 = 512, and the result is re-encoded as JPEG.
    const QByteArray large = photoToStore(png(3000, 1500));
    EXPECT_EQ(formatOf(large), QByteArray("jpeg"));
    const QImage scaled = QImage::fromData(large);
    EXPECT_EQ(scaled.size(), QSize(1024, 512));

    const QByteArray small = png(1024, 300);
    // A 1024-wide picture is not over the limit, so its bytes come back unchanged.
    EXPECT_EQ(photoToStore(small), small);

    const QString garbage = userErrorOf([] { photoToStore(QByteArray("this is not a picture at all")); });
    EXPECT_EQ(garbage, QStringLiteral("Seçilen Dosya Okunabilir Bir Resim Değil."));
    // A header declaring a huge picture is refused on its size, before its
    // (missing) pixels are read.
    EXPECT_EQ(userErrorOf([] { photoToStore(QByteArray("P6\n30000 200\n255\n\x01\x02\x03")); }), QStringLiteral("Resim Boyutu Çok Büyük."));
    // This header declares only 300x200 but carries three pixel bytes, so it fails as unreadable
    // rather than too large.
    EXPECT_EQ(userErrorOf([] { photoToStore(QByteArray("P6\n300 200\n255\n\x01\x02\x03")); }), garbage);
}

class PhotoTest : public CardDbTest {};

TEST_P(PhotoTest, OneRowPerCard)
{
    // Storing twice for card 10 leaves one row holding the later date and bytes.
    storePhoto(db(), 10, png(20, 20), QDate(2024, 3, 1));
    const QByteArray second = png(30, 10);
    storePhoto(db(), 10, second, QDate(2024, 3, 5));
    const ResultSet r = db().query(QStringLiteral("SELECT TARIH, FOTO FROM FOTO WHERE SICILID = 10"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(r.value(0, 1).toByteArray(), second);
    // Unreadable bytes throw, and the row stored on March 5 stays as it was.
    EXPECT_THROW(storePhoto(db(), 10, QByteArray("x"), QDate(2024, 3, 6)), UserError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TARIH FROM FOTO WHERE SICILID = 10")).toDate(), QDate(2024, 3, 5));
}

MORVENA_ON_BOTH_ENGINES(PhotoTest);
