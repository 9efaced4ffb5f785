/*
 * Turns picture bytes into what is stored as a card's photo and writes it to FOTO. photoToStore
 * rejects oversized input before decoding. It keeps small pictures byte for byte and re-encodes
 * larger ones as a scaled JPEG. storePhoto calls it and then updates or inserts the card's single
 * photo row.
 */
#include "personnel/photo.h"

#include "core/database.h"
#include "core/sqlerror.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace morvena {

namespace {

// This is 100 MiB, i.e. 104857600 bytes, checked before any decoding.
constexpr qint64 kMaxFileBytes = 100LL * 1024 * 1024;
constexpr int kMaxDeclaredSide = 20000;

[[noreturn]] void notAPicture()
{
    throw UserError(QStringLiteral("Seçilen Dosya Okunabilir Bir Resim Değil."));
}

}  // namespace

QByteArray photoToStore(const QByteArray& data)
{
    if (data.size() > kMaxFileBytes)
        throw UserError(QStringLiteral("Resim Dosyası Çok Büyük."));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header's size first: a hostile file must not make us allocate.
    const QSize declared = reader.size();
    // A header whose size cannot be read is still accepted when the reader says it can read the
    // data. In that case the invalid size of -1 passes the side check below.
    if (!declared.isValid() && !reader.canRead())
        notAPicture();
    if (declared.width() > kMaxDeclaredSide || declared.height() > kMaxDeclaredSide)
        throw UserError(QStringLiteral("Resim Boyutu Çok Büyük."));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        notAPicture();
    // A picture whose long side is at most kPhotoSide is returned as the original bytes in its
    // original format, without re-encoding.
    if (std::max(image.width(), image.height()) <= kPhotoSide)
        return data;
    // The aspect ratio is kept, so for example 4096×2048 becomes 1024×512.
    QImage scaled = image.scaled(kPhotoSide, kPhotoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.hasAlphaChannel()) {
        // JPEG has no transparency: lay the picture on white.
        QImage flat(scaled.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, scaled);
        scaled = flat;
    }
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    // The JPEG is written at quality 90.
    if (!scaled.save(&out, "JPEG", 90))
        throw UserError(QStringLiteral("Resim JPEG Olarak Kaydedilemedi."));
    return jpeg;
}

void storePhoto(Database& db, const QVariant& sicilId, const QByteArray& data, const QDate& day)
{
    // The conversion runs before the transaction, so a rejected picture throws before anything is
    // written.
    const QByteArray stored = photoToStore(data);
    Transaction tx(db);
    // The update runs first. If it changes zero rows, the card has no photo row yet and one is
    // inserted.
    if (db.exec(QStringLiteral("UPDATE FOTO SET TARIH = ?, FOTO = ? WHERE SICILID = ?"), {day, stored, sicilId}) == 0)
        db.exec(QStringLiteral("INSERT INTO FOTO (SICILID, TARIH, FOTO) VALUES (?, ?, ?)"), {sicilId, day, stored});
    tx.commit();
}

}  // namespace morvena
