#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace morvena {

// Literal text for conditions that are stored or shown as text. Values sent
// with a statement are bound instead (Database::exec).
QString QuoteSql(const QString& text);
QString FloatToSql(double value);
// Engine-independent: '2010-03-05', '2010-03-05 14:30:00', '1899-12-30 14:30:00'.
QString SqlDateLiteral(const QDate& date);
QString SqlDateLiteral();  // today
QString SqlDateTimeLiteral(const QDateTime& dt);
QString SqlTimeLiteral(const QTime& time);

// Quotes an identifier that came from outside after checking it is a plain
// name (letters, digits, underscore); throws UserError otherwise.
QString QuoteIdentifier(const QString& name);
bool isPlainIdentifier(const QString& name);

// A name in brackets with any "]" doubled, so that no name can end its
// quoting early; the dialect turns it into the engine's quoting.
QString BracketName(const QString& name);

}  // namespace morvena
