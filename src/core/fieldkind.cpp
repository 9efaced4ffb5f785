#include "core/fieldkind.h"

#include <QDateTime>

namespace morvena {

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
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return canonicalDateText(dt.date());
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString canonicalTimeText(const QTime& t)
{
    return canonicalDateTimeText(QDateTime(timeOfDayBaseDate(), t));
}

static QDateTime parseDateTimeText(const QString& s)
{
    const QString t = s.trimmed();
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    return dt;
}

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

}  // namespace morvena
