/*
 * Classifies field kinds and converts values between database form and text. Values read from
 * either engine pass through valueFromDb, which normalises them by the column's kind. Dates stored
 * as text are read first by a hand-written parser of the canonical forms and only then by Qt's
 * slower parsers. plainValueText goes the other way: shortest decimals, 1 or 0 for booleans,
 * base64 for bytes, and canonical dates with midnight dropped.
 */
#include "core/fieldkind.h"

#include <QDateTime>
#include <QRegularExpression>

#include <charconv>

namespace morvena {

// Only the three integer widths count; Bit and Float are numeric but not integer kinds.
bool isIntegerKind(FieldKind k) { return k == FieldKind::Int || k == FieldKind::SmallInt || k == FieldKind::BigInt; }

bool isNumericKind(FieldKind k)
{
    switch (k) {
    case FieldKind::Int:
    case FieldKind::SmallInt:
    case FieldKind::BigInt:
    case FieldKind::Float:
    case FieldKind::Bit:
        return true;
    default:
        return false;
    }
}

QDate timeOfDayBaseDate() { return QDate(1899, 12, 30); }

QString canonicalDateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString canonicalDateTimeText(const QDateTime& dt)
{
    const QTime t = dt.time();
    // Only hours, minutes and seconds are tested, so 00:00:00 with milliseconds still prints as
    // the date alone. The display form below compares the whole time, milliseconds included.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return canonicalDateText(dt.date());
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString displayDateTimeText(const QDateTime& dt)
{
    return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd.MM.yyyy")) : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString canonicalTimeText(const QTime& t)
{
    // A time of day becomes the base date followed by the time, so 14:30 gives the base date plus
    // 14:30:00, and midnight gives the base date alone.
    return canonicalDateTimeText(QDateTime(timeOfDayBaseDate(), t));
}

namespace {

// Digits at fixed places; -1 when any of them is not a digit.
int digitsAt(const QString& t, int from, int count)
{
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// Our canonical texts ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss") read by hand:
// lists of dates read thousands of them, and the format parser is slow.
QDateTime parseCanonical(const QString& t)
{
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-')
        return {};
    const int year = digitsAt(t, 0, 4);
    const QDate d(year, digitsAt(t, 5, 2), digitsAt(t, 8, 2));
    // A -1 from digitsAt makes the month or day invalid, but QDate accepts a negative year, hence
    // the separate year test.
    if (year < 0 || !d.isValid())
        return {};
    if (t.size() == 10)
        return QDateTime(d, QTime(0, 0));
    // Only the 19-character form with a space or T at position 10 is taken here; anything longer
    // falls through to the slower parsers.
    if (t.size() != 19 || (t[10] != u' ' && t[10] != u'T') || t[13] != u':' || t[16] != u':')
        return {};
    const QTime time(digitsAt(t, 11, 2), digitsAt(t, 14, 2), digitsAt(t, 17, 2));
    return time.isValid() ? QDateTime(d, time) : QDateTime();
}

QDateTime parseDateTimeText(const QString& s)
{
    const QString t = s.trimmed();
    if (const QDateTime fast = parseCanonical(t); fast.isValid())
        return fast;
    // Longer texts (fractions of a second, zones) keep their whole seconds.
    QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // When the first 19 characters do not fit the space-separated form, as with a T separator, the
    // whole text goes to the ISO reader.
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    return dt;
}

}  // namespace

QVariant valueFromDb(const QVariant& raw, FieldKind kind)
{
    if (raw.isNull())
        return QVariant();
    switch (kind) {
    case FieldKind::DateTime:
        switch (raw.typeId()) {
        case QMetaType::QDateTime:
            return raw;
        case QMetaType::QDate:
            return QDateTime(raw.toDate(), QTime(0, 0));
        case QMetaType::QTime:
            return QDateTime(timeOfDayBaseDate(), raw.toTime());
        default: {
            const QDateTime dt = parseDateTimeText(raw.toString());
            // Text that no reader accepts is returned unchanged rather than as an invalid
            // date-time.
            return dt.isValid() ? QVariant(dt) : raw;
        }
        }
    case FieldKind::Float:
        return raw.toDouble();
    case FieldKind::Int:
    case FieldKind::SmallInt:
    case FieldKind::BigInt:
    case FieldKind::Bit:
        return raw.toLongLong();
    case FieldKind::Text:
    case FieldKind::Memo:
        return raw.toString();
    default:
        return raw;
    }
}

namespace {

QString shortestDecimal(double d)
{
    if (d == 0)
        return QStringLiteral("0");  // never "-0"
    char buffer[400];
    // Fixed format without a precision gives the shortest text that reads back as the same double,
    // never in exponent form: 0.1 gives 0.1, and 1e20 gives twenty-one digits.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
    return QString::fromLatin1(buffer, int(r.ptr - buffer));
}

}  // namespace

QString plainValueText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return shortestDecimal(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::QDate:
        return canonicalDateText(value.toDate());
    case QMetaType::QDateTime:
        return canonicalDateTimeText(value.toDateTime());
    case QMetaType::QTime:
        return canonicalTimeText(value.toTime());
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toBase64());
    default: {
        // SQLite hands dates over as text; a date at midnight reads as the date alone, as on the server.
        static const QRegularExpression midnight(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})[ T]00:00:00(\\.0+)?$"));
        const QString text = value.toString();
        const QRegularExpressionMatch m = midnight.match(text);
        // Text such as yyyy-MM-dd 00:00:00.000 prints as yyyy-MM-dd alone; any other time, or a
        // fraction with a nonzero digit, keeps the whole text.
        return m.hasMatch() ? m.captured(1) : text;
    }
    }
}

}  // namespace morvena
