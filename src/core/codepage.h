#pragma once

#include <QByteArray>
#include <QString>

namespace morvena {

// Text encodings of files for outside parties; Cp857 (DOS Turkish) is what
// character printers expect.
enum class CodePage { Utf8, Cp1254, Cp857 };

QByteArray encodeText(const QString& text, CodePage cp);
QString decodeText(const QByteArray& bytes, CodePage cp);

// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1254 (old files).
QString decodeUtf8OrCp1254(const QByteArray& bytes);

}  // namespace morvena
