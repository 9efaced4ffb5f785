// The company, definition and cost screens on both engines: declared
// columns against the layout, opening, the delete refusals, the company
// restriction, the remote field, the cost checks and summary.
#include "core/sqlerror.h"
#include "db/schema.h"
#include "forms/tddset.h"
#include "forms/ui/listgrid.h"
#include "personnel/ui/screens.h"
#include "personnel/ui/tfkaraliste.h"
#include "personnel/ui/tfmaliyettanim.h"
#include "personnel/ui/tfpekler.h"
#include "personnel/ui/tfpersonelmaliyet.h"
#include "personnel/ui/tfpfirma.h"
#include "personnel/ui/tfpservis.h"
#include "personnel/ui/tfpsiceski.h"
#include "personnel/ui/tfpunvan.h"
#include "personnel/ui/tftelkesinti.h"
#include "support/screencheck.h"
#include "support/testdb.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

using namespace morvena;
using morvena::test::DbTest;

// Every personnel screen's declared columns are checked against its layout, without a database.
TEST(PersonnelScreens, DeclaredColumnsExistInTheLayout)
{
    for (const ScreenDef* s : personnelScreens())
        test::expectScreenInLayout(*s);
}

// Fixture: user S with the PERSONEL right at level 7. Company 1 has a UZAK connection and company
// 3 none. Position 5 in department URT has a budget of 2 x 1500, and card 1 is inactive in company
// 1.
class PersonnelScreensTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, YGRUBU, PERSONEL) VALUES ('S', 'Supervisor', 7, 0, 1)"));
        sdm->session().CurrentUserCode = QStringLiteral("S");
        sdm->session().CurrentUserLevel = 7;
        db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN, UZAK) VALUES (1, 'ANA', 'Ana Şirket', 'server=x;pwd=y'), "
                                 "(3, 'DEPO', 'Depo Ltd', NULL)"));
        db().exec(QStringLiteral("INSERT INTO PDEPARTMAN (DEPKODU, DEPADI) VALUES ('URT', 'Üretim')"));
        db().exec(QStringLiteral("INSERT INTO PUNVAN (UNVANID, UNVANKODU, UNVANADI, DEPTKODU, P03, M03) VALUES (5, 'U', 'Usta', 'URT', 2, 1500)"));
        db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, FIRMA, UNVANID, DEPT, AKTIF, CALISIYOR) VALUES "
                                 "(1, '0001', 'Ayşe', 'Yılmaz', 1, 5, 'URT', 0, 0)"));
    }
    // The value a list shows in a field of its current row.
    static QVariant shown(StdListForm& form, const char* field) { return form.listDataset().value(QString::fromLatin1(field)); }
};

TEST_P(PersonnelScreensTest, EveryScreenOpensWithItsColumns)
{
    // One row each for the cost, cost definition and card history tables, so those screens have a
    // current row to show.
    db().exec(QStringLiteral("INSERT INTO PMALIYET (SICILID, TARIH, ISLEM, BORC) VALUES (1, ?, 'Yemek', 10)"), {QDate(2024, 3, 5)});
    db().exec(QStringLiteral("INSERT INTO PSICILMLYTTANIM (SICILID, CSEKLI, BORC) VALUES (1, 'Borc', 10)"));
    db().exec(QStringLiteral("INSERT INTO PSICESKI (SICILID, SICILNO, UNVANID) VALUES (1, '0001', 5)"));
    // The order here fixes the indexes used below: 1 positions, 3 history, 6 cost definitions, 7
    // cost summary.
    const std::vector<std::unique_ptr<StdListForm>> forms = [this] {
        std::vector<std::unique_ptr<StdListForm>> v;
        v.emplace_back(new TFPFirma(*sdm));
        v.emplace_back(new TFPUNVAN(*sdm));
        v.emplace_back(new TFPEkler(*sdm));
        v.emplace_back(new TFPSICESKI(*sdm));
        v.emplace_back(new TFKaraListe(*sdm));
        v.emplace_back(new TFPSERVIS(*sdm));
        v.emplace_back(new TFMaliyetTanim(*sdm));
        v.emplace_back(new TFPersonelMaliyet(*sdm));
        return v;
    }();
    for (const auto& form : forms) {
        form->show();
        EXPECT_TRUE(form->listDataset().isOpen()) << form->caption().toStdString();
        // Errors raised while opening are collected by the prompter and cleared after each form,
        // so a failure names a single screen.
        EXPECT_TRUE(prompter.errors.isEmpty()) << form->caption().toStdString() << ": " << prompter.errors.join(u'|').toStdString();
        prompter.clear();
    }
    // Read and calculated columns come with the rows.
    EXPECT_EQ(shown(*forms[1], "DEPADI").toString(), QStringLiteral("Üretim"));
    EXPECT_DOUBLE_EQ(shown(*forms[1], "BTOPLAM").toDouble(), 3000.0);
    EXPECT_EQ(shown(*forms[3], "UNVANADI").toString(), QStringLiteral("Usta"));
    EXPECT_EQ(shown(*forms[6], "ADI").toString(), QStringLiteral("Ayşe"));
    // DONEMT comes from TARIH 2024-03-05 as "202403".
    EXPECT_EQ(shown(*forms[7], "DONEMT").toString(), QStringLiteral("202403"));
    // The password-like remote connection is never a list column.
    const int uzak = forms[0]->listGrid()->columnOf(QStringLiteral("UZAK"));
    EXPECT_FALSE(forms[0]->listGrid()->visibleColumns().contains(uzak));
}

TEST_P(PersonnelScreensTest, CompanyCardsUnderRestrictionAndRefusals)
{
    // FIRMA ',3,' limits the user to company 3, and remote companies are switched off.
    db().exec(QStringLiteral("UPDATE [USER] SET FIRMA = ',3,' WHERE KODU = 'S'"));
    sdm->session().RemoteCompanyActive = false;
    TFPFirma form(*sdm);
    form.show();
    EXPECT_EQ(form.totalRows(), 1);
    EXPECT_EQ(shown(form, "FIRMAID").toInt(), 3);
    // The company lookup of other screens follows the same restriction.
    TFKaraListe blacklist(*sdm);
    auto* company = blacklist.findChild<QComboBox*>(QStringLiteral("DBFIRMAID"));
    ASSERT_NE(company, nullptr);
    // The lookup holds an empty choice plus company 3 only.
    ASSERT_EQ(company->count(), 2);  // the empty choice and company 3
    EXPECT_EQ(company->itemData(1).toInt(), 3);
    // Remote companies off: the field is hidden, its value kept.
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("DBUZAK"))->isHidden());
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("LUZAK"))->isHidden());
    // With remote companies off, the consolidation action is not created at all.
    EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("mnuKonsolide")), nullptr);

    db().exec(QStringLiteral("UPDATE [USER] SET FIRMA = NULL WHERE KODU = 'S'"));
    TFPFirma all(*sdm);
    all.show();
    EXPECT_EQ(all.totalRows(), 2);
    ASSERT_EQ(shown(all, "FIRMAID").toInt(), 1);
    // Company 1 has only an inactive card: it stays.
    prompter.answers = {Answer::Yes};
    all.KayitSil();
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Bu Firmaya Bağlı Siciller Var Silemezsiniz !")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT UZAK FROM PFIRMA WHERE FIRMAID = 1")).toString(), QStringLiteral("server=x;pwd=y"));
    prompter.clear();
    // Company 3 has no cards, so its delete goes through and one company remains.
    all.goNext();
    prompter.answers = {Answer::Yes};
    all.KayitSil();
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'|').toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PFIRMA")).toInt(), 1);
}

TEST_P(PersonnelScreensTest, RemoteCompaniesShowTheMaskedFieldAndConsolidationEntry)
{
    sdm->session().RemoteCompanyActive = true;
    QStringList opened;
    // Only TFKonsolide counts as registered, and opening a form just records its class name.
    sdm->hooks().formRegistered = [](const QString& c) { return c == QLatin1String("TFKonsolide"); };
    sdm->hooks().openForm = [&opened](const FormRequest& r) {
        opened << r.className;
        return 0;
    };
    TFPFirma form(*sdm);
    form.show();
    auto* uzak = form.findChild<QLineEdit*>(QStringLiteral("DBUZAK"));
    ASSERT_NE(uzak, nullptr);
    EXPECT_FALSE(uzak->isHidden());
    EXPECT_EQ(uzak->echoMode(), QLineEdit::Password);
    QAction* consolidate = form.findChild<QAction*>(QStringLiteral("mnuKonsolide"));
    ASSERT_NE(consolidate, nullptr);
    // Company 1 has a UZAK value, so consolidation opens.
    consolidate->trigger();  // company 1 has its remote connection
    EXPECT_EQ(opened, QStringList{QStringLiteral("TFKonsolide")});
    form.goNext();
    // Company 3's UZAK is NULL: a warning is shown and no second form opens.
    consolidate->trigger();
    EXPECT_EQ(prompter.warnings, QStringList{QStringLiteral("Firma Kartında Uzak Bağlantı Bilgisini Tanımlayınız..")});
    EXPECT_EQ(opened.size(), 1);
}

TEST_P(PersonnelScreensTest, PositionsNumberedAndKeptWhileUsed)
{
    // Together with inactive card 1, two active cards in companies 1 and 3 make 3 users of
    // position 5.
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, FIRMA, UNVANID, AKTIF, CALISIYOR) VALUES (2, '2', 1, 5, 1, 1), "
                             "(3, '3', 3, 5, 1, 1)"));
    TFPUNVAN form(*sdm);
    form.show();
    prompter.answers = {Answer::Yes};
    form.KayitSil();
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Bu Kodda Tanımlı Siciller Var ; Silinemez ! Adet : 3")});
    prompter.clear();

    // A new position must get an id above the current maximum.
    const int before = sdm->SqlValue(QStringLiteral("SELECT MAX(UNVANID) FROM PUNVAN"));
    form.addRecord();
    form.listDataset().setValue(QStringLiteral("UNVANADI"), QStringLiteral("Kalfa"));
    ASSERT_TRUE(form.saveRecord()) << prompter.errors.join(u'|').toStdString();
    const int id = db().scalar(QStringLiteral("SELECT UNVANID FROM PUNVAN WHERE UNVANADI = 'Kalfa'")).toInt();
    EXPECT_GT(id, before);
}

TEST_P(PersonnelScreensTest, CostDefinitionRefusedByItsWorkingMode)
{
    TFMaliyetTanim form(*sdm);
    form.show();
    form.addRecord();
    TDDSet& ds = form.listDataset();
    ds.setValue(QStringLiteral("SICILID"), 1);
    ds.setValue(QStringLiteral("CSEKLI"), QStringLiteral("BorcAlacak"));
    ds.setValue(QStringLiteral("BORC"), 100.0);
    // The save is refused with the definition check's message behind a prefix, and no row is
    // written; once ALACAK is set the same record saves.
    EXPECT_FALSE(form.saveRecord());
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Kayıt yapılamadı : Çalışma Şekli BorçAlacak İken Borç ve Alacak Boş Geçilemez..")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSICILMLYTTANIM")).toInt(), 0);
    prompter.clear();
    ds.setValue(QStringLiteral("ALACAK"), 40.0);
    EXPECT_TRUE(form.saveRecord()) << prompter.errors.join(u'|').toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSICILMLYTTANIM")).toInt(), 1);
}

TEST_P(PersonnelScreensTest, CostSummaryShownAndSentToASpreadsheet)
{
    // Both rows belong to card 1 in department URT, so they form one March row.
    db().exec(QStringLiteral("INSERT INTO PMALIYET (SICILID, TARIH, ISLEM, BORC, ALACAK) VALUES (1, ?, 'Yemek', 10, 0), (1, ?, 'Yol', 0, 4)"),
              {QDate(2024, 3, 5), QDate(2024, 3, 6)});
    TFPersonelMaliyet form(*sdm);
    form.show();
    QTableWidget* pivot = form.pivotGrid();
    ASSERT_EQ(pivot->rowCount(), 1);
    ASSERT_EQ(pivot->columnCount(), 6);
    EXPECT_EQ(pivot->item(0, 0)->text(), QStringLiteral("202403"));
    EXPECT_EQ(pivot->item(0, 1)->text(), QStringLiteral("Üretim"));
    EXPECT_EQ(pivot->horizontalHeaderItem(5)->text(), QStringLiteral("Yol Alacak"));
    // Amounts are shown with two decimals and a decimal comma.
    EXPECT_EQ(pivot->item(0, 5)->text(), QStringLiteral("4,00"));

    QStringList openedFiles;
    form.seams().openFile = [&openedFiles](const QString& p) { openedFiles << p; };
    const QString target = home->filePath(QStringLiteral("maliyet"));
    // The queued path answers the save dialog; ".xlsx" is appended to it. The file begins with
    // "PK", the zip signature an xlsx file starts with.
    prompter.files = {target};
    form.findChild<QAction*>(QStringLiteral("mnuExceleGonder"))->trigger();
    ASSERT_EQ(openedFiles, QStringList{target + QStringLiteral(".xlsx")});
    QFile f(openedFiles.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == "PK");
    // Cancelled: nothing written, nothing opened.
    form.findChild<QAction*>(QStringLiteral("mnuExceleGonder"))->trigger();
    EXPECT_EQ(openedFiles.size(), 1);
}

TEST_P(PersonnelScreensTest, DeductionsFromAPickedSheetIntoThePayrolls)
{
    db().exec(QStringLiteral("UPDATE [USER] SET UCRETY = 1 WHERE KODU = 'S'"));
    db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, YIL, AY, PFIRMAID, SICILNO, ONCEKIAVANS) VALUES (1, 2024, 3, 1, '0001', 0)"));
    const QString path = home->filePath(QStringLiteral("telefon.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Semicolon-separated with a decimal comma; 12,5 must arrive as 12.5.
    f.write("YIL;AY;FIRMANO;SICILNO;ONCEKIAVANS\r\n2024;3;1;0001;12,5\r\n");
    f.close();

    TFTelKesinti form(*sdm);
    prompter.files = {path};
    form.findChild<QPushButton*>(QStringLiteral("BtnDosya"))->click();
    ASSERT_EQ(form.grid()->rowCount(), 1);
    EXPECT_EQ(form.grid()->item(0, 3)->text(), QStringLiteral("0001"));
    EXPECT_EQ(form.grid()->horizontalHeaderItem(4)->text(), QStringLiteral("ONCEKIAVANS"));
    // Answering No to the confirmation leaves the payroll at 0.
    prompter.answers = {Answer::No};
    form.findChild<QPushButton*>(QStringLiteral("BtnAktar"))->click();
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT ONCEKIAVANS FROM PBORDRO")).toDouble(), 0);
    prompter.answers = {Answer::Yes};
    form.findChild<QPushButton*>(QStringLiteral("BtnAktar"))->click();
    // The confirmation is asked before the transfer, and the success note asks for all payrolls to
    // be recalculated.
    EXPECT_EQ(prompter.questions.last(), QStringLiteral("Kesintiler Excelden Bordrolara Aktarılacaktır.Emin misiniz?"));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT ONCEKIAVANS FROM PBORDRO")).toDouble(), 12.5);
    EXPECT_EQ(prompter.infos.last(),
              QStringLiteral("Aktarım Başarıyla Tamamlandı.\n Bordro Formunda Tüm Bordroları Yeniden Hesapla Servisini Çalıştırınız.."));
}

MORVENA_ON_BOTH_ENGINES(PersonnelScreensTest);
