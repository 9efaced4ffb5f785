/*
 * Builds SQL literal text for strings, numbers, dates and times, and checks or brackets
 * identifiers.
 */
#include "core/sqlliterals.h"

#include "core/fieldkind.h"
#include "core/sqlerror.h"

#include <QLocale>

namespace morvena {

QString QuoteSql(const QString& text)
{
    QString s = text;
    // Each quote is doubled, so O'Neil becomes 'O''Neil'.
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}

QString FloatToSql(double value)
{
    QString s = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // The shortest round-trip form is used, and any comma becomes a point, so 0.1 stays 0.1.
    s.replace(u',', u'.');
    return s;
}

QString SqlDateLiteral(const QDate& date) { return u'\'' + canonicalDateText(date) + u'\''; }

QString SqlDateLiteral() { return SqlDateLiteral(QDate::currentDate()); }

QString SqlDateTimeLiteral(const QDateTime& dt) { return u'\'' + canonicalDateTimeText(dt) + u'\''; }

QString SqlTimeLiteral(const QTime& time) { return u'\'' + canonicalTimeText(time) + u'\''; }

bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > 63)
        return false;
    if (name[0].isDigit())
        return false;
    // Only ASCII letters, digits and underscore pass; accented or Turkish letters are refused.
    for (QChar c : name)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return true;
}

QString BracketName(const QString& name)
{
    QString n = name;
    n.replace(u']', QStringLiteral("]]"));
    return u'[' + n + u']';
}

QString QuoteIdentifier(const QString& name)
{
    if (!isPlainIdentifier(name))
        throw UserError(QStringLiteral("Geçersiz ad: %1").arg(name));
    // The name is uppercased inside the brackets, so abc and ABC quote the same.
    return u'[' + name.toUpper() + u']';
}

}  // namespace morvena
