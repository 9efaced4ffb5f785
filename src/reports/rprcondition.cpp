/*
 * Turns the query form's filter rows into a bound SQL condition, splices it into report
 * statements, and prepares statements for running. buildFilterCondition resolves each field to its
 * SELECT expression through filterColumn and parses values by the field's type mark;
 * insertCondition then puts the condition after each WHERE, keeping every value in token order.
 * runTimeSql applies the date and active-period replacements, withOrder rebuilds the ORDER BY, and
 * stepQuery wraps a statement to fetch one neighbouring value.
 */
#include "reports/rprcondition.h"

#include "core/sqlerror.h"
#include "core/sqllexer.h"
#include "core/sqlliterals.h"
#include "core/turkish.h"
#include "reports/rprdefinition.h"

#include <QRegularExpression>

namespace morvena::reports {

namespace {

// Only tokens of kind Word match, case aside.
bool isWord(const SqlToken& t, const char* word) { return t.kind == SqlToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }

QDate parseDate(const QString& text, const QDate& today)
{
    const QString t = text.trimmed();
    // Formats are tried in order; the two-digit year comes last so four-digit years are read
    // first.
    if (t.compare(QLatin1String("BUGUN"), Qt::CaseInsensitive) == 0)
        return today;
    for (const char* format : {"d.M.yyyy", "d/M/yyyy", "yyyy-MM-dd", "d.M.yy"}) {
        QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid()) {
            // QDate reads two digits as 19xx, so a year below 1950 moves a century on: 45 becomes
            // 2045, 75 stays 1975.
            if (d.year() < 1950 && QLatin1String(format) == QLatin1String("d.M.yy"))
                d = d.addYears(100);
            return d;
        }
    }
    // Unparsed text gives an invalid date, which boundValue turns into a UserError.
    return {};
}

QVariant boundValue(QChar mark, const QString& field, const QString& text, const QDate& today)
{
    // Any mark other than N or D binds the typed text unchanged.
    if (mark == u'N') {
        const auto v = parseTurkishNumber(text);
        if (!v)
            throw UserError(field + QStringLiteral(" alanı için girilen değer sayı değil: ") + text);
        return *v;
    }
    if (mark == u'D') {
        const QDate d = parseDate(text, today);
        if (!d.isValid())
            throw UserError(field + QStringLiteral(" alanı için girilen değer tarih değil: ") + text);
        return d;
    }
    return text;
}

QString stripLeadingConnector(const QString& extra)
{
    // Only one leading connector is dropped, and only as a whole word, so "ANDROID..." stays.
    static const QRegularExpression lead(QStringLiteral("^\\s*(AND|OR)\\b"), QRegularExpression::CaseInsensitiveOption);
    return QString(extra).remove(lead).trimmed();
}

}  // namespace

bool isQueryStatement(const QString& sql)
{
    // SELECT must start within the first four characters, which allows up to three leading
    // characters such as blanks or an opening bracket.
    const int at = sql.indexOf(QLatin1String("SELECT"), 0, Qt::CaseInsensitive);
    return at >= 0 && at < 4;
}

QVariant filterValue(const RprDefinition& def, const QString& field, const QString& text, const QDate& today)
{
    return boundValue(def.typeMark(field), field, text, today);
}

QString filterColumn(const QString& sql, const QString& field)
{
    // Both sides are upper-cased the Turkish way so a field typed in lower case still matches its
    // alias.
    const QString upper = turkishUpper(sql);
    const QString alias = QStringLiteral("AS ") + turkishUpper(field);
    int at = -1;
    // The dot counts as part of a word, so an alias glued to a table prefix is not taken.
    auto wordChar = [&](int i) { return upper.at(i).isLetterOrNumber() || upper.at(i) == u'_' || upper.at(i) == u'.'; };
    // Whole words only: "MAAS NET" or "AS NETODENEN" name no alias NET.
    for (int from = 0; (at = upper.indexOf(alias, from)) >= 0; from = at + 1) {
        const int end = at + alias.size();
        if ((at == 0 || !wordChar(at - 1)) && (end >= upper.size() || !wordChar(end)))
            break;
    }
    if (at < 0)
        return field;
    // Back to the "," before the alias, or to the end of SELECT.
    int start = sql.lastIndexOf(u',', at);
    const int select = upper.lastIndexOf(QLatin1String("SELECT"), at);
    // SELECT wins only when it lies after the last comma, that is, when the alias belongs to the
    // first item.
    if (select >= 0 && select + 6 > start)
        start = select + 5;
    QString column = sql.mid(start + 1, at - start - 1);
    // Every blank goes, not only the outer ones.
    column.remove(u' ');
    return column.isEmpty() ? field : column;
}

FilterCondition buildFilterCondition(const RprDefinition& def, const QList<FilterRow>& rows, const QString& extra,
                                     const QDate& today)
{
    const QStringList fields = def.fields();
    FilterCondition c;
    QStringList summary;
    bool firstRow = true;
    for (const FilterRow& r : rows) {
        const QString first = r.first.trimmed(), last = r.last.trimmed();
        // A row without a field, or with neither bound filled, is skipped and does not count as
        // the first row.
        if (r.field.trimmed().isEmpty() || (first.isEmpty() && last.isEmpty()))
            continue;
        // The field must be one of the definition's fields, case aside; the trimmed name is used
        // from here on.
        if (!fields.contains(r.field.trimmed(), Qt::CaseInsensitive))
            throw UserError(r.field + QStringLiteral(" raporun alanlarından biri değil."));
        const QString field = r.field.trimmed();
        QString text = filterColumn(def.sql, field) + QStringLiteral("  ");
        // Both bounds give BETWEEN with two values; first alone gives ">= ?", last alone "<= ?",
        // each binding one value.
        if (!first.isEmpty() && !last.isEmpty()) {
            text += QStringLiteral(" BETWEEN ? AND ?");
            c.params << filterValue(def, field, first, today) << filterValue(def, field, last, today);
        } else if (!first.isEmpty()) {
            text += QStringLiteral(" >= ?");
            c.params << filterValue(def, field, first, today);
        } else {
            text += QStringLiteral(" <= ?");
            c.params << filterValue(def, field, last, today);
        }
        text += QStringLiteral("  ");
        // A row's own connector joins it to the rows before it, so the first filled row's
        // connector is never used.
        if (!firstRow)
            c.text += r.orConnector ? QStringLiteral("  OR  ") : QStringLiteral("  AND  ");
        c.text += text;
        firstRow = false;
        // The summary keeps the typed text, not the parsed value, and an empty side shows as
        // blank.
        summary << field + QStringLiteral(": ") + first + QStringLiteral(" .. ") + last;
    }
    if (!summary.isEmpty())
        c.summary = QStringLiteral(" Koşullar : ") + summary.join(QStringLiteral(", "));
    const QString more = extra.trimmed();
    if (!more.isEmpty())
        c.text = c.text.isEmpty() ? stripLeadingConnector(more) : c.text + u' ' + more;
    return c;
}

BoundSql insertCondition(const BoundSql& statement, const FilterCondition& condition)
{
    // A blank condition returns the statement untouched, values included.
    if (condition.isEmpty())
        return statement;
    BoundSql out;
    // own walks the statement's own values so each original "?" keeps its value while condition
    // values go in at each WHERE, in token order.
    int own = 0;
    for (const SqlToken& t : tokenizeSql(statement.sql)) {
        out.sql += t.text;
        if (t.kind == SqlToken::Punct && t.text == u"?") {
            out.params << statement.params.value(own++);
        } else if (isWord(t, "WHERE")) {
            // The condition opens the WHERE, so "WHERE X=1" becomes "WHERE (cond) AND  X=1"; a
            // statement with no WHERE gets no condition at all.
            out.sql += QStringLiteral(" (") + condition.text + QStringLiteral(") AND ");
            out.params += condition.params;
        }
    }
    return out;
}

QString withOrder(const QString& sql, const QString& sortField, const QString& groupField)
{
    const QString group = groupField.trimmed(), sort = sortField.trimmed();
    QStringList keys;
    if (!group.isEmpty())
        keys << group;
    // A sort field that holds the group field already adds nothing.
    if (!sort.isEmpty() && (group.isEmpty() || !sort.contains(group, Qt::CaseInsensitive)))
        keys << sort;
    if (keys.isEmpty())
        return sql;
    QString base = sql;
    const QString upper = turkishUpper(sql);
    // Any existing ORDER BY and everything after it are dropped, cutting at the first ORDER found.
    if (upper.contains(QLatin1String("ORDER BY")))
        base = sql.left(upper.indexOf(QLatin1String("ORDER")));
    QStringList columns;
    for (const QString& k : std::as_const(keys)) {
        // Each key must be a plain identifier before it is resolved, so no expression can come in
        // as a sort key.
        if (!isPlainIdentifier(k))
            throw UserError(QStringLiteral("Geçersiz ad: %1").arg(k));
        // Keys resolve against the whole statement, not the cut one.
        columns << filterColumn(sql, k);
    }
    return base.trimmed() + QStringLiteral(" ORDER BY ") + columns.join(u',');
}

QString runTimeSql(const QString& sql, const ActivePeriod& period, const QDate& today)
{
    const QString trimmed = sql.trimmed();
    // TRANSFORM is checked on the trimmed text, case aside.
    if (trimmed.left(9).compare(QLatin1String("TRANSFORM"), Qt::CaseInsensitive) == 0)
        throw UserError(QStringLiteral("TRANSFORM sorguları bu veritabanında çalıştırılamaz; raporu SELECT ile yazınız."));
    QString s;
    for (const SqlToken& t : tokenizeSql(sql))
        s += isWord(t, "BUGUN") ? SqlDateLiteral(today) : t.text;
    // Matching is case-blind but exact, so a blank after "=" or inside the subquery leaves the
    // text as it is; "AY=AKTIFDONEMAY" with month 7 becomes "AY=7".
    const QList<std::pair<QString, QString>> tokens{
        {QStringLiteral("=(SELECT MAX(DONEMAY) FROM DONEM)"), QString::number(period.month)},
        {QStringLiteral("=AKTIFDONEMAY"), QString::number(period.month)},
        {QStringLiteral("=(SELECT MAX(DONEMYIL) FROM DONEM)"), QString::number(period.year)},
        {QStringLiteral("=AKTIFDONEMYIL"), QString::number(period.year)},
        {QStringLiteral("=AKTIFFIRMAID"), QString::number(period.company)},
    };
    for (const auto& [token, value] : tokens)
        s.replace(token, u'=' + value, Qt::CaseInsensitive);
    // Both replacements run over the whole text, literals included: double quotes become single,
    // then "*'" becomes "%'", so a trailing * in a literal acts as the LIKE wildcard.
    s.replace(u'"', u'\'');
    s.replace(QStringLiteral("*'"), QStringLiteral("%'"));
    return s;
}

BoundSql stepQuery(const QString& preparedSql, const QString& field, const QVariant& current, bool up)
{
    // The field is quoted, not resolved through aliases as filterColumn does, so it must name a
    // column of the wrapped statement's result.
    const QString column = QuoteIdentifier(field);
    QString base = preparedSql;
    // The wrapper sets its own order, so the inner ORDER BY is cut at its first occurrence.
    const int order = turkishUpper(base).indexOf(QLatin1String("ORDER BY"));
    if (order >= 0)
        base = base.left(order);
    BoundSql out;
    // Up asks for the largest value below current, Down for the smallest above it; with current 10
    // and up, the row with the highest value under 10 comes back, XYZALANI first and the wrapped
    // row after.
    out.sql = QStringLiteral("SELECT ") + column + QStringLiteral(" AS XYZALANI, TBL1.* FROM (") + base.trimmed()
              + QStringLiteral(") TBL1 WHERE ") + column + (up ? QStringLiteral(" < ?") : QStringLiteral(" > ?"))
              + QStringLiteral(" ORDER BY ") + column + (up ? QStringLiteral(" DESC") : QString()) + QStringLiteral(" LIMIT 1");
    out.params << current;
    return out;
}

}  // namespace morvena::reports
