// Column kinds the engines print by: the same on both database engines.
#include "core/database.h"
#include "reports/reportdata.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

// A database fixture; MORVENA_ON_BOTH_ENGINES at the end runs each TEST_P here once per engine.
class ReportDataTest : public DbTest {};

TEST_P(ReportDataTest, KindsFromTheLayoutElseFromValues)
{
    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'ANA')"));
    // ISEGIRIS is bound as a QDate; the query below reads it back as a DateTime at midnight.
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, FIRMA, AKTIF, ISEGIRIS) VALUES (1, '7', 1, 1, ?)"),
              {QDate(2024, 3, 1)});
    // Columns 0 to 5 are text, integer, date, a computed product, a literal and a NULL. YARIM is
    // SICILID * 1.5 = 1.5, so its kind is Float.
    const reports::ReportData d = reports::queryReportData(
        db(), QStringLiteral("SELECT SICILNO, SICILID, ISEGIRIS, SICILID * 1.5 AS YARIM, 'x' AS XYZMETIN, NULL AS BOS FROM PSICIL"));
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(d.kind(0), FieldKind::Text);
    EXPECT_TRUE(isIntegerKind(d.kind(1)));
    EXPECT_EQ(d.kind(2), FieldKind::DateTime);
    EXPECT_EQ(d.value(0, 2).toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(d.kind(3), FieldKind::Float);
    EXPECT_EQ(d.kind(4), FieldKind::Text);
    EXPECT_EQ(d.kind(5), FieldKind::Text);  // nothing to learn from: printed as text
    // The lookup ignores case: "yarim" finds YARIM at index 3.
    EXPECT_EQ(d.indexOf(QStringLiteral("yarim")), 3);
}

MORVENA_ON_BOTH_ENGINES(ReportDataTest);
