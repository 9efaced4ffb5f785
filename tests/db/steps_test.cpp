// The guarded schema steps: flags on a first start, nothing on the second,
// and the updates some steps make.
#include "db/schemasteps.h"
#include "fixture.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

// Helpers over CONFIG, where each step records its flag as a section, key and value row.
class StepsTest : public DbTest {
protected:
    void runAll()
    {
        db::SchemaSteps(*sdm).RunAll();
    }
    QString flag(const QString& section, const QString& key)
    {
        // Reads the flag directly by SQL, bypassing the sdm cache; a missing row gives a null
        // value, which becomes an empty string.
        return db().scalar(QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR = ? AND KEYNAME = ?"), {section, key})
            .toString();
    }
    void setFlag(const QString& section, const QString& key, const QString& value)
    {
        // Writes through sdm, so the steps see the value through the same object they read.
        sdm->WriteConfig(section, key, value);
    }
    QStringList configRows()
    {
        // Sorted rows joined with '|' let two snapshots of the whole table be compared as lists.
        const ResultSet r = db().query(QStringLiteral("SELECT SECTIONSTR, KEYNAME, VALUESTR FROM CONFIG ORDER BY SECTIONSTR, KEYNAME"));
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 0).toString() + u'|' + r.value(i, 1).toString() + u'|' + r.value(i, 2).toString();
        return out;
    }
};

TEST_P(StepsTest, FirstStartSetsEveryFlagAndTheSecondChangesNothing)
{
    runAll();
    // After the first run, the two Genel keys hold "0", while the Guncelleme and Sistem keys hold
    // "1".
    EXPECT_EQ(flag(QStringLiteral("Genel"), QStringLiteral("PDKS Torvix View Olustur")), QStringLiteral("0"));
    EXPECT_EQ(flag(QStringLiteral("Genel"), QStringLiteral("Ajanda Tablosunu Olustur")), QStringLiteral("0"));
    EXPECT_EQ(flag(QStringLiteral("Guncelleme"), QStringLiteral("Tablo Iliskileri Yaratıldı")), QStringLiteral("1"));
    EXPECT_EQ(flag(QStringLiteral("Guncelleme"), QStringLiteral("QMUHTASAR 1 Olusturuldu")), QStringLiteral("1"));
    EXPECT_EQ(flag(QStringLiteral("Guncelleme"), QStringLiteral("QPSICIL 3 Olusturuldu")), QStringLiteral("1"));
    EXPECT_EQ(flag(QStringLiteral("Guncelleme YeniTablolar"), QStringLiteral("FORMLAR Olusturuldu")), QStringLiteral("1"));
    EXPECT_EQ(flag(QStringLiteral("Sistem"), QStringLiteral("Formlar Tablosu 5.Kez Yenilendi")), QStringLiteral("1"));
    EXPECT_EQ(flag(QStringLiteral("Sistem"), QStringLiteral("EBLISTE Tablosu Guncellendi")), QStringLiteral("1"));
    EXPECT_EQ(flag(QStringLiteral("Guncelleme"), QStringLiteral("ERISIM Tablosu 1Yaratildi")), QStringLiteral("1"));
    // Objects were all there already: nothing failed on the way.
    EXPECT_EQ(prompter.errors, QStringList());
    // value(0) gives an empty list when no status was recorded, so this passes both with no
    // statuses and with an empty first one.
    EXPECT_EQ(prompter.statuses.value(0), QStringList());

    const QStringList before = configRows();
    prompter.clear();
    runAll();
    // The second run must leave every CONFIG row exactly as the first one left it.
    EXPECT_EQ(configRows(), before);
    EXPECT_EQ(prompter.errors, QStringList());
}

TEST_P(StepsTest, ErrorsOfABatchAreShownAfterItsLock)
{
    runAll();
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO) VALUES (1, '001')"));
    db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY) VALUES (1, 1, 2024, 1)"));
    // The trigger fires on every UPDATE of PBORDRO (condition 1 = 1), so the payroll update
    // enabled by the flag below fails.
    test::addFaultTrigger(db(), QStringLiteral("BOZUK"), QStringLiteral("PBORDRO"), QStringLiteral("UPDATE"), QStringLiteral("1 = 1"));
    setFlag(QStringLiteral("Genel"), QStringLiteral("Bordro Bilgileri Guncellemesini Yap"), QStringLiteral("1"));
    // Another workstation writes while the error box is open: it must not wait.
    ConnectionParams other = tdb->params();
    // With a zero busy timeout, the second connection fails at once on a lock instead of waiting;
    // each box then writes one row through it, so one X row per error proves the batch released
    // its lock before any box was shown.
    other.busyTimeoutMs = 0;
    Database second;
    second.open(other);
    int boxes = 0;
    prompter.onBox = [&](const QString&) {
        second.exec(QStringLiteral("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES ('X', 'Y', ?, '1')"),
                    {QString::number(++boxes)});
    };
    prompter.clear();
    db::SchemaSteps(*sdm).FirstCreationBatch();
    ASSERT_FALSE(prompter.errors.isEmpty());
    EXPECT_TRUE(prompter.errors.front().contains(QLatin1String("reddedildi"))) << prompter.errors.front().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE PROGNAME = 'X'")).toInt(), int(prompter.errors.size()));
}

TEST_P(StepsTest, ADoneStepDoesNotRunAgain)
{
    db().exec(QStringLiteral("DROP TABLE KARALISTE"));
    // forgetCatalog drops the cached catalogue, which would otherwise still list the dropped
    // table.
    db().forgetCatalog();
    setFlag(QStringLiteral("Guncelleme"), QStringLiteral("Kara Liste Tablosu Olusturuldu"), QStringLiteral("1"));
    // With the flag already "1", the step is skipped and the table stays missing.
    db::SchemaSteps(*sdm).SecondCreationBatch();
    EXPECT_FALSE(db().tableExists(QStringLiteral("KARALISTE")));
    // Set back by hand, it runs at the next start.
    setFlag(QStringLiteral("Guncelleme"), QStringLiteral("Kara Liste Tablosu Olusturuldu"), QStringLiteral("0"));
    db::SchemaSteps(*sdm).SecondCreationBatch();
    EXPECT_TRUE(db().tableExists(QStringLiteral("KARALISTE")));
    EXPECT_EQ(flag(QStringLiteral("Guncelleme"), QStringLiteral("Kara Liste Tablosu Olusturuldu")), QStringLiteral("1"));
}

TEST_P(StepsTest, UnionFeeAdditionFollowsTheSetting)
{
    // Two additions, 12 and 47, both start unflagged as union fees.
    db().exec(QStringLiteral("INSERT INTO PEKLER (EKOTOID, EKADI, SENDIKAAIDATI) VALUES (12, 'A', 0), (47, 'B', 0)"));
    sdm->WriteConfig(QStringLiteral("Bordro"), QStringLiteral("Mesai Tanimi Sendika ID"), QStringLiteral("12"));
    db::SchemaSteps(*sdm).ShowTimeSteps();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT EKOTOID FROM PEKLER WHERE SENDIKAAIDATI = 1")).toInt(), 12);

    db().exec(QStringLiteral("UPDATE PEKLER SET SENDIKAAIDATI = 0"));
    db().exec(QStringLiteral("DELETE FROM CONFIG WHERE KEYNAME = 'Mesai Tanimi Sendika ID'"));
    setFlag(QStringLiteral("Sistem"), QStringLiteral("PEKLER SENDIKAAIDATI Alanı Guncellendi"), QStringLiteral("0"));
    // The setting was deleted with SQL, so the cache is cleared; otherwise sdm could still return
    // 12.
    sdm->ClearConfigCache();
    db::SchemaSteps(*sdm).ShowTimeSteps();
    // Without the setting, and with the step's flag reset to "0", the step marks addition 47
    // instead of 12.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT EKOTOID FROM PEKLER WHERE SENDIKAAIDATI = 1")).toInt(), 47);
}

TEST_P(StepsTest, AllowanceBaseFillsOnlyEmptyRowsFromTheSameYear)
{
    // Three rows: 2023 first half with an empty base, 2023 second half with 5000 entered, and 2024
    // with an empty base.
    db().exec(QStringLiteral("INSERT INTO PPARAMETRE (FIRMAID, YIL, AY, AYBITIS, SSKTABAN, AGITUTAR) VALUES "
                             "(1, 2023, 1, 6, 10008, NULL), (1, 2023, 7, 12, 13414.5, 5000), (1, 2024, 1, 12, 20002.5, NULL)"));
    db::SchemaSteps(*sdm).FirstCreationBatch();
    const ResultSet r = db().query(QStringLiteral("SELECT AGITUTAR FROM PPARAMETRE ORDER BY YIL, AY"));
    // The empty rows end with 10008 and 20002.5, each equal to the SSKTABAN of its own row.
    EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), 10008);
    EXPECT_DOUBLE_EQ(r.value(1, 0).toDouble(), 5000);  // an entered base is kept
    EXPECT_DOUBLE_EQ(r.value(2, 0).toDouble(), 20002.5);
}

TEST_P(StepsTest, PeriodsAndPayrollRefresh)
{
    morvena::test::insertCompanyFixture(db());
    // ADI and UIGUN are overwritten so the refresh can be seen to restore them from the card and
    // the day lines.
    db().exec(QStringLiteral("UPDATE PBORDRO SET ADI = 'eski', UIGUN = NULL"));
    db::SchemaSteps(*sdm).FirstCreationBatch();
    // The users' periods survive: DONEM already has its key.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM DONEM")).toInt(), 2);
    // The card's data reached every payroll, and the paid-leave days.
    const ResultSet r = db().query(QStringLiteral("SELECT BORDROID, ADI, UIGUN, SICILNO FROM PBORDRO ORDER BY BORDROID"));
    EXPECT_EQ(r.value(0, QStringLiteral("ADI")).toString(), QStringLiteral("Ali"));
    EXPECT_EQ(r.value(0, QStringLiteral("SICILNO")).toString(), QStringLiteral("001"));
    // Payroll 10 gets 2 from its two days of kind 2 (UIZN 1), and payroll 11, with only kind 1
    // days, gets 0.
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("UIGUN")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(r.value(1, QStringLiteral("UIGUN")).toDouble(), 0);
    // Exactly one employee is marked as not working; in the fixture, only one employee has an exit
    // date.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSICIL WHERE CALISIYOR = 0")).toInt(), 1);
}

TEST_P(StepsTest, EnsureHelpersMakeMissingObjectsOnce)
{
    db().exec(QStringLiteral("DROP VIEW QPEGITIMD"));
    db().forgetCatalog();
    db::SchemaSteps steps(*sdm);
    // Version "5" is part of the flag key, so the view is recreated and "QPEGITIMD 5 Olusturuldu"
    // is set to "1".
    steps.EnsureView(QStringLiteral("5"), QStringLiteral("QPEGITIMD"));
    EXPECT_TRUE(db().tableExists(QStringLiteral("QPEGITIMD")));
    EXPECT_EQ(flag(QStringLiteral("Guncelleme"), QStringLiteral("QPEGITIMD 5 Olusturuldu")), QStringLiteral("1"));
    db().exec(QStringLiteral("ALTER TABLE FORMLAR DROP COLUMN WIDTH"));
    db().forgetCatalog();
    // A missing column is added, and its flag goes to the "Guncelleme YeniAlanlar" section with
    // the key "table column Eklendi".
    steps.EnsureColumn(QStringLiteral("FORMLAR"), QStringLiteral("WIDTH"));
    EXPECT_TRUE(db().columnExists(QStringLiteral("FORMLAR"), QStringLiteral("WIDTH")));
    EXPECT_EQ(flag(QStringLiteral("Guncelleme YeniAlanlar"), QStringLiteral("FORMLAR WIDTH Eklendi")), QStringLiteral("1"));
}

// Each steps test runs once on each engine.
MORVENA_ON_BOTH_ENGINES(StepsTest);
