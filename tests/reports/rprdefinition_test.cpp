// Report definition files and the conditions the query form builds from
// them: no database needed.
#include "core/sqlerror.h"
#include "reports/rprcondition.h"
#include "reports/rprdefinition.h"

#include <gtest/gtest.h>

using namespace morvena;
using namespace morvena::reports;

namespace {

// A fixed today, so that date conditions and the BUGUN substitution give repeatable values.
const QDate kToday(2024, 3, 15);

// Definition text: a statement line, an output type line, a title, headings, and a braced row
// template.
RprDefinition sample(const QString& sql = QStringLiteral("SELECT SICILNO, ADI, BRUT FROM PBORDRO WHERE 1=1"))
{
    return parseRprDefinition(QStringLiteral("HRTEST.RPR"),
                              sql + QStringLiteral("\r\n1 \r\n  PERSONEL LİSTESİ\r\n Sicil  Adı   Brüt\r\n"
                                                   "{[SICILNO ] [ADI     ] [~2BRUT:N ] [>#  ] [TARIH:D   ]}\r\n"));
}

}  // namespace

TEST(RprDefinition, LinesTypeTitleAndFields)
{
    const RprDefinition d = sample();
    // The type line "1 " has a trailing blank and still parses as 1.
    EXPECT_EQ(d.outputType, 1);  // "1 " with a blank
    EXPECT_EQ(d.title, QStringLiteral("PERSONEL LİSTESİ"));
    // Three template lines follow the type line: the title, the headings and the row.
    EXPECT_EQ(d.templateLines.size(), 3);
    // Fields come from the bracketed names in the row template. [>#  ] adds none, and marks such
    // as ~2 and :N are stripped from the names.
    EXPECT_EQ(d.fields(), (QStringList{QStringLiteral("SICILNO"), QStringLiteral("ADI"), QStringLiteral("BRUT"), QStringLiteral("TARIH")}));
    // The name is matched regardless of case. The result is the letter after the colon, or a null
    // QChar when there is none.
    EXPECT_EQ(d.typeMark(QStringLiteral("brut")), QChar(u'N'));
    EXPECT_EQ(d.typeMark(QStringLiteral("TARIH")), QChar(u'D'));
    EXPECT_TRUE(d.typeMark(QStringLiteral("ADI")).isNull());
    EXPECT_EQ(d.baseName(), QStringLiteral("HRTEST"));

    // A second line that is no number stays in the template; the last title wins.
    const RprDefinition t = parseRprDefinition(QStringLiteral("X.RPR"), QStringLiteral("SELECT 1\nFİRMA LİSTESİ\nBORÇ RAPORU\n{[A]}"));
    // When the second line holds no number, the type stays 0.
    EXPECT_EQ(t.outputType, 0);
    EXPECT_EQ(t.templateLines.first(), QStringLiteral("FİRMA LİSTESİ"));
    EXPECT_EQ(t.title, QStringLiteral("BORÇ RAPORU"));

    // A per-row form takes its fields from every line.
    const RprDefinition sbl = parseRprDefinition(QStringLiteral("F.SBL"), QStringLiteral("SELECT 1\n0\n[ADI]\n[SOYADI:N]"));
    // In an .SBL form, fields come from every bracket line, not only from a braced row.
    EXPECT_EQ(sbl.fields(), (QStringList{QStringLiteral("ADI"), QStringLiteral("SOYADI")}));
}

TEST(RprCondition, RowsBecomeBoundConditions)
{
    const RprDefinition d = sample();
    // Both bounds give BETWEEN, only a from-value gives >=, and only a to-value gives <=. The ADI
    // row has no values and adds nothing.
    const FilterCondition c = buildFilterCondition(
        d,
        {{QStringLiteral("SICILNO"), QStringLiteral("100"), QStringLiteral("200"), false},
         {QStringLiteral("ADI"), QString(), QString(), true},  // empty: skipped
         {QStringLiteral("BRUT"), QStringLiteral("5.000,5"), QString(), true},
         {QStringLiteral("TARIH"), QString(), QStringLiteral("bugun"), false}},
        QString(), kToday);
    EXPECT_EQ(c.text, QStringLiteral("SICILNO   BETWEEN ? AND ?    OR  BRUT   >= ?    AND  TARIH   <= ?  "));
    // Values are converted by field kind: "5.000,5" (dot thousands, comma decimals) becomes
    // 5000.5, and "bugun" becomes kToday. SICILNO stays text.
    EXPECT_EQ(c.params, (QVariantList{QStringLiteral("100"), QStringLiteral("200"), 5000.5, kToday}));
    // The summary keeps the entries as they were typed and leaves an empty side blank.
    EXPECT_EQ(c.summary, QStringLiteral(" Koşullar : SICILNO: 100 .. 200, BRUT: 5.000,5 .. , TARIH:  .. bugun"));

    // Without rows the free text loses its leading connector.
    EXPECT_EQ(buildFilterCondition(d, {}, QStringLiteral(" AND BRUT>0"), kToday).text, QStringLiteral("BRUT>0"));
    EXPECT_EQ(buildFilterCondition(d, {{QStringLiteral("ADI"), QStringLiteral("A"), QString(), false}}, QStringLiteral("OR BRUT>0"), kToday).text,
              QStringLiteral("ADI   >= ?   OR BRUT>0"));

    // What does not parse, or is not a field of the report, is refused.
    const struct {
        const char* field;
        const char* value;
        const char* message;
    } refused[] = {
        {"BRUT", "beş", "BRUT alanı için girilen değer sayı değil: beş"},
        {"TARIH", "31.02.2024", "TARIH alanı için girilen değer tarih değil: 31.02.2024"},
        {"SIFRE", "1", "SIFRE raporun alanlarından biri değil."},
    };
    // Each case must throw UserError with exactly this message; reaching ADD_FAILURE means it did
    // not throw. 31.02.2024 fails because February has no 31st.
    for (const auto& r : refused) {
        try {
            buildFilterCondition(d, {{QString::fromUtf8(r.field), QString::fromUtf8(r.value), QString(), false}}, QString(), kToday);
            ADD_FAILURE() << r.field;
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.message));
        }
    }
}

TEST(RprCondition, ConditionGoesAfterEveryWhereAndAliasesResolve)
{
    // An output alias is mapped back to its expression: SICILNO gives A.
    EXPECT_EQ(filterColumn(QStringLiteral("SELECT A AS SICILNO, B FROM T WHERE 1=1"), QStringLiteral("SICILNO")), QStringLiteral("A"));
    // Whitespace is stripped from the expression, even the space inside the quoted literal.
    EXPECT_EQ(filterColumn(QStringLiteral("SELECT X, P.AD || ' ' || P.SOYAD AS ADSOYAD FROM P"), QStringLiteral("ADSOYAD")),
              QStringLiteral("P.AD||''||P.SOYAD"));
    // Only a whole alias matches. SICILNOX is not SICILNO, so the name comes back unchanged.
    EXPECT_EQ(filterColumn(QStringLiteral("SELECT A AS SICILNOX FROM T"), QStringLiteral("SICILNO")), QStringLiteral("SICILNO"));
    // "MAAS NET" is a column with its own alias, not "AS NET".
    EXPECT_EQ(filterColumn(QStringLiteral("SELECT * FROM (SELECT B.MAAS NET FROM B) T WHERE 1=1"), QStringLiteral("NET")),
              QStringLiteral("NET"));

    // The condition goes after each WHERE, including the subquery's. It is wrapped in parentheses
    // and followed by AND, and the quoted 'WHERE' is left alone.
    FilterCondition c;
    c.text = QStringLiteral("A >= ? OR B = 1");
    c.params = {7};
    const BoundSql b = insertCondition(
        BoundSql{QStringLiteral("SELECT * FROM T WHERE X = ? AND Y IN (SELECT Y FROM U WHERE 'WHERE' <> Z)"), {3}}, c);
    EXPECT_EQ(b.sql, QStringLiteral("SELECT * FROM T WHERE (A >= ? OR B = 1) AND  X = ? AND Y IN (SELECT Y FROM U WHERE "
                                    "(A >= ? OR B = 1) AND  'WHERE' <> Z)"));
    // Parameters follow placeholder order: 7 for the first copy, the statement's own 3, then 7
    // again for the subquery copy.
    EXPECT_EQ(b.params, (QVariantList{7, 3, 7}));
}

TEST(RprCondition, OrderGroupAndRunTimeText)
{
    const QString sql = QStringLiteral("SELECT A AS DEPT, B AS ADI FROM T WHERE 1=1 ORDER BY B");
    // The order field ADI resolves to B and replaces the existing ORDER BY. A group field DEPT
    // goes first, as A.
    EXPECT_EQ(withOrder(sql, QStringLiteral("ADI"), QString()), QStringLiteral("SELECT A AS DEPT, B AS ADI FROM T WHERE 1=1 ORDER BY B"));
    EXPECT_EQ(withOrder(sql, QStringLiteral("ADI"), QStringLiteral("DEPT")), QStringLiteral("SELECT A AS DEPT, B AS ADI FROM T WHERE 1=1 ORDER BY A,B"));
    EXPECT_EQ(withOrder(sql, QString(), QStringLiteral("DEPT")), QStringLiteral("SELECT A AS DEPT, B AS ADI FROM T WHERE 1=1 ORDER BY A"));
    // An order field that is not a plain name is refused.
    EXPECT_THROW(withOrder(sql, QStringLiteral("B; DROP TABLE T"), QString()), UserError);

    // Only the second line changes here: the ^ moves from ADI to DEPT, and the line keeps its
    // total length.
    EXPECT_EQ(withGroupField({QStringLiteral("{[^ADI] [DEPT]}"), QStringLiteral("{[^ADI  ] [DEPT ]}")}, QStringLiteral("DEPT")),
              (QStringList{QStringLiteral("{[^ADI] [DEPT]}"), QStringLiteral("{[ADI  ] [^DEPT ]}")}));

    // The period's values 3, 2024 and 7 stand in for AKTIFDONEMAY, the max(DONEMYIL) subquery and
    // AKTIFFIRMAID.
    const ActivePeriod p{3, 2024, 7};
    // BUGUN outside quotes becomes the quoted ISO date, but inside quotes it stays. Double-quoted
    // text becomes single-quoted, with * turned into %.
    EXPECT_EQ(runTimeSql(QStringLiteral("SELECT * FROM B WHERE AY=AKTIFDONEMAY AND YIL=(select max(DONEMYIL) from DONEM) AND "
                                        "FIRMA=AKTIFFIRMAID AND T<BUGUN AND AD LIKE \"AH*\" AND N='BUGUN'"),
                         p, kToday),
              QStringLiteral("SELECT * FROM B WHERE AY=3 AND YIL=2024 AND FIRMA=7 AND T<'2024-03-15' AND AD LIKE 'AH%' AND N='BUGUN'"));
    // A TRANSFORM ... PIVOT statement is refused with UserError.
    EXPECT_THROW(runTimeSql(QStringLiteral("TRANSFORM SUM(X) SELECT A FROM T PIVOT B"), p, kToday), UserError);
}
