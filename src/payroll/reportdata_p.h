#pragma once

#include "payroll/reportdata.h"

#include <QVariantList>

namespace morvena::payroll::detail {

// A statement written together with the values of its "?" marks, so the
// values stay in the order of the marks however the text is composed.
class SqlText {
public:
    SqlText() = default;
    explicit SqlText(const QString& text) : text_(text) {}

    SqlText& operator<<(const QString& text)
    {
        text_ += text;
        return *this;
    }
    SqlText& operator<<(const BoundCondition& c)
    {
        text_ += c.text;
        params_ += c.params;
        return *this;
    }
    SqlText& operator<<(const SqlText& other)
    {
        text_ += other.text_;
        params_ += other.params_;
        return *this;
    }
    // A value as one "?" mark.
    SqlText& bind(const QVariant& value)
    {
        text_ += QLatin1Char('?');
        params_ << value;
        return *this;
    }
    // Values in the select list need a type on PostgreSQL.
    SqlText& bindText(const QString& value)
    {
        text_ += QStringLiteral("CAST(? AS VARCHAR(250))");
        params_ << value;
        return *this;
    }
    SqlText& bindInt(int value)
    {
        text_ += QStringLiteral("CAST(? AS INTEGER)");
        params_ << value;
        return *this;
    }
    const QString& text() const { return text_; }
    const QVariantList& params() const { return params_; }

private:
    QString text_;
    QVariantList params_;
};

// "column IN (?, ...)"; an empty list matches nothing.
BoundCondition inList(const QString& column, const QList<int>& ids);
BoundCondition inList(const QString& column, const QStringList& values);
// Conditions joined by AND; "1=1" when there are none.
BoundCondition allOf(const QList<BoundCondition>& parts);
// An ORDER BY term with NULL first on both engines (they disagree by default).
QString nullsFirst(const QString& column);

// "Master", "Detay", "Detay3" ...: the names layouts know by position.
QString slotName(int slot);
// Runs a statement into the next slot of the request.
void addDataset(Database& db, PrintRequest& request, const SqlText& sql);

}  // namespace morvena::payroll::detail
