/*
 * Turns the text of one filter-row edit into a FilterCriterion for a column: parseFilterCriterion
 * picks the operator from the text, and typedValue converts each operand to the column's kind,
 * failing when it does not fit.
 */
#include "forms/ui/filtertext.h"

#include "core/turkish.h"

#include <QDate>
#include <cmath>

namespace morvena {

namespace {

// Returns nullopt for blank text or text that does not parse for the kind; numbers, flags and
// dates are read from the trimmed text.
std::optional<QVariant> typedValue(const FilterColumn& c, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    switch (c.kind) {
    case FieldKind::Int:
    case FieldKind::SmallInt:
    case FieldKind::BigInt: {
        const qlonglong v = t.toLongLong(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case FieldKind::Float: {
        QString n = t;
        n.replace(u',', u'.');
        const double v = n.toDouble(&ok);
        // "nan" and "inf" read as numbers, but no statement may bind them.
        return ok && std::isfinite(v) ? std::optional<QVariant>(v) : std::nullopt;
    }
    case FieldKind::Bit: {
        const QString u = turkishUpper(t);
        if (u == QLatin1String("1") || u == QLatin1String("-1") || u == QStringLiteral("EVET") || u == QLatin1String("E")
            || u == QLatin1String("TRUE"))
            return QVariant(true);
        if (u == QLatin1String("0") || u == QStringLiteral("HAYIR") || u == QLatin1String("H") || u == QLatin1String("FALSE"))
            return QVariant(false);
        return std::nullopt;
    }
    case FieldKind::DateTime: {
        // Formats are tried in this order and the first that yields a valid date wins.
        for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
            const QDate d = QDate::fromString(t, QString::fromLatin1(f));
            if (d.isValid())
                return QVariant(d);
        }
        return std::nullopt;
    }
    case FieldKind::Blob:
        return std::nullopt;
    default:
        return QVariant(text);  // text as typed, blanks included
    }
}

}  // namespace

ParsedFilter parseFilterCriterion(const FilterColumn& column, const QString& text)
{
    ParsedFilter out;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return out;
    FilterCriterion c;
    c.column = column;
    if (t == QLatin1String("=") || t == QLatin1String("<>")) {
        c.op = t == QLatin1String("=") ? FilterOp::IsNull : FilterOp::IsNotNull;
        out.criterion = c;
        return out;
    }
    QString rest = t;
    // Two-character operators come before the one-character ones they start with, so "<>5" is
    // NotEqual 5 rather than Less with ">5".
    static const std::pair<const char*, FilterOp> prefixes[] = {
        {">=", FilterOp::GreaterEqual}, {"<=", FilterOp::LessEqual}, {"<>", FilterOp::NotEqual},
        {"<", FilterOp::Less},          {">", FilterOp::Greater},    {"=", FilterOp::Equal}};
    bool prefixed = false;
    for (const auto& [prefix, op] : prefixes) {
        if (rest.startsWith(QLatin1String(prefix))) {
            c.op = op;
            rest = rest.mid(int(qstrlen(prefix)));
            prefixed = true;
            break;
        }
    }
    // A range is looked for only without an operator and needs text on both sides: "10..20" has
    // dots at 2 and splits into "10" and "20", while "..5" or "5.." is parsed whole as one value.
    const int dots = prefixed ? -1 : rest.indexOf(QLatin1String(".."));
    if (dots > 0 && dots + 2 < rest.size()) {
        const auto from = typedValue(column, rest.left(dots));
        const auto to = typedValue(column, rest.mid(dots + 2));
        if (!from || !to) {
            out.valid = false;
            return out;
        }
        c.op = FilterOp::Between;
        c.value = *from;
        c.value2 = *to;
        out.criterion = c;
        return out;
    }
    // An operator with nothing after it, such as ">" alone, leaves an empty operand and so an
    // invalid filter; without a prefix c.op keeps its default.
    const auto value = typedValue(column, rest);
    if (!value) {
        out.valid = false;
        return out;
    }
    c.value = *value;
    out.criterion = c;
    return out;
}

}  // namespace morvena
