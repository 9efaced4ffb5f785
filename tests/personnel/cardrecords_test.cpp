// What the personnel card writes besides itself: the history copy, the
// working days with their window and prints, the release rows and form.
#include "personnel/cardhistory.h"
#include "personnel/cardprints.h"
#include "personnel/release.h"
#include "personnel/workingdays.h"
#include "carddbtest.h"

using namespace morvena;
using morvena::test::CardDbTest;
using morvena::test::userErrorOf;

// The helpers add payroll and working-day rows for the fixture's card 10.
class CardRecordsTest : public CardDbTest {
protected:
    // Only insured days and insurance base are set; the rebuild and release tests read these.
    void payroll(int id, int year, int month, double days, double base)
    {
        db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, SSKESASGUN, SSKMATRAH) VALUES (?, 10, ?, ?, ?, ?)"),
                  {id, year, month, days, base});
    }
    void workingDay(int year, int month, int days, double earnings = 0)
    {
        db().exec(QStringLiteral("INSERT INTO VIZITEGUN (SICILID, YIL, AY, GUN, KAZANC) VALUES (10, ?, ?, ?, ?)"),
                  {year, month, days, earnings});
    }
    int history() { return count(QStringLiteral("SELECT COUNT(*) FROM PSICESKI WHERE SICILID = 10")); }
};

// The first copy writes a history row carrying address, code, date and the fixture's wage of
// 30000.
TEST_P(CardRecordsTest, HistoryCopyWritesOnlyWhatChanged)
{
    db().exec(QStringLiteral("UPDATE PSICIL SET TEL1 = '', ADRES1 = 'Kale Sk.', EBCG = '3006', ITBITTARIH = ? WHERE SICILID = 10"),
              {QDate(2025, 5, 1)});
    EXPECT_EQ(copyCardHistory(*sdm, 10), HistoryCopy::Written);
    const ResultSet row = db().query(QStringLiteral("SELECT ADRES1, EBCG, ITBITTARIH, UCRET, ISEGIRIS FROM PSICESKI"));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, 0).toString(), QStringLiteral("Kale Sk."));
    EXPECT_EQ(row.value(0, 1).toString(), QStringLiteral("3006"));
    EXPECT_EQ(row.value(0, 2).toDate(), QDate(2025, 5, 1));
    EXPECT_DOUBLE_EQ(row.value(0, 3).toDouble(), 30000);

    // Nothing changed since the last copy, so nothing is written.
    EXPECT_EQ(copyCardHistory(*sdm, 10), HistoryCopy::Unchanged);
    // Empty and NULL are the same value; a column outside the test rides along.
    db().exec(QStringLiteral("UPDATE PSICIL SET TEL1 = NULL, TEL2 = '', EBCG = '0107' WHERE SICILID = 10"));
    EXPECT_EQ(copyCardHistory(*sdm, 10), HistoryCopy::Unchanged);
    EXPECT_EQ(history(), 1);

    // A wage change and then an exit date each count as a change. A third copy with no change
    // writes nothing, which leaves 3 rows.
    db().exec(QStringLiteral("UPDATE PSICIL SET UCRET = 32000 WHERE SICILID = 10"));
    EXPECT_EQ(copyCardHistory(*sdm, 10), HistoryCopy::Written);
    db().exec(QStringLiteral("UPDATE PSICIL SET ISTENAYRILIS = ? WHERE SICILID = 10"), {QDate(2024, 6, 30)});
    EXPECT_EQ(copyCardHistory(*sdm, 10), HistoryCopy::Written);
    EXPECT_EQ(copyCardHistory(*sdm, 10), HistoryCopy::Unchanged);
    EXPECT_EQ(history(), 3);

    // Without the IKPY right the copy throws and writes nothing, even though ADI changed.
    withoutRight("IKPY");
    db().exec(QStringLiteral("UPDATE PSICIL SET ADI = 'Veli' WHERE SICILID = 10"));
    EXPECT_EQ(userErrorOf([&] { copyCardHistory(*sdm, 10); }), QStringLiteral("Yetkiniz Yok..."));
    EXPECT_EQ(history(), 3);
}

TEST_P(CardRecordsTest, RebuildReadsPayrollMonthsAndKeepsHandRows)
{
    // The December 2023 row has no payroll month, so the rebuild must keep it. The January row is
    // replaced from payroll 1.
    workingDay(2023, 12, 20);      // entered by hand
    workingDay(2024, 1, 99, 1.0);  // stale copy of a payroll month
    payroll(1, 2024, 1, 30, 25000);
    payroll(2, 2024, 2, 25, 21000);
    auto rows = [&] {
        return db().query(QStringLiteral("SELECT YIL, AY, GUN, KAZANC FROM VIZITEGUN WHERE SICILID = 10 ORDER BY YIL, AY"));
    };

    // A refused row undoes the whole rebuild, the deletion too.
    test::addFaultTrigger(db(), QStringLiteral("SUBAT"), QStringLiteral("VIZITEGUN"), QStringLiteral("INSERT"), QStringLiteral("NEW.AY = 2"));
    EXPECT_THROW(rebuildWorkingDays(db(), 10), UserError);
    ASSERT_EQ(rows().rowCount(), 2);
    EXPECT_EQ(rows().value(1, 2).toInt(), 99);

    // Each engine needs its own syntax to drop the trigger.
    db().exec(GetParam() == Engine::SQLite ? QStringLiteral("DROP TRIGGER SUBAT") : QStringLiteral("DROP TRIGGER SUBAT ON VIZITEGUN"));
    rebuildWorkingDays(db(), 10);
    // Running it twice still leaves 3 rows, so the rebuild does not duplicate. January takes
    // payroll 1's 30 days and its 25000 base as KAZANC.
    rebuildWorkingDays(db(), 10);
    const ResultSet r = rows();
    ASSERT_EQ(r.rowCount(), 3);
    EXPECT_EQ(r.value(0, 2).toInt(), 20);
    EXPECT_EQ(r.value(1, 2).toInt(), 30);
    EXPECT_DOUBLE_EQ(r.value(1, 3).toDouble(), 25000);
    EXPECT_EQ(r.value(2, 2).toInt(), 25);
}

// Months are taken newest first until the days reach 120. For example, 100, 10 and 5 make 115, and
// adding 40 makes 155, so 4 months. 130 alone is enough for 1. With 20, 0 and 20 the total never
// reaches 120, and the zero month is left out.
TEST_P(CardRecordsTest, WindowReachesOneHundredTwentyDaysWithoutDeleting)
{
    const struct {
        std::vector<int> newestFirst;
        size_t months;
    } cases[] = {
        {{30, 30, 30, 30, 30}, 4},
        {{100, 10, 5, 40, 30}, 4},
        {{130, 30}, 1},
        {{20, 0, 20}, 2},  // a month without days is not printed
        {{10, 20}, 2},
    };
    for (const auto& c : cases) {
        db().exec(QStringLiteral("DELETE FROM VIZITEGUN"));
        // Months count back from March 2024, so the first value is the newest month.
        QDate month(2024, 3, 1);
        for (int days : c.newestFirst) {
            workingDay(month.year(), month.month(), days);
            month = month.addMonths(-1);
        }
        const std::vector<WorkingDay> w = sickLeaveWindow(db(), 10);
        EXPECT_EQ(w.size(), c.months) << c.newestFirst.front();
        // The row count is unchanged, so building the window deletes nothing.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VIZITEGUN")), int(c.newestFirst.size()));
        if (!w.empty()) {
            EXPECT_EQ(std::make_pair(w.front().year, w.front().month), std::make_pair(2024, 3));
        }
    }
}

TEST_P(CardRecordsTest, PrintsCarryTheWindowAndTheThreeYearDays)
{
    for (int year : {2021, 2022, 2023})
        workingDay(year, 6, 100);
    workingDay(2024, 2, 30, 21000);
    workingDay(2024, 1, 30);

    const PrintRequest paper = sickLeavePrint(db(), 10, SickLeavePaper::Parents);
    EXPECT_EQ(paper.layout, QStringLiteral("ViziteY1.FRF"));
    ASSERT_TRUE(paper.dataset(QStringLiteral("Sicil")));
    EXPECT_EQ(paper.dataset(QStringLiteral("Sicil"))->rows.value(0, QStringLiteral("SICILNO")).toString(), QStringLiteral("A10"));
    const ResultSet& days = paper.dataset(QStringLiteral("CalismaGunleri"))->rows;
    // The window is February, January and June 2023: 30 + 30 + 100 = 160, which reaches 120. The
    // newest row comes first with 21000.
    ASSERT_EQ(days.rowCount(), 3);  // 30 + 30 + 100
    EXPECT_DOUBLE_EQ(days.value(0, QStringLiteral("KAZANC")).toDouble(), 21000);

    // From the year two before the active one.
    EXPECT_EQ(threeYearDays(db(), 10, 2024), 260);
    // With no exit date on the card, there is no certificate.
    EXPECT_FALSE(exitCertificatePrint(db(), 10, 2024, QStringLiteral("1000")).has_value());
    db().exec(QStringLiteral("UPDATE PSICIL SET ISTENAYRILIS = ? WHERE SICILID = 10"), {QDate(2024, 2, 29)});
    const std::optional<PrintRequest> iab = exitCertificatePrint(db(), 10, 2024, QStringLiteral("17002,12"));
    ASSERT_TRUE(iab.has_value());
    EXPECT_EQ(iab->layout, QStringLiteral("HRPIAB.FRF"));
    const ResultSet& rows = iab->dataset(QStringLiteral("CalismaGunleri"))->rows;
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.value(2, QStringLiteral("TGUN")).toInt(), 260);
    // The third row carries the three-year total and the net text exactly as passed.
    EXPECT_EQ(rows.value(2, QStringLiteral("NETUCRET")).toString(), QStringLiteral("17002,12"));

    // A BRUT card gives no net wage; once the type is NET, the card's 30000 is returned.
    EXPECT_FALSE(netWageOnCard(db(), 10).has_value());
    db().exec(QStringLiteral("UPDATE PSICIL SET UCRETTIPI = 'NET' WHERE SICILID = 10"));
    EXPECT_EQ(netWageOnCard(db(), 10).value_or(0), 30000);
}

TEST_P(CardRecordsTest, IdentityNotificationNamesItsIssuer)
{
    // The issuer's number holds a quote, and the lookup by B'7 still finds Ece.
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI) VALUES (11, 'B''7', 'Ece')"));
    const PrintRequest r = identityNotificationPrint(db(), 10, QStringLiteral("B'7"));
    EXPECT_EQ(r.dataset(QStringLiteral("Duzenleyen"))->rows.value(0, QStringLiteral("ADI")).toString(), QStringLiteral("Ece"));
    EXPECT_EQ(r.dataset(QStringLiteral("Firma"))->rows.value(0, QStringLiteral("KISAADI")).toString(), QStringLiteral("ACME"));
    // A blank number is refused before any lookup. An unknown one has its own message.
    EXPECT_EQ(userErrorOf([&] { identityNotificationPrint(db(), 10, QStringLiteral(" ")); }),
              QStringLiteral("Sicil Nosu Boş Bırakılamaz.Sicil Nosunu Kontrol Ediniz.."));
    EXPECT_EQ(userErrorOf([&] { identityNotificationPrint(db(), 10, QStringLiteral("B7")); }),
              QStringLiteral("Girdiğiniz Sicil Nosuna Ait Bilgi Bulunamadı.Sicil Nosunu Kontrol Ediniz.."));
}

// Totals over the three payrolls: gross 30000+20000+0 = 50000, net 24000+16000 = 40000, deduction
// 50000−40000 = 10000, paid 23000+16000 = 39000.
TEST_P(CardRecordsTest, StandardReleaseRowsOnceOverEveryPayroll)
{
    db().exec(QStringLiteral("INSERT INTO PMESAI (MOTOID, MADI) VALUES (1, 'Normal Gün'), (2, 'Hafta Tatili')"));
    const struct {
        int id, year, month;
        double days, wage, base, net, paid, normal, rest;
    } payrolls[] = {
        {1, 2023, 12, 30, 30000, 30000, 24000, 23000, 26, 4},
        {2, 2024, 1, 20, 20000, 20000, 16000, 16000, 20, 0},
        {3, 2024, 2, 0, 1000, 0, 0, 0, 2, 0},  // no insured days: the wage counts per day
    };
    for (const auto& p : payrolls) {
        db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, SSKESASGUN, MKAZANC, SSKMATRAH, NETUCRET, NETODENEN) "
                                 "VALUES (?, 10, ?, ?, ?, ?, ?, ?, ?)"),
                  {p.id, p.year, p.month, p.days, p.wage, p.base, p.net, p.paid});
        db().exec(QStringLiteral("INSERT INTO PBORDROMESAI (BORDROID, MESAIID, GUN) VALUES (?, 1, ?), (?, 2, ?)"),
                  {p.id, p.normal, p.id, p.rest});
    }
    // Without the wage right the call throws. The right is restored before the real run.
    withoutRight("UCRETY");
    EXPECT_EQ(userErrorOf([&] { addStandardReleaseRows(*sdm, 10); }), QStringLiteral("Giriş Yetkiniz Yok..."));
    db().exec(QStringLiteral("UPDATE [USER] SET UCRETY = 1"));

    EXPECT_TRUE(addStandardReleaseRows(*sdm, 10));
    // The second call adds nothing, so the standard rows are written once per card.
    EXPECT_FALSE(addStandardReleaseRows(*sdm, 10));
    const ResultSet r = db().query(QStringLiteral("SELECT TUR, BRUTKAZANC, NETKAZANC, YASALKESINTI, NETODEME FROM PIHBAR "
                                                  "WHERE SICILID = 10 ORDER BY IHBARID"));
    ASSERT_EQ(r.rowCount(), 5);
    EXPECT_EQ(r.value(0, 0).toString(), QStringLiteral("Hak edilmiş ücret"));
    EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 50000);
    EXPECT_DOUBLE_EQ(r.value(0, 2).toDouble(), 40000);
    EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 10000);
    EXPECT_DOUBLE_EQ(r.value(0, 4).toDouble(), 39000);
    EXPECT_EQ(r.value(1, 0).toString(), QStringLiteral("İhbar Tazminatı"));
    EXPECT_EQ(r.value(2, 0).toString(), QStringLiteral("Kıdem Tazminatı"));
    // The two day-kind rows are read into a map because the test does not fix their order.
    QHash<QString, double> kinds;
    for (int i = 3; i < 5; ++i)
        kinds.insert(r.value(i, 0).toString(), r.value(i, 1).toDouble());
    // Per day: 30000/30×26 = 26000 and 20000/20×20 = 20000. The third month has no insured days,
    // so 1000×2 = 2000.
    EXPECT_DOUBLE_EQ(kinds.value(QStringLiteral("Normal Gün")), 26000 + 20000 + 2000);
    EXPECT_DOUBLE_EQ(kinds.value(QStringLiteral("Hafta Tatili")), 4000);
}

TEST_P(CardRecordsTest, ReleaseFormNeedsRowsAnExitAndThatMonthsPayroll)
{
    // Without release rows the form is refused. The flag decides whether an exit and its month's
    // payroll are also required.
    const QString noRows = checkReleaseForm(db(), 10, false);
    EXPECT_EQ(noRows, QStringLiteral("İhbar Kazanç Bilgileri Girilmemiş.Kontrol Ediniz.."));
    db().exec(QStringLiteral("INSERT INTO PIHBAR (SICILID, TUR, NETKAZANC, OZELKESINTI) VALUES (10, 'Kıdem Tazminatı', 5000, 1200)"));
    EXPECT_EQ(checkReleaseForm(db(), 10, false), QString());
    EXPECT_EQ(checkReleaseForm(db(), 10, true), QStringLiteral("Personelin Çıkışı Yapılmamış.Kontrol Ediniz.."));
    db().exec(QStringLiteral("UPDATE PSICIL SET ISTENAYRILIS = ? WHERE SICILID = 10"), {QDate(2024, 4, 12)});
    payroll(1, 2024, 3, 30, 1);
    EXPECT_EQ(checkReleaseForm(db(), 10, true), QStringLiteral("Personelin Çıkış Tarihine Göre Bordrosu Yapılmamış.Kontrol Ediniz.."));
    // The exit is in April 2024, and only a March payroll exists, so the form is refused. An April
    // 2023 payroll is then enough.
    payroll(2, 2023, 4, 30, 1);  // the month counts, whatever the year
    EXPECT_EQ(checkReleaseForm(db(), 10, true), QString());

    const PrintRequest print = releaseFormPrint(db(), 10);
    EXPECT_EQ(print.layout, QStringLiteral("Ibraname.fr3"));
    // 3800 is the row's net 5000 less its special deduction of 1200.
    EXPECT_DOUBLE_EQ(print.dataset(QStringLiteral("Ibraname"))->rows.value(0, QStringLiteral("NETODEME")).toDouble(), 3800);
    EXPECT_EQ(print.dataset(QStringLiteral("Firma"))->rows.rowCount(), 1);
}

MORVENA_ON_BOTH_ENGINES(CardRecordsTest);
