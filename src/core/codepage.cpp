/*
 * Converts text to and from single-byte Windows-1254 and DOS Turkish (857) bytes by hand, and to
 * and from UTF-8 through Qt. Decoding maps each byte through toUnicode. Encoding uses a reverse
 * table built once per page from that same decoding, so both directions agree. decodeUtf8OrCp1254
 * tries strict UTF-8 first and falls back to Windows-1254 on any error.
 */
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
    // Bytes below 0x80 are plain ASCII in every page handled here.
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

// DOS Turkish bytes 0x80..0xFF; the three unassigned positions read as U+FFFD.
const char16_t kCp857High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x0131, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x0130, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x015E, 0x015F,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x011E, 0x011F,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00BA, 0x00AA, 0x00CA, 0x00CB, 0x00C8, 0xFFFD, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0xFFFD,
    0x00D7, 0x00DA, 0x00DB, 0x00D9, 0x00EC, 0x00FF, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0xFFFD, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

char16_t toUnicode(unsigned char b, CodePage cp)
{
    if (cp == CodePage::Cp857)
        return b < 0x80 ? char16_t(b) : kCp857High[b - 0x80];
    return cp1254ToUnicode(b);
}

const QHash<char16_t, char>& fromUnicode(CodePage cp)
{
    // Inverts toUnicode over the high bytes. U+FFFD is left out, so an unassigned DOS byte is
    // never chosen to encode a character. If two bytes decode to the same character, the later
    // byte is kept, because insert replaces the earlier entry.
    auto build = [](CodePage page) {
        QHash<char16_t, char> t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char16_t u = toUnicode((unsigned char)b, page);
            if (u != 0xFFFD)
                t.insert(u, char(b));
        }
        return t;
    };
    // Function-local statics are built once, on first use, and are then shared by every later
    // call.
    static const QHash<char16_t, char> cp1254 = build(CodePage::Cp1254);
    static const QHash<char16_t, char> cp857 = build(CodePage::Cp857);
    return cp == CodePage::Cp857 ? cp857 : cp1254;
}

}  // namespace

QByteArray encodeText(const QString& text, CodePage cp)
{
    if (cp == CodePage::Utf8)
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    const auto& table = fromUnicode(cp);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // ASCII is written unchanged. Anything the page cannot hold becomes '?', including each
        // half of a surrogate pair.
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
    // Every byte yields exactly one character, so the result is as long as the input and no byte
    // is rejected.
    for (char ch : bytes)
        out.append(QChar(toUnicode((unsigned char)ch, cp)));
    return out;
}

QString decodeUtf8OrCp1254(const QByteArray& bytes)
{
    // Stateless: a sequence cut off at the end is an error, not input kept
    // for a next call (a Windows-1254 file may end in "ç", byte 0xE7).
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Any invalid or cut-off sequence sets hasError. The whole input is then read again as
    // Windows-1254, not just the failing part.
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    return decodeText(bytes, CodePage::Cp1254);
}

}  // namespace morvena
