#pragma once

#include <QByteArray>
#include <QDate>
#include <QVariant>

namespace morvena {

class Database;

// The longest side a stored photo keeps; larger ones are scaled down.
constexpr int kPhotoSide = 1024;

// The bytes to store for a picture: as given when it decodes and is at most
// kPhotoSide on its long side, else scaled down (aspect kept) as JPEG. Throws
// UserError for what does not decode and, before decoding, for a file or a
// declared size too large to be a photo.
QByteArray photoToStore(const QByteArray& data);

// The card's photo row (FOTO: one per card) set to the picture, dated `day`.
void storePhoto(Database& db, const QVariant& sicilId, const QByteArray& data, const QDate& day);

}  // namespace morvena
