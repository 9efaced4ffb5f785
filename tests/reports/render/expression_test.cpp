// Expressions of text objects, number and date masks, with Turkish separators pinned.
#include "core/sqlerror.h"
#include "reports/render/expression.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace morvena;
using namespace morvena::reports;

namespace {

// A scope backed by a hash. Lookup upper-cases both parts and joins a non-empty qualifier with a
// dot, so "Detay" and "gun" find "DETAY.GUN". An unknown key returns false and leaves the value
// untouched.
class MapScope : public ExprScope {
public:
    QHash<QString, QVariant> values;  // "NAME" or "Dataset.NAME", upper case
    bool lookup(const QString& qualifier, const QString& name, QVariant* value) override
    {
        const QString key = (qualifier.isEmpty() ? QString() : qualifier.toUpper() + QLatin1Char('.')) + name.toUpper();
        // A stored null QVariant, as under BOS, still counts as found here.
        if (!values.contains(key))
            return false;
        *value = values.value(key);
        return true;
    }
};

// GUN is 0 for the division-by-zero cases, and DETAY.GUN answers qualified names. " 100B" has a
// leading space to test bracketed names, and BOS holds a null value rather than being unknown.
MapScope scope()
{
    MapScope s;
    s.values = {
        {QStringLiteral("ADI"), QStringLiteral("Ayşe")},
        {QStringLiteral("SOYADI"), QStringLiteral("Işık")},
        {QStringLiteral("UCRET"), 1234.5},
        {QStringLiteral("GUN"), qlonglong(0)},
        {QStringLiteral("TARIH"), QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {QStringLiteral("DETAY.GUN"), qlonglong(22)},
        {QStringLiteral(" 100B"), QStringLiteral("1111")},
        {QStringLiteral("BOS"), QVariant()},
    };
    return s;
}

// Evaluates with a fresh scope and prints with no number or date mask, using the scope's own
// separators, so decimals come out with a comma.
QString printed(const QString& expression)
{
    MapScope s = scope();
    return formatValue(evaluateText(expression, s), {}, {}, s.numbers);
}

}  // namespace

TEST(Expression, EvaluatesAndPrints)
{
    // In these cases, division by zero with / or MOD gives 0 and evaluation carries on.
    // Comparisons print 1 or 0, and a date plus a number moves it by days. MONTHNAME takes a month
    // number or a date and gives empty text for 13. COPY and POS count from 1, INT drops the
    // fraction toward zero, and UPPER and LOWER follow the Turkish dotted and dotless i.
    const struct {
        const char* expression;
        const char* printed;
    } cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"10 / 4", "2,5"},
        {"UCRET / GUN", "0"},  // a division by zero prints 0
        {"5 / 0 + 1", "1"},
        {"7 DIV 2", "3"},
        {"7 MOD 0", "0"},
        {"-UCRET", "-1234,5"},
        {"ADI + ' ' + SOYADI", "Ayşe Işık"},
        {"'Gün: ' + Detay.GUN", "Gün: 22"},
        {"[Detay.GUN] * 2", "44"},
        {"[ 100B] + 1", "1112"},  // a numeric text counts as a number
        {"BOS + 1", "1"},
        {"IIF(UCRET > 1000, 'yüksek', 'düşük')", "yüksek"},
        {"IIF(UCRET <= 1000, 'yüksek', 'düşük')", "düşük"},
        {"2 >= 2 AND 1 <> 2", "1"},
        {"NOT (ADI = 'Ayşe') OR 1 > 2", "0"},
        {"'abc' < 'abd'", "1"},
        {"TARIH + 1", "06.03.2024"},
        {"MONTHNAME(3)", "Mart"},
        {"MONTHNAME(TARIH)", "Mart"},
        {"MONTHNAME(13)", ""},
        {"UPPER('istanbul ılık')", "İSTANBUL ILIK"},
        {"LOWER(SOYADI)", "ışık"},
        {"TRIM('  x  ')", "x"},
        {"COPY('Morvena', 2, 3)", "orv"},
        {"LEFT('Morvena', 3) + RIGHT('Morvena', 2)", "Morna"},
        {"LENGTH(ADI)", "4"},
        {"POS('v', 'Morvena')", "4"},
        {"FORMATFLOAT('#,##0.00', UCRET)", "1.234,50"},
        {"FORMATDATETIME('dd mmmm yyyy', TARIH)", "05 Mart 2024"},
        {"ROUND(2.345, 2)", "2,35"},
        {"INT(-2.7)", "-2"},
        {"YEAR(TARIH) * 100 + MONTH(TARIH)", "202403"},
        {"AMOUNTINWORDS(1234.5)", "YALNIZ:BinİkiYüzOtuzDörtTL-ElliKR tur. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(printed(QString::fromUtf8(c.expression)), QString::fromUtf8(c.printed));
    }
}

// Each message must contain the unknown name, the faulty expression text or the function name. The
// check is by containment, so the surrounding wording may change.
TEST(Expression, ErrorsNameTheProblem)
{
    MapScope s = scope();
    const struct {
        const char* expression;
        const char* message;
    } cases[] = {
        {"SICILNO + 1", "SICILNO"},
        {"Bordro.NET", "Bordro.NET"},
        {"1 +", "1 +"},
        {"[ADI] + '", "[ADI] + '"},
        {"IIF(1, 2)", "IIF"},
        {"NOSUCH(1)", "NOSUCH"},
        {"SUM(UCRET)", "SUM"},  // aggregates only where the layout pass runs them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        try {
            evaluateText(QString::fromUtf8(c.expression), s);
            ADD_FAILURE() << "no error";
        } catch (const UserError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
    // Nesting from a hostile file is refused, not followed down the stack.
    EXPECT_THROW(evaluateText(QString(100000, QLatin1Char('(')) + QLatin1Char('1'), s), UserError);
    // A long chain of unary minus signs is refused the same way.
    EXPECT_THROW(evaluateText(QString(100000, QLatin1Char('-')) + QLatin1Char('1'), s), UserError);
    // Fifty balanced levels still evaluate, so the depth limit lies somewhere above 50.
    EXPECT_EQ(evaluateText(QString(50, QLatin1Char('(')) + QLatin1Char('1') + QString(50, QLatin1Char(')')), s).toInt(), 1);
}

TEST(Expression, TextPartsKeepLiteralsAndBracketsInsideQuotes)
{
    // The text splits into five parts: a literal, [ADI], a literal, the IIF call and a trailing
    // literal. The ']' inside the quoted '[x]' does not close the expression.
    const QList<TextPart> parts = parseText(QStringLiteral("Sicil: [ADI] / [IIF(1 = 1, '[x]', 'y')] [eksik"));
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[0].literal, QStringLiteral("Sicil: "));
    ASSERT_TRUE(parts[1].expr);
    // A bare field reference parses to a node carrying that name.
    EXPECT_EQ(parts[1].expr->name, QStringLiteral("ADI"));
    EXPECT_EQ(parts[2].literal, QStringLiteral(" / "));
    MapScope s = scope();
    // Evaluating the fourth part returns the quoted brackets as plain text.
    EXPECT_EQ(evaluate(*parts[3].expr, s).toString(), QStringLiteral("[x]"));
    EXPECT_EQ(parts[4].literal, QStringLiteral(" [eksik"));  // an open bracket stays text
}

TEST(Expression, NumberMasks)
{
    // Default separators are the Turkish ones: '.' groups thousands and ',' marks decimals.
    const NumberSeparators tr;
    // '#' digits are dropped when not needed. So "###,###.##" trims trailing decimal zeros, omits
    // the leading zero (0.5 gives ",5") and prints nothing for zero. '0' digits always print, so
    // "000" pads 7 to "007". Text after the digits is kept, and ';' splits the positive, negative
    // and zero sections.
    const struct {
        const char* mask;
        double value;
        const char* printed;
    } cases[] = {
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -0.001, "0,00"},  // no minus before a zero
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"###,###.##", 0, ""},  // blank when zero
        {"###,###.##", 1234.5, "1.234,5"},
        {"###,###.##", 1234, "1.234"},
        {"###,###.##", 0.5, ",5"},
        {"###,###", 1234.4, "1.234"},
        {"###,###", 0.4, ""},
        {"###,###", -1234567, "-1.234.567"},
        {"###,###.#", 12.34, "12,3"},
        {"###,###.###", 12.3456, "12,346"},
        {"###,###.####", 1.23456, "1,2346"},
        {"0.00", 1234.5, "1234,50"},
        {"#,##0.00 TL", 3, "3,00 TL"},
        {"#,##0.00;(#,##0.00)", -5, "(5,00)"},
        {"#,##0.00;(#,##0.00);-", 0, "-"},
        {"000", 7, "007"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.mask), tr), QString::fromUtf8(c.printed));
    }
    // The first separator is the thousands mark and the second the decimal mark, giving 1,234.50.
    EXPECT_EQ(formatNumber(1234.5, QStringLiteral("#,##0.00"), NumberSeparators{QLatin1Char(','), QLatin1Char('.')}),
              QStringLiteral("1,234.50"));
}

TEST(Expression, DateMasksAndPlainValues)
{
    // In mask letters, nn is always minutes, mmm gives a short month, mmmm and dddd spell Turkish
    // names, and quoted text is copied as is.
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9));
    const struct {
        const char* mask;
        const char* printed;
    } cases[] = {
        {"dd.mm.yyyy", "05.03.2024"},
        {"d.m.yy", "5.3.24"},
        {"dd mmmm yyyy dddd", "05 Mart 2024 Salı"},
        {"mmm", "Mar"},
        {"hh:nn:ss", "14:07:09"},
        {"hh:mm", "14:07"},  // minutes after an hour
        {"dd.mm.yyyy 'saat' hh:nn", "05.03.2024 saat 14:07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(formatDate(t, QString::fromUtf8(c.mask)), QString::fromUtf8(c.printed));
    }
    const NumberSeparators tr;
    // Without a mask a date-time prints date and time, but at midnight only the date.
    EXPECT_EQ(formatValue(t, {}, {}, tr), QStringLiteral("05.03.2024 14:07:09"));
    EXPECT_EQ(formatValue(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), {}, {}, tr), QStringLiteral("05.03.2024"));
    // A double prints in short form, so 0.1 + 0.2 gives 0,3 rather than a long binary tail; an
    // integer prints without grouping.
    EXPECT_EQ(formatValue(0.1 + 0.2, {}, {}, tr), QStringLiteral("0,3"));
    EXPECT_EQ(formatValue(qlonglong(1234567), {}, {}, tr), QStringLiteral("1234567"));
    EXPECT_EQ(formatValue(0.0, QStringLiteral("###,###.##"), {}, tr), QString());
    // A number mask leaves non-numeric text alone and formats numeric text read with a '.' decimal
    // point. Without a mask, numeric text prints exactly as given.
    EXPECT_EQ(formatValue(QStringLiteral("metin"), QStringLiteral("#,##0.00"), {}, tr), QStringLiteral("metin"));
    EXPECT_EQ(formatValue(QStringLiteral("17000.5"), QStringLiteral("#,##0.00"), {}, tr), QStringLiteral("17.000,50"));
    EXPECT_EQ(formatValue(QStringLiteral("17000.5"), {}, {}, tr), QStringLiteral("17000.5"));
}
