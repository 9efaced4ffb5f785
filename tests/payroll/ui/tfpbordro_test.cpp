// The payroll form and the quick timesheet on both engines: the wage right,
// the locks of the active period and of the payroll's own month, the
// calculations and their differences, the delete, the batch, the field
// rules and the deduction labels.
#include "core/sqlerror.h"
#include "forms/tddset.h"
#include "forms/ui/listgrid.h"
#include "payroll/payrolllock.h"
#include "payroll/tfdm.h"
#include "payroll/ui/tfpbordro.h"
#include "payroll/ui/tfpuantaj.h"
#include "payrollfixture.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMouseEvent>

using namespace morvena;
using morvena::test::DbTest;

namespace {

// These are the three lock refusals. The table in LocksRefuseEveryActionWithItsMessage maps each
// action to the one it must raise.
const QString kCancelled = QStringLiteral("Bordrolar Kilitli Olduğundan İşlem İptal Edildi..");
const QString kBeforeLock = QStringLiteral("Kilit tarihinden önceye işlem girilemez... !");
const QString kChanging = QStringLiteral("Kilit tarihinden önceki işlemler değiştirilip, silinemez !");

}  // namespace

class TFPBordroTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // pid is the parameter row of the opened month, which DifferencesAfterAParameterChange
        // later edits directly.
        pid = morvena::test::openPayrollMonth(*sdm);
        // Payrolls of cards 1, 2 and 6 (card 5 has no parameters for its type).
        prompter.answers = {Answer::Yes, Answer::Yes};
        // Preparing the month asks two questions, both answered Yes, and creates the payrolls of
        // cards 1, 2 and 6. The prompter is then cleared so each test starts with an empty record
        // of messages.
        payroll::TFDM(*sdm).prepareMonth(pid);
        prompter.clear();
        // Every form counts as registered, and opening one only records its class name. This lets
        // tests assert which form an action would open without showing it.
        sdm->hooks().formRegistered = [](const QString&) { return true; };
        sdm->hooks().openForm = [this](const FormRequest& r) {
            opened << r.className;
            return 0;
        };
    }
    std::unique_ptr<TFPBordro> openForm()
    {
        auto form = std::make_unique<TFPBordro>(*sdm);
        form->show();
        return form;
    }
    // field reads one column of a card's 2024 payroll, March unless given. The column name is
    // spliced into the SQL, so only literal names are passed.
    QVariant field(int sicilId, const char* column, int month = 3)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM PBORDRO WHERE SICILID = ? AND YIL = 2024 AND AY = ?").arg(QString::fromLatin1(column)),
                           {sicilId, month});
    }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    // The action is enabled before it fires, so the outcome depends on the form's own checks.
    // ASSERT_NE here leaves only this helper, not the calling test.
    static void trigger(TFPBordro& form, const char* name)
    {
        QAction* a = form.action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->setEnabled(true);  // the refusal is what counts, not the page the action belongs to
        a->trigger();
    }
    QString allMessages() const { return (prompter.errors + prompter.warnings).join(u'|'); }
    int pid = 0;
    QStringList opened;
};

TEST_P(TFPBordroTest, RefusedWithoutTheWageRight)
{
    // With UCRETY 0 for every user, mayOpen reports false. The constructed form then shows the
    // warning twice, keeps its dataset closed and is hidden only after pending events run.
    db().exec(QStringLiteral("UPDATE [USER] SET UCRETY = 0"));
    EXPECT_FALSE(TFPBordro::mayOpen(*sdm));
    TFPBordro form(*sdm);
    form.show();
    EXPECT_TRUE(form.refused());
    EXPECT_FALSE(form.listDataset().isOpen());
    EXPECT_EQ(prompter.warnings, (QStringList{QStringLiteral("Giriş Yetkiniz Yok..."), QStringLiteral("Giriş Yetkiniz Yok...")}));
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
}

TEST_P(TFPBordroTest, OpensOnTheActiveMonthOfTheActiveCompany)
{
    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (2, 'DIGER')"));
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, FIRMA, AKTIF) VALUES (9, '009', 2, 1)"));
    db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, PFIRMAID, ISTENAYRILIS) VALUES (90, 9, 2024, 3, 2, NULL)"));
    // Card 1's leaving date is set to 1899-12-30, and the test expects the stored column to read
    // NULL once the form is open.
    db().exec(QStringLiteral("UPDATE PBORDRO SET ISTENAYRILIS = ? WHERE SICILID = 1"), {QDate(1899, 12, 30)});
    auto form = openForm();
    // Card 9's payroll belongs to company 2, so the list keeps the three rows of company 1 (ACME),
    // with card 001 first.
    EXPECT_EQ(form->totalRows(), 3);
    EXPECT_EQ(form->listDataset().value(QStringLiteral("SICILNO")).toString(), QStringLiteral("001"));
    EXPECT_EQ(form->listDataset().value(QStringLiteral("FIRMA")).toString(), QStringLiteral("ACME"));
    EXPECT_TRUE(field(1, "ISTENAYRILIS").isNull());
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("mnuFormCaption"))->text(), QStringLiteral("Ali Yılmaz"));
    // Another month keeps the company.
    form->showPeriod(2024, 2);
    EXPECT_EQ(form->totalRows(), 0);
    form->showPeriod(2024, 3);
    EXPECT_EQ(form->totalRows(), 3);
    EXPECT_TRUE(prompter.errors.isEmpty()) << allMessages().toStdString();
}

TEST_P(TFPBordroTest, LocksRefuseEveryActionWithItsMessage)
{
    const struct {
        const char* action;
        QString active;  // refusal when the active period is locked
        // An empty own-month message means the action is not a change to the listed payroll, so
        // the loop skips it in that pass.
        QString own;     // when only the listed payroll's month is; empty: not a change of that payroll
    } cases[] = {
        {"mnuDegerleriOku", kCancelled, kCancelled},
        {"mnuYenidenHesapla", kCancelled, kCancelled},
        {"mnuMaliyetUcret", kCancelled, kCancelled},
        {"mnuTopluBordro", kChanging, {}},
        {"mnuPuantaj", kCancelled, {}},
        {"mnuTumunuHesapla", kCancelled, QStringLiteral("Bordro Hesaplanamadı.Sebebi: ") + kCancelled},
        {"actKaydet", kBeforeLock, kBeforeLock},
        {"actKaydetYeni", kBeforeLock, kBeforeLock},
        {"actSonraki", kBeforeLock, kBeforeLock},
        {"actOnceki", kBeforeLock, kBeforeLock},
        {"actEkle", kChanging, {}},
        {"actSil", kChanging, kChanging},
        {"actCogalt", kChanging, kChanging},
        {"actSec", kChanging, {}},
        {"actGor", kChanging, {}},
        {"actYenile", kChanging, kChanging},
    };
    // NETUCRET = 1 on every payroll marks them. The final count proves that no refused action
    // recalculated or saved anything.
    db().exec(QStringLiteral("UPDATE PBORDRO SET NETUCRET = 1"));
    // This locks March 2024 for company 1.
    payroll::writePayrollLock(*sdm, 1, 2024, 3);
    for (const bool ownOnly : {false, true}) {
        // The active period April is open; the list shows the locked March.
        sdm->session().ActiveMonth = ownOnly ? 4 : 3;
        auto form = openForm();
        if (ownOnly)
            form->showPeriod(2024, 3);
        ASSERT_EQ(form->totalRows(), 3);
        for (const auto& c : cases) {
            const QString& expected = ownOnly ? c.own : c.active;
            if (expected.isEmpty())
                continue;
            prompter.clear();
            // One Yes is queued per action, so a refusal can never come from a declined
            // confirmation.
            prompter.answers = {Answer::Yes};
            trigger(*form, c.action);
            EXPECT_EQ(prompter.errors, QStringList{expected}) << c.action << (ownOnly ? " own" : " active");
            prompter.answers.clear();
        }
        // After every refusal, no form was opened, the dataset is back in Browse and the batch
        // flag was cleared.
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(form->listDataset().state(), TDDSet::State::Browse);
        EXPECT_FALSE(form->tfdm().batch);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PBORDRO WHERE NETUCRET = 1")), 3);
}

TEST_P(TFPBordroTest, UnlockedActionsRunAndShowTheirDifferences)
{
    // Only February is locked, so March actions run.
    payroll::writePayrollLock(*sdm, 1, 2024, 2);
    db().exec(QStringLiteral("UPDATE PBORDRO SET NETUCRET = 0"));
    auto form = openForm();
    // The navigator calculates the payroll it leaves.
    trigger(*form, "actSonraki");
    // Moving on calculates Ali's payroll as the cursor leaves it (17002.12), while Ayşe's stays 0
    // until F3. The panel then shows Ali's old 0,00 value.
    EXPECT_NEAR(field(1, "NETUCRET").toDouble(), 17002.12, 0.001);
    EXPECT_DOUBLE_EQ(field(2, "NETUCRET").toDouble(), 0);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("mnuFormCaption"))->text(), QStringLiteral("Ayşe Kaya"));
    EXPECT_TRUE(form->differencesText().contains(QStringLiteral("Net Ücret (NETUCRET) : 0,00 → "))) << form->differencesText().toStdString();
    // F3 and F2 on Ayşe.
    trigger(*form, "mnuYenidenHesapla");
    // F3 (mnuYenidenHesapla) calculates the current payroll, Ayşe's, with the values it already
    // holds.
    EXPECT_GT(field(2, "NETUCRET").toDouble(), 0);
    prompter.answers = {Answer::Yes};
    trigger(*form, "mnuDegerleriOku");
    // F2 asks before reading the card and the month's parameters again. Right after F3 it finds
    // nothing changed.
    EXPECT_EQ(prompter.questions.last(), QStringLiteral("Değerler Sicil Kartından ve Aylık parametrelerden yeniden okunacaktır; Emin misiniz ?"));
    EXPECT_TRUE(form->differencesText().contains(QStringLiteral("Hiçbir değer değişmedi."))) << form->differencesText().toStdString();
    trigger(*form, "mnuMaliyetUcret");
    trigger(*form, "mnuTopluBordro");
    // Of the four menu actions, only mnuTopluBordro opens a form, TFPParametre. mnuMaliyetUcret
    // adds nothing to opened, and mnuSicilKarti then opens TFPSicil.
    EXPECT_EQ(opened, QStringList{QStringLiteral("TFPParametre")});
    trigger(*form, "mnuSicilKarti");
    EXPECT_EQ(opened.last(), QStringLiteral("TFPSicil"));
    TFPuantaj* sheet = form->quickTimesheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->listDataset().isOpen());
    sheet->close();
    // Each entry action is fired and then cancelled, so none may leave a new or changed payroll
    // behind. The count stays 3.
    for (const char* a : {"actGor", "actSec", "actYenile", "actCogalt", "actEkle"}) {
        trigger(*form, a);
        form->listDataset().cancel();
    }
    EXPECT_TRUE(prompter.errors.isEmpty()) << allMessages().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PBORDRO")), 3);
}

TEST_P(TFPBordroTest, SaveRecalculatesAndAStoppingDayCheckKeepsTheEdit)
{
    auto form = openForm();
    TDDSet& ds = form->listDataset();
    ds.edit();
    ds.setValue(QStringLiteral("ONCEKIBORC5"), 100.0);
    trigger(*form, "actKaydet");
    ASSERT_TRUE(prompter.errors.isEmpty()) << allMessages().toStdString();
    EXPECT_DOUBLE_EQ(field(1, "ONCEKIBORC5").toDouble(), 100);
    // Saving recalculates the payroll: the 100 typed into ONCEKIBORC5 lowers NETODENEN to NETUCRET
    // minus 100.
    EXPECT_NEAR(field(1, "NETODENEN").toDouble(), field(1, "NETUCRET").toDouble() - 100, 0.001);
    EXPECT_TRUE(form->differencesText().contains(QStringLiteral("Bordro "))) << form->differencesText().toStdString();

    // Missing days without their reason: the check stops the save, the
    // calculation and the post go back, the typed value stays in hand.
    sdm->session().StopSaveOnWorkDayCheck = true;
    // With the stopping day check on, five missing days without a reason make F3 fail with one
    // error. The stored EGSAYI stays 0, yet the dataset stays in Edit on card 2 holding the typed
    // 5.
    ds.next();
    ds.edit();
    ds.setValue(QStringLiteral("EGSAYI"), 5);
    trigger(*form, "mnuYenidenHesapla");
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_EQ(prompter.errors[0], QStringLiteral("Eksik Gün Sayisini Girdiniz. Lütfen Eksik Gün Sebebini de Seçiniz..."));
    EXPECT_EQ(field(2, "EGSAYI").toInt(), 0);
    EXPECT_EQ(ds.state(), TDDSet::State::Edit);
    EXPECT_EQ(ds.value(QStringLiteral("SICILID")).toInt(), 2);
    EXPECT_EQ(ds.value(QStringLiteral("EGSAYI")).toInt(), 5);
    ds.cancel();

    // With both health switches on, an entered policy needs F2.
    Session& s = sdm->session();
    // With both switches on, an HAYATSIND written behind the form makes F3 refuse and point to F2.
    // showPeriod reloads the list so the row carries the new value.
    s.LifeInsuranceAsPension = s.ExtraReliefAsHealth = true;
    db().exec(QStringLiteral("UPDATE PBORDRO SET HAYATSIND = 10 WHERE SICILID = 2"));
    form->showPeriod(2024, 3);
    ds.next();
    prompter.clear();
    trigger(*form, "mnuYenidenHesapla");
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Sağlık Sigortası Girildi.Menuden Değerleri Oku ve Hesapla Seçiniz..")});
}

TEST_P(TFPBordroTest, DifferencesAfterAParameterChange)
{
    auto form = openForm();
    // Only the parameter row changes here; the payroll's own copied rates are left as they were.
    db().exec(QStringLiteral("UPDATE PPARAMETRE SET SSKMALULYAS = 10 WHERE PARAMETREID = ?"), {pid});
    // The rates are read again by F2 (F3 keeps those the payroll copied).
    prompter.answers = {Answer::Yes};
    // F2 reads the new rate, moving SSKISCI from 2.800,35 to 3.000,38. The header names this
    // payroll's id and pid over months 1-12.
    trigger(*form, "mnuDegerleriOku");
    ASSERT_TRUE(prompter.errors.isEmpty()) << allMessages().toStdString();
    EXPECT_FALSE(form->differencesPanel()->isHidden());
    const QString text = form->differencesText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bordro %1 : Ali Yılmaz\nParametre : %2 (Firma 1, Bordro Tipi NORMAL, 2024, 1-12. Aylar)")
                                    .arg(field(1, "BORDROID").toInt())
                                    .arg(pid)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SSK İşçi Payı (SSKISCI) : 2.800,35 → 3.000,38"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Net Ücret (NETUCRET) : 17.002,12 → "))) << text.toStdString();
    // F3 right after F2 finds nothing left to change.
    trigger(*form, "mnuYenidenHesapla");
    EXPECT_TRUE(form->differencesText().endsWith(QStringLiteral("Hiçbir değer değişmedi."))) << form->differencesText().toStdString();
}

TEST_P(TFPBordroTest, NewRowReadForAnEmployeeWithAPayrollIsRefused)
{
    auto form = openForm();
    // actEkle puts the dataset in Insert. Setting SICILID fills the name from the card, and F2
    // refuses because card 1 already has a March payroll.
    trigger(*form, "actEkle");
    TDDSet& ds = form->listDataset();
    ASSERT_EQ(ds.state(), TDDSet::State::Insert);
    ds.setValue(QStringLiteral("SICILID"), 1);
    EXPECT_EQ(ds.value(QStringLiteral("ADI")).toString(), QStringLiteral("Ali"));  // filled from the card
    trigger(*form, "mnuDegerleriOku");
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Bu Bordro Zaten Önceden Hazırlanmış ; Lütfen Listeden Yenile İle Seçiniz...")});
    prompter.clear();
    // The inactive card 7 has none: its payroll is made and calculated.
    ds.setValue(QStringLiteral("SICILID"), 7);
    // Card 7 is inactive and has no March payroll, so F2 creates and calculates one and keeps the
    // new row current.
    prompter.answers = {Answer::Yes};
    trigger(*form, "mnuDegerleriOku");
    EXPECT_TRUE(prompter.errors.isEmpty()) << allMessages().toStdString();
    EXPECT_GT(field(7, "NETUCRET").toDouble(), 0);
    EXPECT_EQ(ds.value(QStringLiteral("SICILID")).toInt(), 7);
}

TEST_P(TFPBordroTest, DeleteTakesLinesOnlyWithThePayroll)
{
    db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, PFIRMAID) VALUES (95, 3, 2024, 4, 1)"));
    // The fault trigger rejects deleting card 1's payroll. Its payroll and its PBORDROMESAI lines
    // must both survive, so lines go only together with the payroll.
    morvena::test::addFaultTrigger(db(), QStringLiteral("no_ali_delete"), QStringLiteral("PBORDRO"), QStringLiteral("DELETE"),
                                   QStringLiteral("OLD.SICILID = 1"));
    const QString lines = QStringLiteral("SELECT COUNT(*) FROM PBORDROMESAI M INNER JOIN PBORDRO B ON B.BORDROID = M.BORDROID "
                                         "WHERE B.SICILID = %1");
    const int aliLines = count(lines.arg(1));
    ASSERT_GT(aliLines, 0);
    auto form = openForm();
    prompter.answers = {Answer::Yes};
    trigger(*form, "actSil");
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_TRUE(prompter.errors[0].contains(QStringLiteral("reddedildi"))) << prompter.errors[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PBORDRO WHERE SICILID = 1")), 1);
    EXPECT_EQ(count(lines.arg(1)), aliLines);
    prompter.clear();

    form->listDataset().next();
    prompter.answers = {Answer::Yes};
    trigger(*form, "actSil");
    EXPECT_TRUE(prompter.errors.isEmpty()) << allMessages().toStdString();
    // Deleting Ayşe's payroll warns once and removes her payroll, her PBORDROMESAI lines and any
    // PBORDROEKLER rows left without a payroll. The list drops to 2 rows.
    EXPECT_EQ(prompter.warnings,
              QStringList{QStringLiteral("Sonraki Aylardaki Bordrolarda Bu Değerler Kullanılmış Olabileceğinden Dolayı Değiştirilmemelidir")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PBORDRO WHERE SICILID = 2")), 0);
    EXPECT_EQ(count(lines.arg(2)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PBORDROEKLER WHERE BORDROID NOT IN (SELECT BORDROID FROM PBORDRO)")), 0);
    EXPECT_EQ(form->totalRows(), 2);
}

TEST_P(TFPBordroTest, RecalculatingAllStopsAtAFailureAndClearsTheBatchFlag)
{
    db().exec(QStringLiteral("UPDATE PBORDRO SET NETUCRET = 0"));
    // Card 5's type has no parameters: its payroll cannot be read.
    db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, PFIRMAID, SICILNO, ADI, SOYADI) "
                             "VALUES (90, 5, 2024, 3, 1, '005', 'Efe', 'Er')"));
    // Card 5's payroll has no parameters for its type, so calculating all stops there with that
    // reason.
    auto form = openForm();
    prompter.answers = {Answer::Yes};
    trigger(*form, "mnuTumunuHesapla");
    EXPECT_EQ(prompter.errors,
              QStringList{QStringLiteral("Bordro Hesaplanamadı.Sebebi: Bu Bordro Tipi İçin 3 Aya Ait Parametreler Bulunamamıştır")});
    EXPECT_FALSE(form->tfdm().batch);
    // The payrolls before it (in list order) stay calculated, the rest untouched.
    EXPECT_GT(field(1, "NETUCRET").toDouble(), 0);
    // Cards 1 and 2, before card 5 in list order, are calculated and card 6 is not. The cursor is
    // left on card 2's row, and the batch flag is cleared even after the failure.
    EXPECT_GT(field(2, "NETUCRET").toDouble(), 0);
    EXPECT_DOUBLE_EQ(field(6, "NETUCRET").toDouble(), 0);
    EXPECT_EQ(form->listDataset().value(QStringLiteral("SICILID")).toInt(), 2);
    prompter.clear();

    // Once card 5's payroll is gone, the run completes. The summary counts 3 payrolls and reports
    // one changed: Fatma Su, whose payroll still had NETUCRET 0.
    db().exec(QStringLiteral("DELETE FROM PBORDRO WHERE BORDROID = 90"));
    prompter.answers = {Answer::Yes};
    trigger(*form, "mnuTumunuHesapla");
    EXPECT_TRUE(prompter.errors.isEmpty()) << allMessages().toStdString();
    EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("İşlem Başarıyla Tamamlandı...")});
    EXPECT_FALSE(form->tfdm().batch);
    EXPECT_GT(field(6, "NETUCRET").toDouble(), 0);
    const QString text = form->differencesText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("3 bordro hesaplandı, 1 bordroda değişiklik var.\n  Fatma Su : "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Net Ücret"))) << text.toStdString();
}

TEST_P(TFPBordroTest, FieldRulesWhileEditing)
{
    auto form = openForm();
    TDDSet& ds = form->listDataset();
    ds.edit();
    ds.setValue(QStringLiteral("ONCEKIBORC5"), 100.0);
    ds.setValue(QStringLiteral("ONCEKIAVANS"), 50.5);
    // The deductions reduce NETODENEN while editing, before any save: 17002.12 − (100 + 50.5) =
    // 16851.62.
    EXPECT_NEAR(ds.value(QStringLiteral("NETODENEN")).toDouble(), 17002.12 - 150.5, 0.001);
    ds.cancel();
    // Ayşe joined on 15 March: 17 days at most.
    ds.next();
    // Ayşe's work days run from 15 to 31 March, which is 17. So 18 missing days is refused and
    // reset to 0, while 5 is kept.
    ds.edit();
    ds.setValue(QStringLiteral("EGSAYI"), 18);
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Eksik Gün Sayısı Çalışma Gününden Fazla Olamaz...")});
    EXPECT_EQ(ds.value(QStringLiteral("EGSAYI")).toInt(), 0);
    prompter.clear();
    ds.setValue(QStringLiteral("EGSAYI"), 5);
    EXPECT_TRUE(prompter.errors.isEmpty());
    EXPECT_EQ(ds.value(QStringLiteral("EGSAYI")).toInt(), 5);
    ds.cancel();
}

TEST_P(TFPBordroTest, CustomerLimitsRefuseTheValueAtOnce)
{
    // Ali: SGK base and gross 20002.5.
    const struct {
        // Ali's base is 20002.5, and the limits equal 5% and 10% of it: 20002.5 × 0.05 = 1000.125
        // and 20002.5 × 0.10 = 2000.25.
        const char* key;
        const char* field;
        double limit;
        const char* message;
    } cases[] = {
        {"Vorsal", "HAYATSIND", 1000.125, "Girilen Personel Hayat Sigortası Tutarı Fazla. 1000,125 Tutarından Fazla Olamaz"},
        {"Vorsal", "EKMUAFIYET", 2000.25, "Girilen Bireysel Emeklilik Tutarı Fazla. 2000,25 Tutarından Fazla Olamaz..."},
        {"Kestrana Raporlari", "GVINDIRIM", 1000.125, "Girilen Personel Sağlık Sigortası Tutarı Fazla. 1000,125 Tutarından Fazla Olamaz..."},
    };
    auto form = openForm();
    TDDSet& ds = form->listDataset();
    for (const auto& c : cases) {
        const bool vorsal = qstrcmp(c.key, "Vorsal") == 0;
        // Exactly one of the two Menu keys is set to 1 for each case, selecting which limit rules
        // apply.
        sdm->WriteConfig(QStringLiteral("Menu"), QStringLiteral("Vorsal"), vorsal ? QStringLiteral("1") : QStringLiteral("0"));
        sdm->WriteConfig(QStringLiteral("Menu"), QStringLiteral("Kestrana Raporlari"), vorsal ? QStringLiteral("0") : QStringLiteral("1"));
        const QString field = QString::fromLatin1(c.field);
        prompter.clear();
        ds.edit();
        // A value 0.01 above the limit is refused at once and reset to 0, while the limit itself
        // is accepted.
        ds.setValue(field, c.limit + 0.01);
        EXPECT_EQ(prompter.errors, QStringList{QString::fromUtf8(c.message)}) << c.field;
        EXPECT_DOUBLE_EQ(ds.value(field).toDouble(), 0) << c.field;
        prompter.clear();
        ds.setValue(field, c.limit);
        EXPECT_TRUE(prompter.errors.isEmpty()) << c.field;
        ds.cancel();
    }
}

TEST_P(TFPBordroTest, DeductionLabelsRenamedAndStored)
{
    auto form = openForm();
    const auto click = [](QLabel* l) {
        // A single press event, with no release, is enough to start the rename prompt.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(l, &press);
    };
    QLabel* extra = form->findChild<QLabel*>(QStringLiteral("LONCEKIBORC5"));
    QLabel* advance = form->findChild<QLabel*>(QStringLiteral("LONCEKIAVANS"));
    ASSERT_NE(extra, nullptr);
    ASSERT_NE(advance, nullptr);
    EXPECT_EQ(extra->text(), QStringLiteral("Ek Kesinti 2"));
    // Each click takes the next queued answer. The apostrophe in the first caption must be stored
    // and shown exactly as typed.
    prompter.texts = {QStringLiteral("Yemek ' Kesintisi"), QStringLiteral("Avans")};
    click(extra);
    click(advance);
    EXPECT_EQ(prompter.questions, (QStringList{QStringLiteral("Etiket Değişikliği|Yeni Alan İsmini Giriniz"),
                                               QStringLiteral("Etiket Değişikliği|Yeni Alan İsmini Giriniz")}));
    EXPECT_EQ(extra->text(), QStringLiteral("Yemek ' Kesintisi"));
    // The captions are kept under "Bordro Ek Tipi Etiketleri" with the keys LblEk2 and Label15.
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("Bordro Ek Tipi Etiketleri"), QStringLiteral("LblEk2"), {}), QStringLiteral("Yemek ' Kesintisi"));
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("Bordro Ek Tipi Etiketleri"), QStringLiteral("Label15"), {}), QStringLiteral("Avans"));
    // Only the four extra deductions read their captions back.
    auto again = openForm();
    // In a fresh form, LONCEKIBORC5 reads its stored caption back, but LONCEKIAVANS shows its
    // default despite the stored "Avans".
    EXPECT_EQ(again->findChild<QLabel*>(QStringLiteral("LONCEKIBORC5"))->text(), QStringLiteral("Yemek ' Kesintisi"));
    EXPECT_EQ(again->findChild<QLabel*>(QStringLiteral("LONCEKIAVANS"))->text(), QStringLiteral("Önceki Avans"));
}

TEST_P(TFPBordroTest, TimesheetEditRecalculatesItsPayroll)
{
    // Another company's payroll never shows.
    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (2, 'DIGER')"));
    // Card 9's payroll, with one 30-day line, belongs to company 2, so no timesheet row may carry
    // BORDROID 90.
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, FIRMA, AKTIF) VALUES (9, '009', 2, 1)"));
    db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, PFIRMAID) VALUES (90, 9, 2024, 3, 2)"));
    db().exec(QStringLiteral("INSERT INTO PBORDROMESAI (MESAIID, BORDROID, GUN, SAAT) VALUES (1, 90, 30, 0)"));
    auto form = openForm();
    TFPuantaj* sheet = form->quickTimesheet();
    TDDSet& ds = sheet->listDataset();
    // All rows are fetched before scanning, so every row is checked for BORDROID 90. Ali's row is
    // the one with 26 days.
    ds.fetchAll();
    int ali = -1;
    for (int i = 0; i < ds.rowCount(); ++i) {
        ds.moveTo(i);
        EXPECT_NE(ds.value(QStringLiteral("BORDROID")).toInt(), 90);
        if (ds.value(QStringLiteral("ADI")).toString() == u"Ali" && ds.value(QStringLiteral("GUN")).toDouble() == 26)
            ali = i;
    }
    ASSERT_GE(ali, 0);
    ds.moveTo(ali);
    // Days and hours are typed in the grid; the names are not.
    const QAbstractItemModel* model = sheet->listGrid()->model();
    // Editability is read from the grid model's flags: GUN and SAAT are editable, ADI and MADI are
    // not.
    const auto editable = [&](const char* f) {
        return bool(model->flags(model->index(ali, sheet->listGrid()->columnOf(QString::fromLatin1(f)))) & Qt::ItemIsEditable);
    };
    EXPECT_TRUE(editable("GUN"));
    EXPECT_TRUE(editable("SAAT"));
    EXPECT_FALSE(editable("ADI"));
    EXPECT_FALSE(editable("MADI"));
    // line holds the key of Ali's PBORDROMESAI row, used to read the stored days back.
    const QVariant line = ds.value(QStringLiteral("PBORDROMESAI"));
    // "Yeniden Hesapla" calculates the line's payroll as it stands.
    db().exec(QStringLiteral("UPDATE PBORDRO SET NETUCRET = 0 WHERE SICILID = 1"));
    // NETUCRET is zeroed first, so the restored 17002.12 proves the sheet's own recalculation ran
    // on that line's payroll.
    sheet->action(QStringLiteral("mnuYenidenHesapla"))->trigger();
    EXPECT_NEAR(field(1, "NETUCRET").toDouble(), 17002.12, 0.001);
    EXPECT_TRUE(prompter.errors.isEmpty()) << allMessages().toStdString();
    const double gross = field(1, "MKAZANC").toDouble();
    // Posting 20 days stores the line and recalculates its payroll, changing MKAZANC. After the
    // save, one day-check error follows, and the payroll form shows "Gün 26,00 → 20,00".
    ds.setValue(QStringLiteral("GUN"), 20);
    ds.post();
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT GUN FROM PBORDROMESAI WHERE PBORDROMESAI = ?"), {line}).toDouble(), 20);
    EXPECT_NE(field(1, "MKAZANC").toDouble(), gross);
    // The day check speaks after the save, and the payroll form shows what changed.
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_TRUE(prompter.errors[0].startsWith(QStringLiteral("Bu personelin Toplam Gün Sayısı Normal Çalışma Durumunda <")))
        << prompter.errors[0].toStdString();
    EXPECT_TRUE(form->differencesText().contains(QStringLiteral("  * Mesai NORMAL"))) << form->differencesText().toStdString();
    EXPECT_TRUE(form->differencesText().contains(QStringLiteral(": Gün 26,00 → 20,00"))) << form->differencesText().toStdString();
    prompter.clear();

    // A stopping check takes the line back and keeps the edit.
    sdm->session().StopSaveOnWorkDayCheck = true;
    // With the stopping check on, the post throws and the line stays at 20 in the database. The
    // dataset stays in Edit holding 18.
    ds.setValue(QStringLiteral("GUN"), 18);
    EXPECT_THROW(ds.post(), UserError);
    EXPECT_EQ(ds.state(), TDDSet::State::Edit);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT GUN FROM PBORDROMESAI WHERE PBORDROMESAI = ?"), {line}).toDouble(), 20);
    ds.cancel();

    // Each line tests its own payroll's month.
    sdm->session().StopSaveOnWorkDayCheck = false;
    // With March locked, the post must throw UserError carrying kCancelled. The try/catch checks
    // the message itself, and the stored days remain 20.
    payroll::writePayrollLock(*sdm, 1, 2024, 3);
    ds.setValue(QStringLiteral("GUN"), 26);
    try {
        ds.post();
        ADD_FAILURE() << "posted on a locked month";
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), kCancelled);
    }
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT GUN FROM PBORDROMESAI WHERE PBORDROMESAI = ?"), {line}).toDouble(), 20);
    sheet->close();
}

// Each TEST_P of the fixture runs once per database engine.
MORVENA_ON_BOTH_ENGINES(TFPBordroTest);
