/*
 * Token-level helpers for text templates. parseTokens finds the bracketed fields of a line and
 * records their position, full width, modifier, decimals, scale marks and arithmetic operands.
 * specialName, positionalField, valueText and scaled produce a field's text. fitToken pads that
 * text to the bracket width, and putToken writes it over the bracket span in place.
 * formatReportNumber groups digits with the configured separators. decodePrinterCodes turns
 * <ddd...> groups into characters.
 */
#include "reports/texttokens_p.h"

#include "core/fieldkind.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace morvena::reports {

QString formatReportNumber(double value, int decimals, const NumberSeparators& separators)
{
    // The sign is added later, and negative decimals count as zero; QString::number always uses
    // '.', which is split on next.
    const QString plain = QString::number(std::fabs(value), 'f', std::max(0, decimals));
    const qsizetype dot = plain.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? plain : plain.left(dot);
    QString out;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // For 1234567.891 with 2 decimals, plain is "1234567.89". A separator goes before the
        // digits at i = 1 and i = 4, giving "1.234.567,89" with '.' thousands and ',' decimal.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += separators.thousands;
        out += whole[i];
    }
    if (dot >= 0)
        out += separators.decimal + plain.mid(dot + 1);
    // No "-0,00": the sign only when a digit survives the rounding.
    const bool zero = !plain.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (value < 0 && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

namespace detail {

namespace {

// A modifier is recognised only as the first character inside the brackets.
const QString kModifiers = QStringLiteral("%$€>~|+:^_");

}  // namespace

bool Token::totalled() const
{
    if (arithmetic)
        return true;
    return modifier == QLatin1Char('$') || modifier == QChar(0x20AC) || modifier == QLatin1Char('+')
           || modifier == QLatin1Char('~');
}

Align Token::align() const
{
    if (arithmetic || rowNumber)
        return Align::Right;
    if (modifier == QLatin1Char(':'))
        return Align::Centre;
    if (!modifier.isNull() && QStringLiteral("$€>~|+").contains(modifier))
        return Align::Right;
    return Align::Left;
}

int Token::numberDecimals(bool band, bool wholeNumberKind) const
{
    // A '$' or '€' anywhere in the name forces 2 decimals, even with no modifier.
    if (arithmetic || name.contains(QLatin1Char('$')) || name.contains(QChar(0x20AC)))
        return 2;
    switch (modifier.unicode()) {
    case '$':
    case 0x20AC:
        return 2;
    case '~':
        // Without a digit, '~' gives 0 decimals in a band and 2 in a header line.
        return decimals >= 0 ? decimals : (band ? 0 : 2);
    case '|':
        return decimals >= 0 ? decimals : 0;
    case '>':
    case '+':
        return 0;
    default:
        return wholeNumberKind ? 0 : 2;
    }
}

QList<Token> parseTokens(const QString& line)
{
    QList<Token> tokens;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = line.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        // An unclosed '[' ends parsing, so no later token on the line is seen.
        const qsizetype close = line.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        from = close + 1;
        const QString raw = line.mid(open, close - open + 1);
        Token t;
        t.pos = int(open);
        // The width includes both brackets, so the value fills the whole bracket span.
        t.width = int(raw.size());
        t.debitCredit = raw.contains(QLatin1String("BA"));
        // The arithmetic form puts '&' third, then two-digit operands around an operator: "[
        // &03*05]" gives left 3, op '*', right 5, and "[ &&03-04]" reads from totals. Non-digit
        // operands read as 0.
        if (raw.size() > 2 && raw[2] == QLatin1Char('&')) {
            t.arithmetic = true;
            t.fromTotals = raw.size() > 3 && raw[3] == QLatin1Char('&');
            const int at = t.fromTotals ? 4 : 3;
            t.left = raw.mid(at, 2).toInt();
            t.op = raw.size() > at + 2 ? raw[at + 2] : QChar();
            t.right = raw.mid(at + 3, 2).toInt();
            tokens << t;
            continue;
        }
        QString rest = raw.mid(1, raw.size() - 2);
        if (!rest.isEmpty() && kModifiers.contains(rest[0])) {
            t.modifier = rest[0];
            rest.remove(0, 1);
            // Only '~' and '|' take one decimal digit, so "[~3Tutar]" gives 3 decimals and the
            // name "Tutar".
            if ((t.modifier == QLatin1Char('~') || t.modifier == QLatin1Char('|')) && !rest.isEmpty()
                && rest[0].isDigit()) {
                t.decimals = rest[0].digitValue();
                rest.remove(0, 1);
            }
        }
        // The row number mark is a '#' as the third character of the bracket text.
        t.rowNumber = raw.size() > 2 && raw[2] == QLatin1Char('#');
        t.scaleUp = rest.contains(QLatin1String("*M"));
        t.scaleDown = rest.contains(QLatin1String("/M"));
        rest.remove(QLatin1String("*M"));
        rest.remove(QLatin1String("/M"));
        // Type marks such as ":N" or ":D" of the query form.
        for (qsizetype c = rest.indexOf(QLatin1Char(':')); c >= 0; c = rest.indexOf(QLatin1Char(':'), c))
            rest.remove(c, 2);
        // Blanks only pad the bracket, so "[Tutar    ]" has the name "Tutar" and a width of 11.
        rest.remove(QLatin1Char(' '));
        t.name = rest;
        tokens << t;
    }
    return tokens;
}

QString fitToken(const QString& text, int width, Align align)
{
    QString t = text;
    t.replace(QLatin1Char('['), QLatin1Char(' ')).replace(QLatin1Char(']'), QLatin1Char(' '));
    t.truncate(width);
    switch (align) {
    case Align::Right:
        return t.rightJustified(width, QLatin1Char(' '));
    case Align::Centre:
        // The odd blank goes to the left: width 6 with "abc" gives (6 - 3 + 1) / 2 = 2 leading
        // blanks, so "  abc ".
        return QString(QString((width - t.size() + 1) / 2, QLatin1Char(' ')) + t).leftJustified(width, QLatin1Char(' '));
    case Align::Left:
        break;
    }
    return t.leftJustified(width, QLatin1Char(' '));
}

void putToken(QString& line, const Token& t, const QString& fitted)
{
    line.replace(t.pos, t.width, fitted);
}

bool specialName(const QString& name, const TextReportContext& ctx, QString& text)
{
    // Special names match case-insensitively and are tried before any column name, so a column
    // with one of these names cannot be printed by name.
    auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    if (is("PYETKILI"))
        text = ctx.userCode;
    else if (is("GTARIH") || is("BUGUN"))
        text = ctx.today.toString(dateFormat);
    else if (is("FILITRE"))
        text = ctx.filterSummary;
    else if (is("UNVAN1"))
        text = ctx.titleLine1;
    else if (is("UNVAN2"))
        text = ctx.titleLine2;
    else if (is("BUSAAT"))
        text = ctx.now.toString(QStringLiteral("hh:mm"));
    else if (is("MORVENA"))
        text = ctx.reportHeading;
    else {
        // Blanks are already removed from names, so "[BUGUN + 30]" also prints today plus 30 days.
        static const QRegularExpression later(QStringLiteral("^BUGUN\\+(\\d+)$"),
                                              QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = later.match(name);
        if (!m.hasMatch())
            return false;
        text = ctx.today.addDays(m.captured(1).toInt()).toString(dateFormat);
    }
    return true;
}

int positionalField(const QString& name)
{
    // ".3" gives 3; any other form gives -1 and falls back to lookup by column name.
    static const QRegularExpression pos(QStringLiteral("^\\.(\\d+)$"));
    const QRegularExpressionMatch m = pos.match(name);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool bandNumberKind(FieldKind kind)
{
    return kind == FieldKind::Int || kind == FieldKind::SmallInt || kind == FieldKind::BigInt
           || kind == FieldKind::Float;
}

QString valueText(const QVariant& value, const QString& name)
{
    if (value.isNull())
        return {};
    const QString upper = name.toUpper();
    // A name containing SAAT or TIME, in any case, prints only the clock part of its value.
    const bool clock = upper.contains(QLatin1String("SAAT")) || upper.contains(QLatin1String("TIME"));
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return clock ? value.toDateTime().toString(QStringLiteral("hh:mm")) : displayDateTimeText(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm"));
    default:
        break;
    }
    const QString text = value.toString();
    if (clock) {
        // Five characters starting two before the first colon are kept, so "08:45:10" becomes
        // "08:45".
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            return text.mid(std::max<qsizetype>(0, colon - 2), 5);
    }
    return text;
}

double scaled(double value, const Token& t)
{
    // *M multiplies by a million and /M divides by a million, so a token with both marks prints
    // the value unchanged.
    if (t.scaleUp)
        value *= 1000000.0;
    if (t.scaleDown)
        value /= 1000000.0;
    return value;
}

QString decodePrinterCodes(const QString& input, bool& badGroup)
{
    QString line = input;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = line.indexOf(QLatin1Char('<'), from);
        if (open < 0)
            break;
        const qsizetype close = line.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0)
            break;
        const qsizetype len = close - open + 1;
        QString digits = line.mid(open + 1, len - 2);
        digits.remove(QLatin1Char(' '));
        QString codes;
        // Digits are read in groups of three, so "<027015>" gives codes 27 and 15. A short final
        // group is still read, so "<2715>" gives 271 and 5.
        for (qsizetype i = 0; i < digits.size(); i += 3) {
            const QString triple = digits.mid(i, 3);
            bool ok = std::all_of(triple.begin(), triple.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
            const int code = triple.toInt();
            // A non-digit group or a code above 0xFFFF stops this span: the codes read so far are
            // kept and the rest are dropped.
            if (!ok || code > 0xFFFF) {
                badGroup = true;
                break;
            }
            codes += QChar(code);
        }
        // The span becomes blanks of its own length with the codes inserted before it. The visible
        // width of the line stays the same, and the string grows by one character per code.
        line.replace(open, len, QString(len, QLatin1Char(' ')));
        line.insert(open, codes);
        // The search resumes after the blanks, so the inserted codes are never read again.
        from = open + codes.size() + len;
    }
    return line;
}

}  // namespace detail
}  // namespace morvena::reports
