// The main window's own commands that work on the data, and the menu rules.
#include "app/activeperiod.h"
#include "app/fixeddefinitions.h"
#include "app/maintenance.h"
#include "app/menutable.h"
#include "app/startswitches.h"
#include "core/login.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

class ShellTest : public DbTest {
protected:
    // Runs a scalar query on the working company, with optional bound parameters.
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
};

TEST_P(ShellTest, CounterRepairContinuesPastTheLargestNumbers)
{
    // On empty tables the repair sets the BORDRO counter to 100, and NextNumber then returns 100.
    repairCounters(*sdm);
    EXPECT_EQ(value(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME] = 'BORDRO'")).toInt(), 100);
    EXPECT_EQ(sdm->NextNumber(QStringLiteral("BORDRO")), 100);

    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'A'), (4, 'B')"));
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO) VALUES (250, '250')"));
    // Payroll 7000 has no company, so the repair must fill in PFIRMAID.
    db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, PFIRMAID) VALUES (7000, 250, 2024, 1, NULL), "
                             "(7001, 250, 2024, 2, 1)"));
    repairCounters(*sdm);
    // The counters continue 100 past the largest keys: 7001 + 100 = 7101 for payrolls and 250 +
    // 100 = 350 for cards.
    EXPECT_EQ(sdm->NextNumber(QStringLiteral("BORDRO")), 7101);
    EXPECT_EQ(sdm->NextNumber(QStringLiteral("SICIL")), 350);
    // The missing company was filled with 4, while the payroll that had company 1 kept it.
    EXPECT_EQ(value(QStringLiteral("SELECT PFIRMAID FROM PBORDRO WHERE BORDROID = 7000")).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("SELECT PFIRMAID FROM PBORDRO WHERE BORDROID = 7001")).toInt(), 1);
    // Repairing twice leaves one counter row per table.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SAYACLAR WHERE [TABLENAME] IN ('BORDRO', 'SICIL')")).toInt(), 2);
}

TEST_P(ShellTest, PayrollRefreshCopiesTheCardAndCountsPaidLeave)
{
    // UIZN 1 marks kinds 06 and 07 as the leave kinds counted into UIGUN.
    db().exec(QStringLiteral("INSERT INTO PMESAI (MOTOID, MKODU, MADI, UIZN) VALUES (1, '01', 'NORMAL', 0), (6, '06', 'İZİN', 1), "
                             "(7, '07', 'YILLIK İZİN', 1)"));
    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'A'), (2, 'B')"));
    db().exec(QStringLiteral("INSERT INTO PDEPARTMAN (DEPKODU, DEPADI) VALUES ('D1', 'Mutfak')"));
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, FIRMA, DEPT, ISEGIRIS) VALUES "
                             "(1, '001', 'Ali', 'Yılmaz', 2, 'D1', '2020-01-01')"));
    db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, SICILNO, ADI, PFIRMAID) VALUES "
                             "(10, 1, 2024, 1, 'X', 'Eski', 1), (11, 1, 2024, 2, 'X', 'Eski', 1)"));
    // Payroll 10 has 24 days of kind 1, 4 of kind 6 and 2 of kind 7; the expected UIGUN is 4 + 2 =
    // 6, and payroll 11, with only kind 1, gets 0.
    db().exec(QStringLiteral("INSERT INTO PBORDROMESAI (MESAIID, BORDROID, GUN, SAAT) VALUES (1, 10, 24, 0), (6, 10, 4, 0), "
                             "(7, 10, 2, 0), (1, 11, 30, 0)"));
    prompter.texts = {QLatin1String("")};  // no system password set: the prompt takes the empty answer
    EXPECT_TRUE(refreshPayrollsFromCards(*sdm));
    EXPECT_EQ(prompter.infos.last(), QStringLiteral("Tamamlandı"));
    // The card's number, names, department and FIRMA 2 overwrite the payroll's stale 'X', 'Eski'
    // and company 1.
    const ResultSet r = db().query(QStringLiteral("SELECT SICILNO, ADI, SOYADI, PFIRMAID, DEPT, UIGUN FROM PBORDRO ORDER BY BORDROID"));
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.value(0, 0).toString(), QStringLiteral("001"));
    EXPECT_EQ(r.value(0, 1).toString(), QStringLiteral("Ali"));
    EXPECT_EQ(r.value(0, 2).toString(), QStringLiteral("Yılmaz"));
    EXPECT_EQ(r.value(0, 3).toInt(), 2);
    EXPECT_EQ(r.value(0, 4).toString(), QStringLiteral("D1"));
    EXPECT_EQ(r.value(0, 5).toInt(), 6);  // every paid-leave line counts
    EXPECT_EQ(r.value(1, 5).toInt(), 0);

    // A wrong system password changes nothing.
    SetConfigPassword(*sdm, QStringLiteral("Sistem Şifresi"), QStringLiteral("GIZLI"));
    // Resetting ADI makes any copy from the cards visible; with the wrong password both rows keep
    // 'Eski'.
    db().exec(QStringLiteral("UPDATE PBORDRO SET ADI = 'Eski'"));
    prompter.texts = {QStringLiteral("YANLIS")};
    EXPECT_FALSE(refreshPayrollsFromCards(*sdm));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PBORDRO WHERE ADI = 'Eski'")).toInt(), 2);
}

TEST_P(ShellTest, FixedDefinitionsAreOfferedOnlyForAnEmptyTable)
{
    // A No leaves BORDROTIPI empty and the offer returns false.
    prompter.answers = {Answer::No};
    EXPECT_FALSE(offerFixedDefinitions(*sdm, QStringLiteral("BORDROTIPI")));
    EXPECT_EQ(prompter.questions.last(), QStringLiteral("Bordro Tipi için Sabit Bilgiler Oluşturulacaktır; Emin misiniz ? "));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM BORDROTIPI")).toInt(), 0);
    prompter.answers = {Answer::Yes};
    EXPECT_TRUE(offerFixedDefinitions(*sdm, QStringLiteral("PMESAI")));
    const int kinds = value(QStringLiteral("SELECT COUNT(*) FROM PMESAI")).toInt();
    EXPECT_GT(kinds, 0);
    // Keys come from the table's own counter.
    EXPECT_EQ(value(QStringLiteral("SELECT MAX(MOTOID) FROM PMESAI")).toInt(), kinds);
    prompter.questions.clear();
    // Once PMESAI holds rows, the offer returns false without asking anything.
    EXPECT_FALSE(offerFixedDefinitions(*sdm, QStringLiteral("PMESAI")));
    EXPECT_TRUE(prompter.questions.isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PMESAI")).toInt(), kinds);

    // The declaration codes are replaced, not added to.
    db().exec(QStringLiteral("INSERT INTO EBKANUN (KANUN, ACIKLAMA) VALUES ('99999', 'eski')"));
    prompter.answers = {Answer::Yes, Answer::Yes};
    ASSERT_TRUE(createDeclarationParameters(*sdm));
    const int laws = value(QStringLiteral("SELECT COUNT(*) FROM EBKANUN")).toInt();
    EXPECT_GT(laws, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM EBKANUN WHERE KANUN = '99999'")).toInt(), 0);
    // A second run leaves the same count, so existing codes are replaced rather than added to.
    ASSERT_TRUE(createDeclarationParameters(*sdm));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM EBKANUN")).toInt(), laws);
}

TEST_P(ShellTest, PerformanceFormsGetTheirTemplatesCriteriaOnce)
{
    // Card 1 holds position 5 and card 2 position 6; only position 5 has a template, with criteria
    // 11 and 12.
    db().exec(QStringLiteral("INSERT INTO PUNVAN (UNVANID, UNVANKODU, UNVANADI) VALUES (5, 'SEF', 'Şef'), (6, 'ASC', 'Aşçı')"));
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, UNVANID) VALUES (1, '001', 5), (2, '002', 6)"));
    db().exec(QStringLiteral("INSERT INTO PDSICIL (PYSID, SICILID) VALUES (100, 1), (200, 2)"));
    db().exec(QStringLiteral("INSERT INTO PDSTDSBL (PDSABLONID, POZISYONID) VALUES (1, 5)"));
    db().exec(QStringLiteral("INSERT INTO PDSBLDETAY (PDSBLDETAYID, PDSABLONID, PDKRITERID, APUAN, ACIKLAMA, SABIT) VALUES "
                             "(1, 1, 11, 40, 'Kalite', 1), (2, 1, 12, 60, 'Hız', 0)"));
    // Card form 100 already has criterion 11, so only 12 is added; this gives 1, then 0 on a
    // second run.
    db().exec(QStringLiteral("INSERT INTO PDSICILDETAY (PYSID, PDKRITERID, APUAN) VALUES (100, 11, 40)"));
    prompter.answers = {Answer::Yes, Answer::Yes};
    EXPECT_EQ(createPerformanceForms(*sdm), 1);
    EXPECT_EQ(prompter.infos.last(), QStringLiteral("1 Adet Kriter Eklenmiştir.."));
    EXPECT_EQ(createPerformanceForms(*sdm), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PDSICILDETAY WHERE PYSID = 100")).toInt(), 2);
    // Card form 200 stays empty because position 6 has no template.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PDSICILDETAY WHERE PYSID = 200")).toInt(), 0);
}

TEST_P(ShellTest, StartSwitchesAndMenuRules)
{
    // Only the first user has IKPY set, which the cost definition rule follows.
    db().exec(QStringLiteral("INSERT INTO [USER] (KODU, IKPY) VALUES ('AYSE', 1), ('CAN', 0)"));
    sdm->session().CurrentUserCode = QStringLiteral("AYSE");
    ActivePeriod period(*sdm);
    MenuSwitches m = readStartSwitches(*sdm, period);
    EXPECT_TRUE(menuItemVisible(MenuRule::ShiftTimes, m));
    EXPECT_TRUE(menuItemVisible(MenuRule::HumanResources, m));
    EXPECT_FALSE(menuItemVisible(MenuRule::CostDefinition, m));
    EXPECT_FALSE(menuItemVisible(MenuRule::SalaryReports, m));
    // With no configuration the combined rate reads 10.
    EXPECT_EQ(sdm->session().HealthPensionCombinedRate, 10);
    // The rows now exist with their defaults.
    EXPECT_EQ(value(QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR = 'Bordro' AND KEYNAME = 'Yuvarlamada Üst Limit'"))
                  .toString(),
              QStringLiteral("1000"));

    sdm->WriteConfig(QStringLiteral("Menu"), QStringLiteral("Vorsal"), QStringLiteral("1"));
    sdm->WriteConfig(QStringLiteral("Menu"), QStringLiteral("Shift Zamanlari Menusu Gorunurlugu"), QStringLiteral("0"));
    // A non-numeric rate, after which HealthInsuranceRate reads 5.
    sdm->WriteConfig(QStringLiteral("Bordro"), QStringLiteral("Saglik Sigortasi Orani"), QStringLiteral("yedi"));
    m = readStartSwitches(*sdm, period);
    EXPECT_TRUE(menuItemVisible(MenuRule::CostDefinition, m));  // IKPY = 1, though the cost menu switch is off
    EXPECT_FALSE(menuItemVisible(MenuRule::CostImport, m));
    EXPECT_FALSE(menuItemVisible(MenuRule::ShiftTimes, m));
    EXPECT_EQ(sdm->session().HealthInsuranceRate, 5);
    sdm->session().CurrentUserCode = QStringLiteral("CAN");
    EXPECT_FALSE(menuItemVisible(MenuRule::CostDefinition, readStartSwitches(*sdm, period)));
    // A user code missing from the USER table does not get the cost definition item.
    sdm->session().CurrentUserCode = QStringLiteral("YOK");
    EXPECT_FALSE(menuItemVisible(MenuRule::CostDefinition, readStartSwitches(*sdm, period)));
}

TEST_P(ShellTest, BirthdayQuestionOnlyWhenSwitchedOnAndSomebodyHasABirthday)
{
    const QDate today = QDate::currentDate();
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, EMAIL, CALISIYOR, DOGUMTARIHI) VALUES (1, '001', 'a@b.c', 1, ?)"),
              {QDate(1992, today.month(), today.day())});  // a leap year has every day
    // With the switch off the check returns false and asks nothing, although a birthday is due.
    EXPECT_FALSE(birthdayCheck(*sdm));
    EXPECT_TRUE(prompter.questions.isEmpty());
    sdm->WriteConfig(QStringLiteral("Sistem"), QStringLiteral("Loginde Mail icin Dogum Gunu Kontrolu Yap"), QStringLiteral("1"));
    prompter.answers = {Answer::Yes};
    EXPECT_TRUE(birthdayCheck(*sdm));
    EXPECT_EQ(prompter.questions.last(),
              QStringLiteral("Doğum Günü Bugün Olan Personeller Tespit Edildi.Otomatik Mail Gönderim Formu Açılsınmı?"));
    // A mail already sent this time leaves nobody to ask about.
    db().exec(QStringLiteral("INSERT INTO PMAILSICIL (SICILID, GONDERILDI) VALUES (1, 1)"));
    prompter.questions.clear();
    // Once the card's mail is marked sent, the check returns false without asking.
    EXPECT_FALSE(birthdayCheck(*sdm));
    EXPECT_TRUE(prompter.questions.isEmpty());
}

MORVENA_ON_BOTH_ENGINES(ShellTest);
