#include "core/codepage.h"

#include <QHash>
#include <QStringDecoder>

namespace morvena {

namespace {

// Windows-1254 bytes 0x80..0x9F; undefined positions keep their C1 code.
const char16_t kCp1254High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};

char16_t cp1254ToUnicode(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b < 0xA0)
        return kCp1254High[b - 0x80];
    switch (b) {
    case 0xD0: return 0x011E;  // Ğ
    case 0xDD: return 0x0130;  // İ
    case 0xDE: return 0x015E;  // Ş
    case 0xF0: return 0x011F;  // ğ
    case 0xFD: return 0x0131;  // ı
    case 0xFE: return 0x015F;  // ş
    default: return b;         // the rest is Latin-1
    }
}

const QHash<char16_t, char>& unicodeToCp1254()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int b = 0x80; b <= 0xFF; ++b)
            t.insert(cp1254ToUnicode((unsigned char)b), char(b));
        return t;
    }();
    return table;
}

}  // namespace

QByteArray encodeText(const QString& text, CodePage cp)
{
    if (cp == CodePage::Utf8)
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    const auto& table = unicodeToCp1254();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        auto it = table.find(u);
        out.append(it != table.end() ? *it : '?');
    }
    return out;
}

QString decodeText(const QByteArray& bytes, CodePage cp)
{
    if (cp == CodePage::Utf8)
        return QString::fromUtf8(bytes);
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes)
        out.append(QChar(cp1254ToUnicode((unsigned char)ch)));
    return out;
}

QString decodeUtf8OrCp1254(const QByteArray& bytes)
{
    // Stateless: a sequence cut off at the end is an error, not input kept
    // for a next call (a Windows-1254 file may end in "ç", byte 0xE7).
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    return decodeText(bytes, CodePage::Cp1254);
}

}  // namespace morvena
