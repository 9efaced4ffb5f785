#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace morvena::reports {

struct RprDefinition;

// One filter row of the query form.
struct FilterRow {
    QString field;
    QString first;
    QString last;
    bool orConnector = false;  // "Veya"
};

// A statement and the values bound to its "?" marks, in order.
struct BoundSql {
    QString sql;
    QVariantList params;
};

// The condition of the filter rows with their values bound, the summary
// shown in report headings, and the free "Ek Koşullar" text.
struct FilterCondition {
    QString text;
    QVariantList params;
    QString summary;  // " Koşullar : FIELD: first .. last, ..."
    bool isEmpty() const { return text.trimmed().isEmpty(); }
};

// Builds the condition: BETWEEN / >= / <= by the values filled, ":N" values
// parsed as numbers and ":D" values as dates ("BUGUN" is today), others as
// text; every value is bound. A value that does not parse throws UserError
// naming the field. The extra text is appended as typed; without filled rows
// its leading AND / OR is dropped.
FilterCondition buildFilterCondition(const RprDefinition& def, const QList<FilterRow>& rows, const QString& extra,
                                     const QDate& today);

// The column a field filters on: the expression before "AS FIELD" in the
// SELECT list (blanks removed), else the field itself.
QString filterColumn(const QString& sql, const QString& field);

// "WHERE (condition) AND " after every WHERE keyword of the statement
// (quoted text skipped); the values repeat for every place.
BoundSql insertCondition(const BoundSql& statement, const FilterCondition& condition);

// Sort and group: the statement cut before its ORDER BY and ordered by the
// group field then the sort field, each resolved through its alias.
QString withOrder(const QString& sql, const QString& sortField, const QString& groupField);

// The run-time replacements of the file's SQL (never of typed values):
// BUGUN, the active-period tokens, double quotes and "*'". TRANSFORM is
// refused with a message.
struct ActivePeriod {
    int month = 0;
    int year = 0;
    int company = 0;
};
QString runTimeSql(const QString& sql, const ActivePeriod& period, const QDate& today);

// The neighbouring value of a field in the report's data for Up / Down.
BoundSql stepQuery(const QString& preparedSql, const QString& field, const QVariant& current, bool up);

// A typed value as the field's type mark reads it (":N" number, ":D" date,
// "BUGUN" today, else text); throws UserError naming the field.
QVariant filterValue(const RprDefinition& def, const QString& field, const QString& text, const QDate& today);

bool isQueryStatement(const QString& sql);

}  // namespace morvena::reports
