#pragma once

#include "core/fieldkind.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace morvena {

// A piece of WHERE text with the values bound to its "?" marks. Everything a
// user types into a list's filters ends up as bound values, never as SQL.
struct SqlCondition {
    QString text;
    QVariantList params;

    bool isEmpty() const { return text.trimmed().isEmpty(); }
    // Joins another condition with " AND " (or " OR "); empty ones are skipped.
    void andWith(const SqlCondition& other);
    void orWith(const SqlCondition& other);
};

// A date as a clerk types it ("dd.MM.yyyy", "d.M.yy", "yyyy-MM-dd", ...);
// invalid when it is none.
QDate parseTypedDate(const QString& text);
// A typed number of a column kind: "," or "." before the decimals of a
// float, digits only for integers; nullopt when it is no number.
std::optional<QVariant> parseTypedNumber(const QString& text, FieldKind kind);

// What the filters know about a column of the list.
struct FilterColumn {
    QString field;              // column of the list's table (checked identifier)
    FieldKind kind = FieldKind::Text;
    bool hasTime = false;       // a date column that also holds a time: compared by day
    bool timeOfDay = false;     // a time column (values on 1899-12-30)
    // A lookup column: the condition goes through its table,
    // "<keyField> IN (SELECT <lookupKey> FROM <lookupTable> WHERE <cond on resultField>)".
    QString keyField, lookupTable, lookupKey, resultField;
};

// The filter row's text of one column: an optional operator prefix
// (">=", "<=", "<>", "<", "=", ">"), then the value. Texts compare with LIKE
// 'text%' unless an operator is given; "%" and "_" keep their wildcard
// meaning; text compares case-insensitively with Turkish rules. Numbers must
// be numbers and dates dates, otherwise the text adds no condition (nullopt).
std::optional<SqlCondition> columnFilterCondition(const FilterColumn& column, const QString& typed);

// One criterion of the filter box (several of them make the box's filter).
enum class FilterOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like, Between, IsNull, IsNotNull };
struct FilterCriterion {
    FilterColumn column;
    FilterOp op = FilterOp::Equal;
    QVariant value;
    QVariant value2 {};  // upper end of a range
};
// A list of criteria joined by AND (or OR); a list may hold lists.
struct FilterGroup {
    bool orList = false;
    bool negated = false;
    std::vector<FilterCriterion> criteria;
    std::vector<FilterGroup> groups;
};
// The filter box translated: a text value that does not end in "%" gets one
// and compares with LIKE; booleans become 1/0 only for boolean columns;
// "= empty" / "<> empty" test for NULL; ranges become BETWEEN.
SqlCondition gridFilterCondition(const FilterGroup& group);

// Tabs of the filter tab strip: "&0 HEPSI" then "&n value" for each value.
QStringList filterTabCaptions(const QStringList& values);
// The condition of a chosen tab on a column (nullopt: "HEPSI"/"ALL", no condition).
// A tab holding "::" is numeric; "TARIH" compares as a date.
std::optional<SqlCondition> filterTabCondition(const QString& column, const QString& tabCaption);

// The date bar: "(F BETWEEN first AND last)" with the dates bound; nullopt
// when a date is missing. A column holding a time takes the whole last day.
std::optional<SqlCondition> dateRangeCondition(const QString& column, const QDate& first, const QDate& last, bool hasTime);

// Branch rules: a comma-framed code list field (KSKODU, SKODU) and a branch id
// field (SUBEKODU / SUBEID through SUBELER). Empty code lists give no
// condition for the first and " 1=1 " for the second.
std::optional<SqlCondition> branchCodeListCondition(const QString& field, const QString& codes);
SqlCondition branchIdCondition(const QString& codes);

}  // namespace morvena
