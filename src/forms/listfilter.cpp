/*
 * Builds parameterised SQL conditions, text with "?" placeholders plus the values to bind in the
 * same order, for list filtering: the typed filter row, the grid's nested filter groups, filter
 * tabs, the date range bar and branch codes. Typed text is first parsed into a date, time or
 * number; text that does not parse gives no condition (nullopt) rather than an error, so the
 * filter is simply left out. onColumn sends a condition on a lookup column through an IN subquery
 * on its lookup table. Text compares wrap both column and value in TRUPPER. Conditions are joined
 * with andWith and orWith, which keep params aligned with the placeholders.
 */
#include "forms/listfilter.h"

#include "core/sqlliterals.h"

#include <QDateTime>
#include <cmath>
#include <functional>
#include <QLocale>
#include <QTime>

namespace morvena {

// An empty other changes nothing and an empty self takes the other's text; params are appended in
// text order. No parentheses are added, so OR parts must be wrapped by the caller before they are
// joined with AND.
void SqlCondition::andWith(const SqlCondition& other)
{
    if (other.isEmpty())
        return;
    text = isEmpty() ? other.text : text + QStringLiteral(" AND ") + other.text;
    params += other.params;
}

// Same rules as andWith with " OR "; gridFilterCondition and branchCodeListCondition add the
// parentheses around the result.
void SqlCondition::orWith(const SqlCondition& other)
{
    if (other.isEmpty())
        return;
    text = isEmpty() ? other.text : text + QStringLiteral(" OR ") + other.text;
    params += other.params;
}

// Formats are tried in order and the first valid one wins, so "05.03.2024", "5/3/2024" and
// "05032024" all read as 5 March 2024. Text matching no format gives a null QDate.
QDate parseTypedDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd.MM.yy", "d.M.yy", "ddMMyyyy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) {
            // A two-digit year reads as 19xx, so a year before 1950 is moved a century: "05.03.24"
            // gives 1924, then 2024, while "05.03.75" stays 1975. The "yyyy" test keeps four-digit
            // formats out, since they also end in "yy".
            if (d.year() < 1950 && QString::fromLatin1(f).endsWith(QLatin1String("yy")) && !QString::fromLatin1(f).endsWith(QLatin1String("yyyy")))
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

// Float accepts a comma as decimal point, "12,5" giving 12.5; every comma is replaced, so
// "1,234,5" fails. Other kinds parse as a 64-bit integer, so "12.5" or "1,000" give nullopt.
std::optional<QVariant> parseTypedNumber(const QString& text, FieldKind kind)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (kind == FieldKind::Float) {
        QString n = t;
        n.replace(u',', u'.');
        const double d = n.toDouble(&ok);
        // "nan" and "inf" read as numbers, but no statement may bind them.
        if (ok && std::isfinite(d))
            return QVariant(d);
        return std::nullopt;
    }
    const qlonglong v = t.toLongLong(&ok);
    if (ok)
        return QVariant(v);
    return std::nullopt;
}

namespace {

// Field names come from the dataset; brackets keep reserved names working.
QString ref(const QString& field) { return BracketName(field); }

// Formats are tried in order: "9:30" and "09.30" give 09:30, a bare "9" gives 09:00.
QTime parseTime(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"H:mm", "HH:mm", "H.mm", "HH.mm", "H"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(f));
        if (time.isValid())
            return time;
    }
    return {};
}

// The null tests have no symbol and fall back to "="; criterionCondition handles them before any
// call here.
const char* opText(FilterOp op)
{
    switch (op) {
    case FilterOp::Equal: return "=";
    case FilterOp::NotEqual: return "<>";
    case FilterOp::Less: return "<";
    case FilterOp::LessEqual: return "<=";
    case FilterOp::Greater: return ">";
    case FilterOp::GreaterEqual: return ">=";
    case FilterOp::Like: return "LIKE";
    case FilterOp::Between: return "BETWEEN";
    case FilterOp::IsNull:
    case FilterOp::IsNotNull: break;
    }
    return "=";
}

// A day of a column that holds a time, as a range of the day itself.
SqlCondition dayCondition(const QString& column, FilterOp op, const QDate& day)
{
    const QDateTime from(day, QTime(0, 0)), to(day.addDays(1), QTime(0, 0));
    switch (op) {
    case FilterOp::Less: return {column + QStringLiteral(" < ?"), {from}};
    case FilterOp::LessEqual: return {column + QStringLiteral(" < ?"), {to}};
    case FilterOp::Greater: return {column + QStringLiteral(" >= ?"), {to}};
    case FilterOp::GreaterEqual: return {column + QStringLiteral(" >= ?"), {from}};
    case FilterOp::NotEqual: return {u'(' + column + QStringLiteral(" < ? OR ") + column + QStringLiteral(" >= ?)"), {from, to}};
    default: return {u'(' + column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?)"), {from, to}};
    }
}

// A condition on a column's own value; a lookup column goes through its table.
SqlCondition onColumn(const FilterColumn& c, const std::function<SqlCondition(const QString& column)>& make)
{
    if (c.lookupTable.isEmpty())
        return make(ref(c.field));
    // The condition is built on the lookup table's result field and wrapped as keyField IN (SELECT
    // lookupKey FROM lookupTable WHERE ...); only the text changes, so the params stay as make
    // returned them.
    SqlCondition inner = make(ref(c.resultField));
    inner.text = u'(' + ref(c.keyField) + QStringLiteral(" IN (SELECT ") + ref(c.lookupKey) + QStringLiteral(" FROM ")
                 + ref(c.lookupTable) + QStringLiteral(" WHERE ") + inner.text + QStringLiteral("))");
    return inner;
}

// Text compares case-insensitively with Turkish rules on both engines.
SqlCondition textCompare(const QString& column, const char* op, const QString& value)
{
    return {QStringLiteral("TRUPPER(") + column + QStringLiteral(") ") + QLatin1String(op) + QStringLiteral(" TRUPPER(?)"), {value}};
}

}  // namespace

// Two-character operators come before one-character ones in the table, so ">=5" is read as ">="
// with "5", not ">" with "=5". Only one prefix is removed; text left empty after it gives nullopt.
std::optional<SqlCondition> columnFilterCondition(const FilterColumn& column, const QString& typed)
{
    QString text = typed;
    std::optional<FilterOp> op;
    static const std::pair<const char*, FilterOp> prefixes[] = {
        {">=", FilterOp::GreaterEqual}, {"<=", FilterOp::LessEqual}, {"<>", FilterOp::NotEqual},
        {"<", FilterOp::Less},          {"=", FilterOp::Equal},      {">", FilterOp::Greater}};
    for (const auto& [prefix, o] : prefixes)
        if (text.startsWith(QLatin1String(prefix))) {
            op = o;
            text = text.mid(int(qstrlen(prefix)));
            break;
        }
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const FieldKind kind = column.kind;

    // A number that does not parse gives nullopt; no typed operator means Equal, so ">=12,5" on a
    // Float column gives "column >= ?" with 12.5.
    if (isNumericKind(kind)) {
        const std::optional<QVariant> n = parseTypedNumber(text, kind);
        if (!n)
            return std::nullopt;
        const FilterOp o = op.value_or(FilterOp::Equal);
        return onColumn(column, [&](const QString& c) {
            return SqlCondition{c + u' ' + QLatin1String(opText(o)) + QStringLiteral(" ?"), {*n}};
        });
    }
    if (kind == FieldKind::DateTime) {
        const FilterOp o = op.value_or(FilterOp::Equal);
        // After trimming, text shorter than 6 characters, such as "9:30", is a time, while
        // "05.03.24" (8 characters) is a date; a column marked timeOfDay always takes the time
        // path.
        if (text.trimmed().size() < 6 || column.timeOfDay) {
            // A short text is a time of day, kept on the base date.
            const QTime t = parseTime(text);
            if (!t.isValid())
                return std::nullopt;
            const QDateTime at(timeOfDayBaseDate(), t);
            return onColumn(column, [&](const QString& c) {
                return SqlCondition{c + u' ' + QLatin1String(opText(o)) + QStringLiteral(" ?"), {at}};
            });
        }
        const QDate d = parseTypedDate(text);
        if (!d.isValid())
            return std::nullopt;
        return onColumn(column, [&](const QString& c) {
            // A column that holds times compares the whole day through dayCondition; otherwise the
            // date is bound as a QDate.
            if (column.hasTime)
                return dayCondition(c, o, d);
            return SqlCondition{c + u' ' + QLatin1String(opText(o)) + QStringLiteral(" ?"), {d}};
        });
    }
    // Text: LIKE 'text%' unless an operator was typed; wildcards stay wildcards.
    return onColumn(column, [&](const QString& c) {
        // With no operator the text matches as a prefix, "abc" becoming LIKE "abc%"; a typed
        // operator compares the text exactly, "=abc" giving TRUPPER(column) = TRUPPER(?) with
        // "abc".
        if (!op)
            return textCompare(c, "LIKE", text + u'%');
        return textCompare(c, opText(*op), text);
    });
}

namespace {

// One grid criterion becomes one condition; the null tests need no value, and any other operator
// with a missing or null value gives nullopt, which the caller drops.
std::optional<SqlCondition> criterionCondition(const FilterCriterion& f)
{
    const FilterColumn& c = f.column;
    if (f.op == FilterOp::IsNull || f.op == FilterOp::IsNotNull) {
        const QString test = f.op == FilterOp::IsNull ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL");
        return onColumn(c, [&](const QString& col) { return SqlCondition{u'(' + col + test + u')', {}}; });
    }
    if (!f.value.isValid() || f.value.isNull())
        return std::nullopt;
    if (c.kind == FieldKind::DateTime) {
        auto asDateTime = [&](const QVariant& v) -> QVariant {
            if (c.timeOfDay) {
                // Time-of-day columns keep only the time, from a QTime or from a date-time's time
                // part, moved onto the base date.
                const QTime t = v.metaType().id() == QMetaType::QTime ? v.toTime() : v.toDateTime().time();
                return QDateTime(timeOfDayBaseDate(), t);
            }
            // String values are read as typed dates; one that does not parse becomes an invalid
            // QVariant, so the criterion is dropped.
            if (v.metaType().id() == QMetaType::QString) {
                const QDate d = parseTypedDate(v.toString());
                return d.isValid() ? QVariant(d) : QVariant();
            }
            return v;
        };
        const QVariant from = asDateTime(f.value);
        if (!from.isValid())
            return std::nullopt;
        if (f.op == FilterOp::Between) {
            const QVariant to = asDateTime(f.value2);
            if (!to.isValid())
                return std::nullopt;
            return onColumn(c, [&](const QString& col) {
                // For a column that holds times, the range runs from the first day's midnight to
                // before the midnight after the last day: 1 to 5 March gives >= 1 March 00:00 and
                // < 6 March 00:00.
                if (c.hasTime && !c.timeOfDay)
                    return SqlCondition{u'(' + col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?)"),
                                        {QDateTime(from.toDate(), QTime(0, 0)), QDateTime(to.toDate().addDays(1), QTime(0, 0))}};
                return SqlCondition{u'(' + col + QStringLiteral(" BETWEEN ? AND ?)"), {from, to}};
            });
        }
        return onColumn(c, [&](const QString& col) {
            if (c.hasTime && !c.timeOfDay)
                return dayCondition(col, f.op, from.toDate());
            return SqlCondition{u'(' + col + u' ' + QLatin1String(opText(f.op)) + QStringLiteral(" ?)"), {from}};
        });
    }
    if (isNumericKind(c.kind)) {
        auto number = [&](const QVariant& v) -> std::optional<QVariant> {
            // Only a Bit column maps a bool to 1 or 0; any other value goes through its text, so a
            // bool on another numeric kind gives nullopt.
            if (c.kind == FieldKind::Bit && (v.metaType().id() == QMetaType::Bool))
                return QVariant(v.toBool() ? 1 : 0);
            return parseTypedNumber(v.toString(), c.kind);
        };
        const std::optional<QVariant> a = number(f.value);
        if (!a)
            return std::nullopt;
        if (f.op == FilterOp::Between) {
            const std::optional<QVariant> b = number(f.value2);
            if (!b)
                return std::nullopt;
            return onColumn(c, [&](const QString& col) { return SqlCondition{u'(' + col + QStringLiteral(" BETWEEN ? AND ?)"), {*a, *b}}; });
        }
        return onColumn(c, [&](const QString& col) {
            return SqlCondition{u'(' + col + u' ' + QLatin1String(opText(f.op)) + QStringLiteral(" ?)"), {*a}};
        });
    }
    // Text: an equality becomes a starts-with match; other operators compare as typed.
    const QString v = f.value.toString();
    // Between on text compares both bounds after TRUPPER; the second bound is not checked for
    // being empty.
    if (f.op == FilterOp::Between)
        return onColumn(c, [&](const QString& col) {
            return SqlCondition{QStringLiteral("(TRUPPER(") + col + QStringLiteral(") BETWEEN TRUPPER(?) AND TRUPPER(?))"),
                                {v, f.value2.toString()}};
        });
    // An equality or LIKE becomes a prefix match, "%" added unless already at the end: "AB" gives
    // LIKE "AB%". An empty value gives nullopt.
    if (f.op == FilterOp::Equal || f.op == FilterOp::Like) {
        if (v.isEmpty())
            return std::nullopt;
        const QString pattern = v.endsWith(u'%') ? v : v + u'%';
        return onColumn(c, [&](const QString& col) {
            SqlCondition s = textCompare(col, "LIKE", pattern);
            s.text = u'(' + s.text + u')';
            return s;
        });
    }
    // Other operators, such as "<" or "<>", compare with the value exactly as given.
    return onColumn(c, [&](const QString& col) {
        SqlCondition s = textCompare(col, opText(f.op), v);
        s.text = u'(' + s.text + u')';
        return s;
    });
}

}  // namespace

// Criteria come first, then each non-empty subgroup in parentheses, all joined with OR when orList
// is set and AND otherwise: an OR group with A, B and a subgroup of C and D gives "A OR B OR (C
// AND D)". NOT is applied only when something remains; a group with nothing usable gives an empty
// condition.
SqlCondition gridFilterCondition(const FilterGroup& group)
{
    SqlCondition out;
    auto join = [&](const SqlCondition& c) {
        if (group.orList)
            out.orWith(c);
        else
            out.andWith(c);
    };
    for (const FilterCriterion& f : group.criteria)
        if (const std::optional<SqlCondition> c = criterionCondition(f))
            join(*c);
    for (const FilterGroup& g : group.groups) {
        SqlCondition inner = gridFilterCondition(g);
        if (!inner.isEmpty()) {
            inner.text = u'(' + inner.text + u')';
            join(inner);
        }
    }
    if (group.negated && !out.isEmpty())
        out.text = QStringLiteral("NOT (") + out.text + u')';
    return out;
}

// "&0 HEPSI" always comes first, then "&1 value", "&2 value" and so on; filterTabCondition reads
// the value back after the first blank.
QStringList filterTabCaptions(const QStringList& values)
{
    QStringList tabs{QStringLiteral("&0 HEPSI")};
    for (int i = 0; i < values.size(); ++i)
        tabs << u'&' + QString::number(i + 1) + u' ' + values.at(i);
    return tabs;
}

// The value is the text after the first blank; a "::" anywhere marks it as numeric, and the value
// is cut at the first ":: ", or failing that ": ". "&2 100:: Kasa" gives 100 as a number, "&1
// ANKARA: merkez" gives "ANKARA" as text.
std::optional<SqlCondition> filterTabCondition(const QString& column, const QString& tabCaption)
{
    const int blank = tabCaption.indexOf(u' ');
    QString value = blank < 0 ? QString() : tabCaption.mid(blank + 1);
    const bool numeric = tabCaption.contains(QLatin1String("::"));
    for (const char* cut : {":: ", ": "}) {
        const int at = value.indexOf(QLatin1String(cut));
        if (at >= 0) {
            value = value.left(at);
            break;
        }
    }
    const QString upper = value.trimmed().toUpper();
    // Captions starting with HEPS or ALL, in any case, mean every row, so no condition is
    // returned.
    if (upper.startsWith(QLatin1String("HEPS")) || upper.startsWith(QLatin1String("ALL")))
        return std::nullopt;
    const QString col = ref(column);
    // A TARIH column first tries the value as a date; when that fails it falls through to the
    // numeric and text cases.
    if (column.compare(QLatin1String("TARIH"), Qt::CaseInsensitive) == 0) {
        const QDate d = parseTypedDate(value);
        if (d.isValid())
            return SqlCondition{col + QStringLiteral(" = ?"), {d}};
    }
    if (numeric)
        if (const std::optional<QVariant> n = parseTypedNumber(value, FieldKind::Float))
            return SqlCondition{col + QStringLiteral(" = ?"), {*n}};
    return SqlCondition{col + QStringLiteral(" = ?"), {value}};
}

// Either date invalid gives nullopt. A column that holds times gets a range ending before the
// midnight after the last day; a date column gets an inclusive BETWEEN. The order of first and
// last is not checked.
std::optional<SqlCondition> dateRangeCondition(const QString& column, const QDate& first, const QDate& last, bool hasTime)
{
    if (!first.isValid() || !last.isValid())
        return std::nullopt;
    const QString col = ref(column);
    if (hasTime)
        return SqlCondition{u'(' + col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?)"),
                            {QDateTime(first, QTime(0, 0)), QDateTime(last.addDays(1), QTime(0, 0))}};
    return SqlCondition{u'(' + col + QStringLiteral(" BETWEEN ? AND ?)"), {first, last}};
}

namespace {

// Comma-separated codes are trimmed and blanks dropped: " 01, ,02," gives ["01", "02"].
QStringList codesOf(const QString& codes)
{
    QStringList out;
    for (const QString& c : codes.split(u',', Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            out << c.trimmed();
    return out;
}

}  // namespace

// Each code matches a field value holding ",code," as "%,code,%", all ORed; rows whose field is
// null or empty also pass. Codes "01,02" give "((F LIKE ?) OR (F LIKE ?) OR COALESCE(F, '') = '')"
// with "%,01,%" and "%,02,%".
std::optional<SqlCondition> branchCodeListCondition(const QString& field, const QString& codes)
{
    const QStringList list = codesOf(codes);
    if (list.isEmpty())
        return std::nullopt;
    SqlCondition c;
    for (const QString& code : list)
        c.orWith({u'(' + ref(field) + QStringLiteral(" LIKE ?)"), {QString(QStringLiteral("%,") + code + QStringLiteral(",%"))}});
    c.text = u'(' + c.text + QStringLiteral(" OR COALESCE(") + ref(field) + QStringLiteral(", '') = '')");
    return c;
}

// No codes give the always-true " 1=1 " with no params, so callers can append it unconditionally;
// otherwise one "?" per code, "01,02" giving SUBEKODU IN (?,?).
SqlCondition branchIdCondition(const QString& codes)
{
    const QStringList list = codesOf(codes);
    if (list.isEmpty())
        return {QStringLiteral(" 1=1 "), {}};
    QVariantList params;
    for (const QString& code : list)
        params << code;
    return {QStringLiteral(" (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN (") + QStringList(list.size(), QStringLiteral("?")).join(u',')
                + QStringLiteral(") )) "),
            params};
}

}  // namespace morvena
