// The report design form's own rules: the statement guard, the template
// generated from the grid, the structure listing and the query builder's
// text; statements run on both engines are logged whole.
#include "core/database.h"
#include "core/sqlerror.h"
#include "reports/reportdata.h"
#include "reports/reportdesign.h"
#include "support/testdb.h"

using namespace morvena;
using namespace morvena::reports;
using morvena::test::DbTest;

TEST(ReportDesign, GuardTemplateListingAndBuilder)
{
    // Each case pairs a statement with whether designStatementRefused rejects it. USERD shows that
    // USER is caught inside a longer word, while the SELECTs on FOLYOISL and PSICIL pass.
    const struct {
        const char* sql;
        bool refused;
    } guard[] = {
        {"SELECT * FROM USERD", true},  // the word guard: any "USER"
        {"select * from config", true},
        {"DELETE FROM FOLYOISL", true},
        {"SELECT * FROM FOLYOISL", false},
        {"SELECT * FROM PSICIL", false},
    };
    for (const auto& g : guard)
        EXPECT_EQ(designStatementRefused(QString::fromLatin1(g.sql)), g.refused) << g.sql;

    // Each entry gives a name, a kind, a width and a flag. GIZLI (flag false) and DAR (width 7)
    // get no column in entries 9 to 11, and the other four keep their order.
    const QStringList lines = generatedTemplate({{QStringLiteral("KODU"), FieldKind::Int, 64, true},
                                                 {QStringLiteral("GIZLI"), FieldKind::Text, 200, false},
                                                 {QStringLiteral("DAR"), FieldKind::Text, 7, true},
                                                 {QStringLiteral("ADI"), FieldKind::Text, 200, true},
                                                 {QStringLiteral("TUTAR"), FieldKind::Float, 80, true},
                                                 {QStringLiteral("TARIH"), FieldKind::DateTime, 80, true}});
    // The twelve entries include a fixed heading, the date placeholder, the title placeholder, the
    // column headings, a dash row and the row template.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[1], QStringLiteral("Morvena"));
    EXPECT_EQ(lines[2], QString(78, u' ') + QStringLiteral("Tarih       : [BUGUN   ]"));
    EXPECT_EQ(lines[6], QString(25, u' ') + QStringLiteral("............      LİSTESİ  "));
    EXPECT_EQ(lines[9], QStringLiteral("  KODU      ADI                  TUTAR      TARIH     "));
    EXPECT_EQ(lines[10], QStringLiteral("  --------- -------------------- ---------- ----------"));
    // The marks are > and :N on KODU, $ and :N on TUTAR, and :D on TARIH. Each bracket is as wide
    // as its dash run in entry 10: 9, 20, 10 and 10.
    EXPECT_EQ(lines[11], QStringLiteral("{ [>KODU:N] [ADI               ] [$TUTAR:N] [TARIH:D ]}"));

    // The third argument holds one size per field: 15 gives String(15) for the text field, and 0
    // leaves the integer as plain Integer.
    const QStringList listing =
        structureListing(QStringLiteral("PSICIL"), {{QStringLiteral("SICILNO"), FieldKind::Text}, {QStringLiteral("FIRMA"), FieldKind::Int}}, {15, 0});
    EXPECT_EQ(listing, (QStringList{QStringLiteral("PSICIL"), QString(), QString(), QStringLiteral("Field Name          Field Type "),
                                    QStringLiteral("---------------     ------------"), QStringLiteral("SICILNO         :  String(15)"),
                                    QStringLiteral("FIRMA           :  Integer")}));

    // The builder's query gets LIMIT 100 appended. oneLine turns both CRLF and LF breaks into
    // single spaces.
    EXPECT_EQ(wizardStatement(QStringLiteral("SELECT A.KODU FROM X A")), QStringLiteral("SELECT A.KODU FROM X A LIMIT 100"));
    EXPECT_EQ(oneLine(QStringLiteral("SELECT A\r\nFROM X\nWHERE 1=1")), QStringLiteral("SELECT A FROM X WHERE 1=1"));
}

class ReportDesignDbTest : public DbTest {};

TEST_P(ReportDesignDbTest, StatementsAreLoggedWholeAndRefusalsRunNothing)
{
    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'ANA'), (2, 'YAN')"));
    // 120 trailing spaces lengthen the statement; the log read below must return it unchanged,
    // spaces included.
    const QString select = QStringLiteral("SELECT FIRMAID, KISAADI FROM PFIRMA WHERE FIRMAID > 0 ORDER BY FIRMAID") + QString(120, u' ');
    ReportData rows;
    // The SELECT fills rows and reports itself as a query with its row count of 2.
    const DesignRun run = runDesignStatement(*sdm, select, &rows);
    EXPECT_TRUE(run.query);
    EXPECT_EQ(run.rowCount, 2);
    EXPECT_EQ(rows.value(1, 1).toString(), QStringLiteral("YAN"));

    // A command runs with no result target, and its change can be read back right after.
    runDesignStatement(*sdm, QStringLiteral("UPDATE PFIRMA SET KISAADI = 'X' WHERE FIRMAID = 2"), nullptr);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT KISAADI FROM PFIRMA WHERE FIRMAID = 2")).toString(), QStringLiteral("X"));

    const ResultSet log = db().query(QStringLiteral("SELECT ISLEM, ICERIK1 FROM [LOG] WHERE [TABLE] = 'SQL' ORDER BY LOGID"));
    // Ordered by LOGID, row 0 belongs to the SELECT, which ran first.
    ASSERT_EQ(log.rowCount(), 2);  // commands are logged too
    EXPECT_EQ(log.value(0, 0).toString(), QStringLiteral("UPDDEL"));
    EXPECT_EQ(log.value(0, 1).toString(), select);  // the whole statement

    // A refused statement throws UserError; the count stays at 2, so nothing was run or logged.
    EXPECT_THROW(runDesignStatement(*sdm, QStringLiteral("UPDATE CONFIG SET VALUESTR = ''"), nullptr), UserError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM [LOG] WHERE [TABLE] = 'SQL'")).toInt(), 2);
}

MORVENA_ON_BOTH_ENGINES(ReportDesignDbTest);
