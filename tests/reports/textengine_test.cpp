// Text templates: tokens, bands, groups, totals and the dispatch to channels.
#include "core/amountinwords.h"
#include "core/database.h"
#include "core/sqlerror.h"
#include "reports/textdispatch.h"
#include "reports/reportsession.h"
#include "reports/textengine.h"
#include "support/scriptedprompter.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Lets gtest print QString values as quoted text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace morvena;
using namespace morvena::reports;
using morvena::test::ScriptedPrompter;

namespace {

// Builds band or header data from column names, one FieldKind per column in the same order, and
// rows of values.
ReportData data(const QStringList& columns, const QList<FieldKind>& kinds, std::vector<QVariantList> rows)
{
    return ReportData(ResultSet(columns, std::move(rows)), kinds);
}

// The fixed date 5 March 2024 and time 14:30:12 make date, time and BUGUN+n tokens predictable,
// and userCode "S" is what PYETKILI prints. printListedCount is off, so band reports end without
// the "Listelenen" lines unless a test turns it on.
TextReportContext context(const QString& name = QStringLiteral("PERSONEL.LST"))
{
    TextReportContext c;
    c.templateName = name;
    c.today = QDate(2024, 3, 5);
    c.now = QTime(14, 30, 12);
    c.userCode = QStringLiteral("S");
    c.reportHeading = QStringLiteral("DENEME A.Ş.");
    c.titleLine2 = QStringLiteral("İKİNCİ UNVAN");
    c.printListedCount = false;
    return c;
}

QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// One band token, the column it names, that column's kind and value, and the text expected in the
// token's place. Each expected text here is exactly as wide as its token, brackets included.
struct TokenCase {
    const char* token;
    const char* column;
    FieldKind kind;
    QVariant value;
    const char* expected;
};

}  // namespace

// One token in a band line over one row: what the row line holds in its place.
TEST(TextEngine, BandTokensFormatTheirValue)
{
    // For example, "[$TUTAR  ]" is 10 wide and gives two decimals with a comma, so -1234.567
    // becomes " -1.234,57". "[+ADET ]" puts dot thousands into an Int: 1234 becomes "1.234".
    const TokenCase cases[] = {
        {"[>TUTAR    ]", "TUTAR", FieldKind::Float, 1234.4, "       1.234"},  // 12 wide with its brackets
        {"[~2TUTAR   ]", "TUTAR", FieldKind::Float, 1234.5, "    1.234,50"},
        {"[$TUTAR  ]", "TUTAR", FieldKind::Float, -1234.567, " -1.234,57"},
        {"[~TUTAR ]", "TUTAR", FieldKind::Float, 1234.5, "    1.235"},  // no digit: 0 decimals in a band
        {"[|1TUTAR/M ]", "TUTAR", FieldKind::Float, 2500000.0, "         2,5"},
        {"[>TUTAR*M  ]", "TUTAR", FieldKind::Float, 1.5, "   1.500.000"},
        {"[>TUTAR   ]", "TUTAR", FieldKind::Float, -0.004, "          0"},  // no "-0"
        {"[TUTAR$  ]", "TUTAR$", FieldKind::Float, 7.0, "7,00      "},     // "$" in the name: 2 decimals
        {"[+ADET ]", "ADET", FieldKind::Int, 1234, "   1.234"},
        {"[>KODU:N]", "KODU", FieldKind::Int, 42, "       42"},
        {"[:AD     ]", "AD", FieldKind::Text, QStringLiteral("ALI"), "    ALI   "},
        {"[AD  ]", "AD", FieldKind::Text, QStringLiteral("A[B]CDEF"), "A B CD"},  // brackets blank, cut to width
        {"[ad    ]", "AD", FieldKind::Text, QStringLiteral("x"), "x       "},   // names in any case
        {"[.1    ]", "AD", FieldKind::Text, QStringLiteral("x"), "y       "},   // the field at position 1
        {"[TARIH     ]", "TARIH", FieldKind::DateTime, at(2024, 3, 5), "05.03.2024  "},
        {"[GIRISSAAT ]", "GIRISSAAT", FieldKind::DateTime, at(1899, 12, 30, 8, 5), "08:05       "},
        {"[CTIME ]", "CTIME", FieldKind::Text, QStringLiteral("2024-03-05 17:45:00"), "17:45   "},
        {"[PYETKILI  ]", "AD", FieldKind::Text, QVariant(), "S           "},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.token);
        const QString token = QString::fromUtf8(c.token);
        ScriptedPrompter p;
        // A second column DIGER holding "y" sits at position 1, and "[.1    ]" prints that "y", so
        // positions count from zero.
        const ReportData band = data({QString::fromUtf8(c.column), QStringLiteral("DIGER")}, {c.kind, FieldKind::Text},
                                     {{c.value, QStringLiteral("y")}});
        // Braces make the token a one-line band. The row lands at lines[1], after the blank line
        // the engine puts before a band.
        const TextReportResult r =
            buildTextReport({QLatin1Char('{') + token + QLatin1Char('}')}, context(), {}, 0, band, p);
        ASSERT_GE(r.lines.size(), 2);
        // The band's braces print as spaces, so the token's text starts one character in, and mid
        // skips that leading space.
        EXPECT_EQ(r.lines[1].mid(1, token.size()), QString::fromUtf8(c.expected));
        // No question means every name here, PYETKILI included, was resolved without asking.
        EXPECT_TRUE(p.questions.isEmpty()) << p.questions.join(QLatin1Char('|')).toStdString();
    }
}

TEST(TextEngine, HeaderTokensReadTheHeaderRowAndTheNamesEveryTemplateKnows)
{
    // Passing 1 after the header makes the tokens read its second row (1500, 1234, AYŞE), not the
    // "ilk" row.
    const ReportData header = data({QStringLiteral("UCRET"), QStringLiteral("SICIL"), QStringLiteral("ADI")},
                                   {FieldKind::Float, FieldKind::Int, FieldKind::Text},
                                   {{1.0, 1, QStringLiteral("ilk")}, {1500.0, 1234, QStringLiteral("AYŞE")}});
    // Each line prints alone. "[BUGUN+7 ]" adds seven days, so 05.03 becomes 12.03.2024.
    // "[unvan1]" prints eight blanks here. An unknown name prints UNDEFINED. "<027015>" becomes
    // the characters 27 and 15 followed by six spaces, so it keeps the code's eight columns.
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"Tarih: [BUGUN+7 ]|", "Tarih: 12.03.2024|"},
        {"[GTARIH   ][BUGUN     ]", "05.03.2024 05.03.2024  "},
        {"[morvena       ]", "DENEME A.Ş.     "},
        {"[UNVAN2      ][unvan1]", "İKİNCİ UNVAN          "},
        {"[BUSAAT]", "14:30   "},
        {"[>UCRET   ]", "      1.500"},         // a float with ">" : 0 decimals
        {"[~UCRET    ]", "    1.500,00"},       // "~" without digit: 2 decimals in a header
        {"[>SICIL ]", "     1234"},              // only floats are numbers in a header
        {"[:ADI  ]", "  AYŞE  "},
        {"[.2  ]", "AYŞE  "},
        {"[YOKALAN    ]", "UNDEFINED    "},
        {"<027015>AB", "\x1B\x0F        AB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptedPrompter p;
        const TextReportResult r = buildTextReport({QString::fromUtf8(c.line)}, context(), header, 1, {}, p);
        ASSERT_EQ(r.lines.size(), 1);
        EXPECT_EQ(r.lines[0], QString::fromUtf8(c.expected));
        // Header tokens raise no error, even for an unknown name.
        EXPECT_TRUE(p.errors.isEmpty());
    }

    ScriptedPrompter p;
    // The "%" token spells the amount in words over a 68-character field, and only the trimmed
    // text is compared with AmountInWords.
    const TextReportResult words = buildTextReport({QStringLiteral("[%UCRET") + QString(60, u' ') + u']'}, context(),
                                                   header, 1, {}, p);
    EXPECT_EQ(words.lines[0].trimmed(), AmountInWords(1500).trimmed());
}

// A malformed code such as "<02X>" reports one error and prints as five spaces, the code's own
// width, so the rest of the line still prints.
TEST(TextEngine, BadPrinterCodesAreReportedAndTheLinePrints)
{
    ScriptedPrompter p;
    const TextReportResult r = buildTextReport({QStringLiteral("A<02X>B")}, context(), {}, 0, {}, p);
    EXPECT_EQ(p.errors, QStringList{QStringLiteral("Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı")});
    EXPECT_EQ(r.lines, QStringList{QStringLiteral("A     B")});
}

// With printListedCount on, three rows show the full layout. The template lines above the band
// come first, then a blank line and one line per row. After the rows come an "=" line as wide as
// the text between the braces and the totals line. A blank line, an underline and the row count
// follow, and the template's last line closes the report.
TEST(TextEngine, BandRowsTotalsAndClosingLines)
{
    ScriptedPrompter p;
    TextReportContext ctx = context();
    ctx.printListedCount = true;
    const ReportData band = data({QStringLiteral("AD"), QStringLiteral("TUTAR"), QStringLiteral("ORAN")},
                                 {FieldKind::Text, FieldKind::Float, FieldKind::Float},
                                 {{QStringLiteral("A"), 1234.5, 2.0}, {QStringLiteral("B"), 10.0, 3.0},
                                  {QStringLiteral("C"), 0.25, 4.0}});
    const QStringList tpl = {
        QStringLiteral("Baslik"),
        QStringLiteral(" No Ad  Tutar"),
        QStringLiteral(" -- --- -----"),
        QStringLiteral("{[>#][AD ][~2TUTAR   ][|1ORAN]}"),
        QStringLiteral("Son"),
    };
    const TextReportResult r = buildTextReport(tpl, ctx, {}, 0, band, p);
    // Each row line is a space, the 29 characters of tokens and a space. "[>#]" numbers the rows
    // in 4 columns, and "[|1ORAN]" shows one decimal. The totals line holds 1234.5 + 10 + 0.25 =
    // 1.244,75 under TUTAR, while the row number and ORAN columns stay blank.
    const QStringList expected = {
        QStringLiteral("Baslik"),
        QStringLiteral(" No Ad  Tutar"),
        QStringLiteral(" -- --- -----"),
        QString(),
        QStringLiteral("    1A        1.234,50     2,0 "),
        QStringLiteral("    2B           10,00     3,0 "),
        QStringLiteral("    3C            0,25     4,0 "),
        QStringLiteral(" ============================="),
        QStringLiteral("              1.244,75         "),
        QString(),
        QStringLiteral(" _______________"),
        QStringLiteral(" Listelenen    3"),
        QStringLiteral("Son"),
    };
    EXPECT_EQ(r.lines, expected);
    // heading1 and heading2 are the two template lines just above the band line.
    EXPECT_EQ(r.heading1, QStringLiteral(" No Ad  Tutar"));
    EXPECT_EQ(r.heading2, QStringLiteral(" -- --- -----"));
    EXPECT_FALSE(r.aborted);

    // A record template has no count line; "}nn" keeps room for nn lines.
    const TextReportResult rec =
        buildTextReport({QStringLiteral("{[AD ]}12 dropped")}, context(QStringLiteral("FPSICIL.Rpf")), {}, 0, band, p);
    // The lines are a blank, twelve reserved band lines holding three rows and nine blanks, the
    // "=" line and the totals line.
    ASSERT_EQ(rec.lines.size(), 1 + 12 + 2);
    EXPECT_EQ(rec.lines[3], QStringLiteral(" C     "));
    EXPECT_TRUE(rec.lines[12].isEmpty());
    EXPECT_EQ(rec.lines[13], QStringLiteral(" ====="));
    EXPECT_FALSE(rec.lines.join(QString()).contains(QLatin1String("dropped")));
}

// "[^GRUP]" marks the column whose change closes a group. Here four rows of A are followed by one
// of B.
TEST(TextEngine, GroupChangePrintsFooterWithTheGroupsOwnTotalsThenTheNextHeading)
{
    ScriptedPrompter p;
    std::vector<QVariantList> rows;
    for (double v : {1.0, 2.0, 3.0, 4.0})
        rows.push_back({QStringLiteral("A"), v});
    rows.push_back({QStringLiteral("B"), 100.0});
    const ReportData band = data({QStringLiteral("GRUP"), QStringLiteral("TUTAR")}, {FieldKind::Text, FieldKind::Float}, rows);
    const QString bandLine = QStringLiteral("{[^GRUP] [$TUTAR    ]    }");
    const TextReportResult r = buildTextReport({bandLine}, context(), {}, 0, band, p);
    const QStringList& l = r.lines;

    ASSERT_GE(l.size(), 3);
    EXPECT_EQ(l[1], QStringLiteral(" Grup : A"));
    EXPECT_EQ(l[2], QStringLiteral(" ........"));
    // The footer counts the group's rows and sums its TUTAR: four rows and 1+2+3+4 = 10,00.
    const qsizetype footerA = l.indexOf(QStringLiteral(" Adet :    4    10,00     "));
    ASSERT_GT(footerA, 0) << l.join(QLatin1Char('\n')).toStdString();
    // The underline above the footer is as long as the band line without its two braces.
    EXPECT_EQ(l[footerA - 1], QLatin1Char(' ') + QString(bandLine.size() - 2, u'_'));
    EXPECT_EQ(l[footerA + 1], QString());
    EXPECT_EQ(l[footerA + 2], QStringLiteral(" Grup : B"));
    EXPECT_EQ(l[footerA + 3], QStringLiteral(" ........"));
    EXPECT_TRUE(l.contains(QStringLiteral(" Adet :    1   100,00     ")));
    // The grand total after every group is 10 + 100 = 110,00.
    EXPECT_EQ(l.last(), QStringLiteral("               110,00     "));
}

// "[_S]" marks a subgroup within the "[^G]" group. Subgroup footers read "Adet:" and group footers
// "Adet :". The last row keeps S = "y", but its group changes to B, so subgroup y of A closes and
// a new y opens under B. Group A's footer counts 3 rows totalling 1+2+5 = 8.
TEST(TextEngine, SubGroupsCloseBeforeTheirGroup)
{
    ScriptedPrompter p;
    const ReportData band = data({QStringLiteral("G"), QStringLiteral("S"), QStringLiteral("T")},
                                 {FieldKind::Text, FieldKind::Text, FieldKind::Int},
                                 {{QStringLiteral("A"), QStringLiteral("x"), 1}, {QStringLiteral("A"), QStringLiteral("x"), 2},
                                  {QStringLiteral("A"), QStringLiteral("y"), 5}, {QStringLiteral("B"), QStringLiteral("y"), 7}});
    const TextReportResult r = buildTextReport({QStringLiteral("{[^G][_S]       [+T ]}")}, context(), {}, 0, band, p);
    // Keeps only headings and footers; "Alt Grup :" lines match too because they contain "Grup :".
    QStringList counts;
    for (const QString& line : r.lines)
        if (line.contains(QLatin1String("Adet")) || line.contains(QLatin1String("Grup :")))
            counts << line.trimmed();
    const QStringList expected = {
        QStringLiteral("Grup : A"),
        QStringLiteral("Alt Grup : x......"),
        QStringLiteral("Adet:   2        3"),
        QStringLiteral("Alt Grup : y......"),
        QStringLiteral("Adet:   1        5"),
        QStringLiteral("Adet :    3        8"),
        QStringLiteral("Grup : B"),
        QStringLiteral("Alt Grup : y......"),
        QStringLiteral("Adet:   1        7"),
        QStringLiteral("Adet :    1        7"),
    };
    EXPECT_EQ(counts, expected) << r.lines.join(QLatin1Char('\n')).toStdString();
}

// "&01-02" and "&01/02" compute from the first and second fields, here BORC and ALACAK, with two
// decimals. "&&01-02" keeps a running balance, where 7,00 shows (B) and -8,00 shows (A).
TEST(TextEngine, ArithmeticTokensComputeFromEarlierColumns)
{
    ScriptedPrompter p;
    const ReportData band = data({QStringLiteral("BORC"), QStringLiteral("ALACAK")}, {FieldKind::Float, FieldKind::Float},
                                 {{10.0, 3.0}, {5.0, 20.0}, {0.0, 0.0}});
    const TextReportResult r = buildTextReport(
        {QStringLiteral("{[+BORC][+ALACAK][ &01-02  ][ &01/02  ][ &&01-02 BA   ]}")}, context(), {}, 0, band, p);
    ASSERT_GE(r.lines.size(), 6);
    // Row 1 gives 10-3 = 7, 10/3 = 3,33 and a balance of 7.
    EXPECT_EQ(r.lines[1], QStringLiteral("      10        3       7,00       3,33        7,00 (B) "));
    // Row 2 gives 5-20 = -15, 5/20 = 0,25 and a balance of 7 + (-15) = -8.
    EXPECT_EQ(r.lines[2], QStringLiteral("       5       20     -15,00       0,25       -8,00 (A) "));
    // Division by zero gives 0; running balance stays where it was.
    EXPECT_EQ(r.lines[3], QStringLiteral("       0        0       0,00       0,00       -8,00 (A) "));
    // Computed columns are totalled like fields, the running balance too.
    EXPECT_EQ(r.lines[5], QStringLiteral("      15       23      -8,00       3,58       -9,00 (A) "));
}

// boldByFontField wraps a row in ESC G and ESC H when its FONT field is 1, even though FONT is not
// in the band line. The row with FONT 0 prints plain.
TEST(TextEngine, BandLineOptions)
{
    const ReportData band = data({QStringLiteral("KODU"), QStringLiteral("TUTAR"), QStringLiteral("FONT")},
                                 {FieldKind::Text, FieldKind::Float, FieldKind::Int},
                                 {{QStringLiteral("100"), 10.0, 1}, {QStringLiteral("100.01"), 4.0, 0}});
    ScriptedPrompter p;
    TextReportContext ctx = context();
    ctx.boldByFontField = true;
    const TextReportResult bold = buildTextReport({QStringLiteral("{[KODU  ][$TUTAR]}")}, ctx, {}, 0, band, p);
    EXPECT_EQ(bold.lines[1], QStringLiteral("\x1BG 100        10,00 \x1BH"));
    EXPECT_EQ(bold.lines[2], QStringLiteral(" 100.01      4,00 "));

    // "é" splits a row into two lines, and the closing line stops before it.
    const TextReportResult split = buildTextReport({QStringLiteral("{[KODU  ]é[$TUTAR]}")}, context(), {}, 0, band, p);
    // "é" takes no column of its own. Each part keeps its brace space, which gives two 9-character
    // lines per row.
    EXPECT_EQ(split.lines.mid(1, 4), (QStringList{QStringLiteral(" 100     "), QStringLiteral("   10,00 "),
                                                  QStringLiteral(" 100.01  "), QStringLiteral("    4,00 ")}));
    EXPECT_EQ(split.lines[5], QStringLiteral(" ======="));

    // The trial balance totals main accounts (three-character codes) only.
    const TextReportResult mizan =
        buildTextReport({QStringLiteral("{[KODU  ][$TUTAR]}")}, context(QStringLiteral("fmizan.lst")), {}, 0, band, p);
    // Only KODU "100" has three characters, so the total is 10,00. Without the fmizan name both
    // rows add up to 10 + 4 = 14,00.
    EXPECT_EQ(mizan.lines.last(), QStringLiteral("            10,00 "));
    const TextReportResult plain = buildTextReport({QStringLiteral("{[KODU  ][$TUTAR]}")}, context(), {}, 0, band, p);
    EXPECT_EQ(plain.lines.last(), QStringLiteral("            14,00 "));
}

// List (.LST) and user (.RPR) templates get the filterSummary line and a blank line inserted above
// their two heading lines; .SBL templates do not.
TEST(TextEngine, FilterSummaryGoesTwoLinesAboveTheBandOfListsAndUserReports)
{
    const ReportData band = data({QStringLiteral("AD")}, {FieldKind::Text}, {{QStringLiteral("x")}});
    const QStringList tpl = {QStringLiteral("Baslik"), QStringLiteral("Ad"), QStringLiteral("--"),
                             QStringLiteral("{[AD      ]}")};
    for (const char* name : {"A.LST", "A.RPR", "A.SBL"}) {
        SCOPED_TRACE(name);
        ScriptedPrompter p;
        TextReportContext ctx = context(QString::fromLatin1(name));
        ctx.filterSummary = QStringLiteral("Koşullar : FIRMA = 1 VE BOLUM = 2");
        // The band line "{[AD      ]}" is 12 long, so the summary is cut to 11 characters: "
        // Koşullar :" with its leading space.
        const TextReportResult r = buildTextReport(tpl, ctx, {}, 0, band, p);
        if (QByteArray(name) == "A.SBL") {
            EXPECT_EQ(r.lines[1], QStringLiteral("Ad"));
            continue;
        }
        // Cut to the band line's length less one.
        EXPECT_EQ(r.lines.mid(0, 5), (QStringList{QStringLiteral("Baslik"), QStringLiteral(" Koşullar :"), QString(),
                                                  QStringLiteral("Ad"), QStringLiteral("--")}));
        EXPECT_EQ(r.heading1, QStringLiteral("Ad"));
        EXPECT_EQ(r.heading2, QStringLiteral("--"));
    }
}

// One question is asked, at the first unknown name. The second unknown name BASKA and the second
// row raise none.
TEST(TextEngine, UnknownBandFieldIsAskedOnceAndNoStopsTheReport)
{
    const ReportData band = data({QStringLiteral("AD")}, {FieldKind::Text}, {{QStringLiteral("x")}, {QStringLiteral("y")}});
    const QStringList tpl = {QStringLiteral("Baslik"), QStringLiteral("{[YOK ][BASKA][AD ]}")};
    const QString question = QStringLiteral("YOK isimli alan hatali ; Devam Edilsin mi ?");

    ScriptedPrompter no;
    no.answers = {Answer::No};
    const TextReportResult stopped = buildTextReport(tpl, context(), {}, 0, band, no);
    EXPECT_TRUE(stopped.aborted);
    // An answer of No aborts the report and leaves no lines at all, not even the "Baslik" line
    // above the band.
    EXPECT_TRUE(stopped.lines.isEmpty());
    EXPECT_EQ(no.questions, QStringList{question});

    ScriptedPrompter yes;
    yes.answers = {Answer::Yes};
    const TextReportResult went = buildTextReport(tpl, context(), {}, 0, band, yes);
    EXPECT_FALSE(went.aborted);
    EXPECT_EQ(yes.questions, QStringList{question});
    // After Yes, unknown fields print blank. The line is a space, 6 and 7 blank columns for YOK
    // and BASKA, then "x    " and a closing space.
    EXPECT_EQ(went.lines[2], QStringLiteral("              x     "));

    // Names beginning with "3" print blank without a question.
    ScriptedPrompter none;
    buildTextReport({QStringLiteral("{[3X  ][AD ]}")}, context(), {}, 0, band, none);
    EXPECT_TRUE(none.questions.isEmpty());
}

// 201 band tokens abort the whole report with one error and no lines.
TEST(TextEngine, MoreThanTwoHundredBandColumnsPrintNothing)
{
    ScriptedPrompter p;
    QString line = QStringLiteral("{");
    for (int i = 0; i < 201; ++i)
        line += QStringLiteral("[AD]");
    const TextReportResult r = buildTextReport({QStringLiteral("x"), line + u'}'}, context(), {}, 0,
                                               data({QStringLiteral("AD")}, {FieldKind::Text}, {{QStringLiteral("a")}}), p);
    EXPECT_TRUE(r.aborted);
    EXPECT_TRUE(r.lines.isEmpty());
    EXPECT_EQ(p.errors.size(), 1);
}

// A line of ">" marks the next line as SQL. That text goes to embeddedQuery as written, its result
// replaces the given band, and neither of the two lines is printed.
TEST(TextEngine, EmbeddedQueryReplacesTheBandAndAFailurePrintsItEmpty)
{
    const ReportData given = data({QStringLiteral("AD")}, {FieldKind::Text}, {{QStringLiteral("ESKI")}});
    const QStringList tpl = {QStringLiteral(">>>>>>>>>>>>>>>"), QStringLiteral("SELECT AD FROM X WHERE T <= BUGUN"),
                             QStringLiteral("{[AD    ]}")};
    TextReportContext ctx = context();
    QStringList ran;
    ctx.embeddedQuery = [&](const QString& sql) {
        ran << sql;
        return data({QStringLiteral("AD")}, {FieldKind::Text}, {{QStringLiteral("YENI")}});
    };
    ScriptedPrompter p;
    const TextReportResult r = buildTextReport(tpl, ctx, {}, 0, given, p);
    EXPECT_EQ(ran, QStringList{QStringLiteral("SELECT AD FROM X WHERE T <= BUGUN")});
    EXPECT_EQ(r.lines.mid(0, 2), (QStringList{QString(), QStringLiteral(" YENI     ")}));
    // r.band holds the data the band actually used.
    EXPECT_EQ(r.band.value(0, 0), QVariant(QStringLiteral("YENI")));

    ctx.embeddedQuery = [](const QString&) -> ReportData { throw UserError(QStringLiteral("no such table: X")); };
    // A query that throws reports "Query Calismadi : " with its message, and the band prints empty
    // instead of showing the given rows.
    const TextReportResult failed = buildTextReport(tpl, ctx, {}, 0, given, p);
    EXPECT_EQ(p.errors, QStringList{QStringLiteral("Query Calismadi : no such table: X")});
    EXPECT_FALSE(failed.lines.join(QString()).contains(QLatin1String("ESKI")));
    EXPECT_EQ(failed.lines.size(), 3);  // blank, closing line, totals line

}

// The embedded query as the program runs it, on both engines.
class TextEngineDbTest : public morvena::test::DbTest {};

// The bound condition FIRMAID > 1 leaves only company 2. It prints as a 10-wide right-aligned id
// followed by "YAN" padded to 9.
TEST_P(TextEngineDbTest, EmbeddedQueryReadsTheDatabase)
{
    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'ANA'), (2, 'YAN')"));
    TextReportContext ctx = context();
    // As a report runs it: the query form's condition goes in bound, after every WHERE.
    FilterCondition condition;
    condition.text = QStringLiteral("FIRMAID > ?");
    condition.params = {1};
    // The query callback comes from textReportContext, the same path a report run takes.
    ctx.embeddedQuery = textReportContext(*sdm, QStringLiteral("X.RPR"), QString(), condition, ctx.today, ctx.now).embeddedQuery;
    const TextReportResult r = buildTextReport(
        {QStringLiteral(">>>>>>>>>>>>>>>"), QStringLiteral("SELECT FIRMAID, KISAADI FROM PFIRMA WHERE KISAADI <> '' ORDER BY FIRMAID"),
         QStringLiteral("{[>FIRMAID][KISAADI]}")},
        ctx, {}, 0, {}, prompter);
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(QLatin1Char('|')).toStdString();
    ASSERT_GE(r.lines.size(), 2);
    EXPECT_EQ(r.lines[1], QStringLiteral("          2YAN       "));
    EXPECT_EQ(r.band.rowCount(), 1);

    // Querying the database directly, the unknown column YOK fails and gives exactly one "Query
    // Calismadi : " error.
    ctx.embeddedQuery = [&](const QString& line) { return queryReportData(db(), line); };
    buildTextReport({QStringLiteral(">>>>>>>>>>>>>>>"), QStringLiteral("SELECT YOK FROM PFIRMA"), QStringLiteral("{[A]}")},
                    ctx, {}, 0, {}, prompter);
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_TRUE(prompter.errors[0].startsWith(QLatin1String("Query Calismadi : ")));
}

MORVENA_ON_BOTH_ENGINES(TextEngineDbTest);

namespace {

// Records which channel got the report.
struct RecordingChannels : TextChannels {
    // One entry per channel call, tagged with the caption, name, title, option or feature it got,
    // so each case compares a comma-joined string.
    QStringList calls;
    // The text last passed to screen, textFile or raw.
    QStringList lines;
    // What featurePassword answers; with false, a design request ends after the password call.
    bool passwordOk = true;
    void screen(const QStringList& l, const QString& caption) override { calls << u"screen:" + caption, lines = l; }
    void screenTwo(const QString& name, const QStringList&, const ReportData&) override { calls << u"screenTwo:" + name; }
    void spreadsheet(const ReportData&, const QString& title) override { calls << u"spreadsheet:" + title; }
    void textFile(const QStringList& l) override { calls << QStringLiteral("textFile"), lines = l; }
    void xml(const ReportData&) override { calls << QStringLiteral("xml"); }
    void listLayout(const QString& name, const ReportData&) override { calls << u"listLayout:" + name; }
    void raw(const QStringList& l, const QString& h1, const QString&, const QString& option) override
    {
        calls << u"raw:" + option, lines = l;
    }
    void design(const QString& path) override { calls << u"design:" + QFileInfo(path).fileName(); }
    bool featurePassword(const QString& feature) override
    {
        calls << u"password:" + feature;
        return passwordOk;
    }
};

}  // namespace

// Three templates are written under Tsr in a temporary install dir. Each case checks which channel
// calls a template extension and an OutputType produce.
TEST(TextDispatch, OutputTypeChoosesTheChannel)
{
    QTemporaryDir dir;
    const InstallDir home(dir.path());
    QDir().mkpath(home.root() + QStringLiteral("/Tsr"));
    for (const char* name : {"FPSICIL.Rpf", "FPSICIL.Lst", "RAPOR.RPR"}) {
        QFile f(home.root() + QStringLiteral("/Tsr/") + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The templates on disk use CRLF line ends.
        f.write("Liste\r\n{[AD  ]}\r\n");
    }
    const ReportData band = data({QStringLiteral("AD")}, {FieldKind::Text}, {{QStringLiteral("x")}});
    const struct {
        const char* name;
        OutputType type;
        bool password;
        const char* calls;
    } cases[] = {
        {"FPSICIL.Rpf", OutputType::TextFile, true, "screen:FPSICIL.Rpf"},  // records show unless printed
        {"FPSICIL.Rpf", OutputType::Printer, true, "raw:EPSON"},
        {"FPSICIL.Lst", OutputType::TextFile, true, "textFile"},
        {"FPSICIL.Lst", OutputType::Design, true, "password:Liste Çıktı Tasarımı,design:FPSICIL.Lst"},
        {"FPSICIL.Lst", OutputType::Design, false, "password:Liste Çıktı Tasarımı"},
        {"fpsicil.lst", OutputType::ScreenTwo, true, "screenTwo:fpsicil.lst"},
        {"FPSICIL.Lst", OutputType::Xml, true, "listLayout:FPSICIL.Lst"},
        {"RAPOR.RPR", OutputType::Spreadsheet, true, "spreadsheet:Başlık"},
        {"RAPOR.RPR", OutputType::ScreenTwo, true, "screenTwo:RAPOR.RPR"},
        {"RAPOR.RPR", OutputType::Xml, true, "xml"},
        {"RAPOR.RPR", OutputType::Screen, true, "screen:RAPOR.RPR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::to_string(int(c.type)));
        ScriptedPrompter p;
        RecordingChannels ch;
        // With passwordOk false, the Design case records only the password call.
        ch.passwordOk = c.password;
        TextReportRun run;
        run.templateName = QString::fromLatin1(c.name);
        run.type = c.type;
        run.option = QStringLiteral("EPSON");
        run.context = context();
        run.context.title = QStringLiteral("Başlık");
        runTextReport(run, home, {}, 0, band, ch, p);
        EXPECT_EQ(ch.calls.join(QLatin1Char(',')), QString::fromUtf8(c.calls));
        EXPECT_TRUE(p.errors.isEmpty());
    }

    // The template is found whatever the case of its name on disk.
    ScriptedPrompter p;
    RecordingChannels ch;
    TextReportRun run;
    run.templateName = QStringLiteral("fpsicil.LST");
    run.context = context();
    ASSERT_TRUE(runTextReport(run, home, {}, 0, band, ch, p));
    // The default type's channel gets "Liste", the blank line before the band and the row " x
    // ". That row is the 6-wide "[AD  ]" plus its two brace spaces.
    EXPECT_EQ(ch.lines.mid(0, 3), (QStringList{QStringLiteral("Liste"), QString(), QStringLiteral(" x      ")}));

    // A missing template returns false and reports the Tsr folder path, in native separators,
    // followed by the name.
    run.templateName = QStringLiteral("YOK.LST");
    EXPECT_FALSE(runTextReport(run, home, {}, 0, band, ch, p));
    EXPECT_EQ(p.errors, QStringList{QDir::toNativeSeparators(home.root() + QStringLiteral("/Tsr/"))
                                    + QStringLiteral("YOK.LST Form Dosyasi Bulunamadi")});
}
