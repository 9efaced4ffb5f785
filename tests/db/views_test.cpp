// Every view opens on both engines and returns the joined rows of a small company.
#include "db/payslip.h"
#include "db/views.h"
#include "fixture.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

// Each test starts from the company fixture inserted into a new test database.
class ViewsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        morvena::test::insertCompanyFixture(db());
    }
    ResultSet q(const QString& sql) { return db().query(sql); }
};

TEST_P(ViewsTest, EveryViewOpens)
{
    // The view name is streamed into the failure message, so a failing view identifies itself.
    for (const db::ViewDef& v : db::viewDefinitions())
        EXPECT_NO_THROW(db().query(QStringLiteral("SELECT * FROM ") + v.name)) << v.name.toStdString();
}

TEST_P(ViewsTest, PayrollViewsJoinCardDepartmentCompanyAndTitle)
{
    // Payroll 10 is Ali Yılmaz's, in the Mutfak department, with the title Aşçı.
    ResultSet r = q(QStringLiteral("SELECT BORDROID, ADISOYADI, DEPADI, FIRMAID, UNVAN, UNVANADI, SSKSICILNO, GVTOPLAMINDSIZ "
                                   "FROM QBORDRO WHERE BORDROID = 10"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("ADISOYADI")).toString(), QStringLiteral("Ali Yılmaz"));
    EXPECT_EQ(r.value(0, QStringLiteral("DEPADI")).toString(), QStringLiteral("Mutfak"));
    EXPECT_EQ(r.value(0, QStringLiteral("UNVAN")).toString(), QStringLiteral("Acme Turizm A.Ş."));
    EXPECT_EQ(r.value(0, QStringLiteral("UNVANADI")).toString(), QStringLiteral("Aşçı"));
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("GVTOPLAMINDSIZ")).toDouble(), 0.0);  // null shows as 0
    // Both exemptions read 0 before the update and the stored values after it, so the view
    // reflects PBORDRO as it is now.
    r = q(QStringLiteral("SELECT GVISTISNA, DVISTISNA FROM QBORDRO WHERE BORDROID = 10"));
    EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), 0.0);
    db().exec(QStringLiteral("UPDATE PBORDRO SET GVISTISNA = 1504.86, DVISTISNA = 151.96 WHERE BORDROID = 10"));
    r = q(QStringLiteral("SELECT GVISTISNA, DVISTISNA FROM QBORDRO WHERE BORDROID = 10"));
    EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), 1504.86);
    EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 151.96);
    // The department without staff still appears, without a payroll.
    r = q(QStringLiteral("SELECT COUNT(*) FROM QBORDRO WHERE BORDROID IS NULL AND DEPKODU = 'D3'"));
    EXPECT_EQ(r.value(0, 0).toInt(), 1);

    // The second card has a null UNVANI, so the title join keeps cards that have no title.
    r = q(QStringLiteral("SELECT ADSOYAD, SUBEKODU, FIRMAKISAAD, UNVANI, MUHKODUISCI, SICILNO FROM QPSICIL ORDER BY SICILID"));
    ASSERT_EQ(r.rowCount(), 3);
    EXPECT_EQ(r.value(0, QStringLiteral("SUBEKODU")).toString(), QStringLiteral("MRK"));
    EXPECT_EQ(r.value(1, QStringLiteral("ADSOYAD")).toString(), QStringLiteral("Ayşe Kaya"));
    EXPECT_TRUE(r.value(1, QStringLiteral("UNVANI")).isNull());
    EXPECT_EQ(r.value(2, QStringLiteral("MUHKODUISCI")).toString(), QStringLiteral("335.01"));
}

TEST_P(ViewsTest, ReportViewTakesTheLatestPeriodAsAPair)
{
    // DONEM holds (12, 2023) and (1, 2024): the latest period is January 2024.
    ResultSet r = q(QStringLiteral("SELECT SicilID, BordroAyi, BordroYili, DepAdi, FirmaKisaAdi FROM VW_RAPOR ORDER BY SicilID"));
    // With the latest period being January 2024, two cards appear, and the first one's month and
    // year are 1 and 2024.
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.value(0, QStringLiteral("BORDROAYI")).toInt(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("BORDROYILI")).toInt(), 2024);
    EXPECT_EQ(r.value(1, QStringLiteral("DEPADI")).toString(), QStringLiteral("Ön Büro"));
}

TEST_P(ViewsTest, WithholdingSummaryClassesMinimumWagePayrolls)
{
    // This adds a September payroll for company 1 with a gross of 20002.5 and no income tax.
    db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, PFIRMAID, AYLIKBRUT, GVTOPLAM) "
                             "VALUES (13, 3, 2024, 9, 1, 20002.5, 0)"));
    ResultSet r = q(QStringLiteral("SELECT YIL, AY, AYADI, SNO, TUR, CALISAN, GV FROM QMUHTASAR WHERE FIRMAID = 1 "
                                   "ORDER BY AY, SNO"));
    // Ordering by month then SNO puts January's 011 and 012 rows first and the September row last,
    // at index 3.
    ASSERT_EQ(r.rowCount(), 4);
    EXPECT_EQ(r.value(0, QStringLiteral("AYADI")).toString(), QStringLiteral("Ocak"));
    EXPECT_EQ(r.value(0, QStringLiteral("SNO")).toString(), QStringLiteral("011"));
    EXPECT_EQ(r.value(0, QStringLiteral("TUR")).toString(), QStringLiteral("ASGARİ"));
    // One employee is counted in January's minimum-wage class.
    EXPECT_EQ(r.value(0, QStringLiteral("CALISAN")).toInt(), 1);
    EXPECT_EQ(r.value(1, QStringLiteral("SNO")).toString(), QStringLiteral("012"));
    EXPECT_EQ(r.value(1, QStringLiteral("TUR")).toString(), QStringLiteral("DİĞER"));
    EXPECT_DOUBLE_EQ(r.value(1, QStringLiteral("GV")).toDouble(), 4000);
    // September has no parameter record: the minimum wage is unknown, so "012".
    EXPECT_EQ(r.value(3, QStringLiteral("AY")).toInt(), 9);
    EXPECT_EQ(r.value(3, QStringLiteral("SNO")).toString(), QStringLiteral("012"));
    // The lookup function also runs as a plain scalar query on both engines and gives 20002.5 for
    // these arguments.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT FN_ASGARIUCRETBUL(2024, 3, 1)")).toDouble(), 20002.5);
}

TEST_P(ViewsTest, PunchesArePairedPerDay)
{
    ResultSet r = q(QStringLiteral("SELECT PDKSNO, GSAAT, CSAAT, MESAI, MDAKIKA, ADI FROM QGIRISCIKIS"));
    // Ali: two exits after one entry (the exit at the entry minute is not one); Can: no exit.
    ASSERT_EQ(r.rowCount(), 3);
    // This counts Ali's paired rows by their minute totals; Can (P3) is checked only for having no
    // exit time.
    std::map<int, int> minutes;
    for (int i = 0; i < r.rowCount(); ++i) {
        if (r.value(i, QStringLiteral("PDKSNO")).toString() == u"P3") {
            EXPECT_TRUE(r.value(i, QStringLiteral("CSAAT")).isNull());
            continue;
        }
        minutes[r.value(i, QStringLiteral("MDAKIKA")).toInt()]++;
        // 525 minutes is 8.75 hours (525 / 60), which is what MESAI must show.
        if (r.value(i, QStringLiteral("MDAKIKA")).toInt() == 525) {
            EXPECT_DOUBLE_EQ(r.value(i, QStringLiteral("MESAI")).toDouble(), 8.75);
        }
    }
    EXPECT_EQ(minutes, (std::map<int, int>{{210, 1}, {525, 1}}));
}

TEST_P(ViewsTest, TimesheetAndPlannedHours)
{
    // Payroll 10 has two timesheet rows ordered by MESAIID, and the second is annual leave.
    ResultSet r = q(QStringLiteral("SELECT MADI, GUN, ADI FROM VW_PUANTAJ WHERE BORDROID = 10 ORDER BY MESAIID"));
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.value(1, QStringLiteral("MADI")).toString(), QStringLiteral("YILLIK İZİN"));
    // 08:30-17:00 counts 9 hour boundaries twice; the night shift counts -16.
    r = q(QStringLiteral("SELECT SICILID, SAAT FROM VW_PCALISMA_SAAT"));
    ASSERT_EQ(r.rowCount(), 1);
    // Nine boundaries counted twice give 18, and the night shift's -16 brings the total to 2.
    EXPECT_EQ(r.value(0, QStringLiteral("SAAT")).toInt(), 2);
    // The Hijyen training appears on two rows.
    r = q(QStringLiteral("SELECT COUNT(*) FROM QPEGITIMD WHERE KONU = 'Hijyen'"));
    EXPECT_EQ(r.value(0, 0).toInt(), 2);
}

TEST_P(ViewsTest, SalaryAndBankViews)
{
    ResultSet r = q(QStringLiteral("SELECT IKRAMIYE, SSOYALYRD, SENDIKA, KISIADET, NETODENENAKBANK, NETODENENBK, UNVAN "
                                   "FROM QMAAS WHERE BORDROID = 10"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("IKRAMIYE")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("SENDIKA")).toDouble(), 150);
    // Payroll 10's net is paid entirely through the bank account field (17002.12), and the other
    // bank field is 0.
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("NETODENENAKBANK")).toDouble(), 17002.12);
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("NETODENENBK")).toDouble(), 0);
    r = q(QStringLiteral("SELECT SSOYALYRD, NETODENENBK FROM QMAAS WHERE BORDROID = 12"));
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("SSOYALYRD")).toDouble(), 400);  // "Sosyal Yardım" in any case
    // Payroll 12 puts its net, 24000, into the other bank field instead.
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("NETODENENBK")).toDouble(), 24000);
    // The bank list is filtered by month and year, giving one row per card sorted by SICILID.
    r = q(QStringLiteral("SELECT PADI, PSOYADI, TCKIMLIKNO, NETODENEN FROM QBANKA_GARANTI_MAAS_BORDRO WHERE AY = 1 AND YIL = 2024 "
                         "ORDER BY SICILID"));
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.value(1, QStringLiteral("PADI")).toString(), QStringLiteral("Ayşe"));
}

TEST_P(ViewsTest, PayslipRowsFilterByPatterns)
{
    db().exec(QStringLiteral("UPDATE PBORDRO SET MKAZANC = 3000 WHERE BORDROID = 10"));
    // "%" in all three patterns matches every payroll of January 2024, which is two here.
    ResultSet r = db::QHesapPusula(db(), 1, 2024, QStringLiteral("%"), QStringLiteral("%"), QStringLiteral("%"));
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.value(0, QStringLiteral("ADISOYADI")).toString(), QStringLiteral("Ali Yılmaz"));
    // The month heading keeps its trailing space.
    EXPECT_EQ(r.value(0, QStringLiteral("AYADI")).toString(), QStringLiteral("Ocak 2024 MAAŞ BORDROSU "));
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("NGUN")).toDouble(), 28);
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("YILIZINGUN")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("YILIZINTUTAR")).toDouble(), 200);  // 3000 / 30 days x 2
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("IKRAMIYE")).toDouble(), 1000);
    // UT comes back as an empty string, not a null or a number.
    EXPECT_EQ(r.value(0, QStringLiteral("UT")).toString(), QString());
    // The first pattern alone narrows the result to Ayşe's payroll.
    r = db::QHesapPusula(db(), 1, 2024, QStringLiteral("D2"), QStringLiteral("%"), QStringLiteral("%"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("ADI")).toString(), QStringLiteral("Ayşe"));
    EXPECT_EQ(db::QHesapPusula(db(), 1, 2024, QStringLiteral("%"), QStringLiteral("1"), QStringLiteral("%")).rowCount(), 1);
    // A pattern containing quotes matches no rows instead of widening the filter, so it is matched
    // as a value, not as statement text.
    EXPECT_EQ(db::QHesapPusula(db(), 1, 2024, QStringLiteral("%' OR '1'='1"), QStringLiteral("%"), QStringLiteral("%")).rowCount(), 0);
}

MORVENA_ON_BOTH_ENGINES(ViewsTest);
