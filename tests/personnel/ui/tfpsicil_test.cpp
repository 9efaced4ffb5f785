// The personnel card on both engines: its record tabs and detail lists,
// the company restriction, inactive cards, the wage right on the record
// page, new-card defaults, standing additions, labels, groups and the
// commands that wait for forms of other areas.
#include "core/installdir.h"
#include "db/schema.h"
#include "forms/listtexts.h"
#include "forms/tddset.h"
#include "forms/ui/detailtab.h"
#include "forms/ui/tflcsecim.h"
#include "personnel/ui/tfkaraliste.h"
#include "personnel/ui/tfpsicil.h"
#include "support/modal.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace morvena;
using morvena::test::DbTest;
using morvena::test::onModal;

// This needs no database: each detail definition must name a table the schema knows, and that
// table must hold its key and every listed column. A failure reports the table, or the table and
// field.
TEST(TFPSicilLayout, DetailListsExistInTheLayout)
{
    const db::Schema& schema = db::Schema::instance();
    for (const DetailDef& d : TFPSicil::detailDefs()) {
        const db::Table* t = schema.table(d.table);
        ASSERT_NE(t, nullptr) << d.table.toStdString();
        EXPECT_NE(t->column(d.key), nullptr) << d.table.toStdString();
        for (const ListGrid::Column& c : d.columns)
            EXPECT_NE(t->column(c.field), nullptr) << d.table.toStdString() << '.' << c.field.toStdString();
    }
}

// The fixture gives each test a supervisor user S as the session user, with the active period set
// to March 2024. It also adds companies, departments, positions, three complete cards and some
// account and leave rows.
class TFPSicilTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // UCRETY and IKPY start at 1, and single tests clear them to check the wage right and the
        // personnel-management right.
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, YGRUBU, UCRETY, IKPY) VALUES ('S', 'Supervisor', 7, 0, 1, 1)"));
        sdm->session().CurrentUserCode = QStringLiteral("S");
        sdm->session().CurrentUserLevel = 7;
        sdm->session().ActiveYear = 2024;
        sdm->session().ActiveMonth = 3;
        // Company 12 contains the digits of company 2, so a ",12," restriction matched as a
        // substring would let card 0002 through.
        db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (2, 'IKI'), (12, 'ONIKI')"));
        db().exec(QStringLiteral("INSERT INTO PDEPARTMAN (DEPKODU, DEPADI) VALUES ('URT', 'Üretim'), ('MUH', 'Muhasebe')"));
        // Each position points at a department through DEPTKODU, which is what the department
        // filter below relies on.
        db().exec(QStringLiteral("INSERT INTO PUNVAN (UNVANID, UNVANADI, DEPTKODU) VALUES (1, 'Usta', 'URT'), (2, 'Şef', 'MUH')"));
        db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, FIRMA, DEPT, UCRET, AKTIF, CALISIYOR) VALUES "
                                 "(1, '0001', 'Ayşe', 'Yılmaz', 12, 'URT', 25000, 1, 1), (2, '0002', 'Ali', 'Kaya', 2, 'MUH', 30000, 1, 1), "
                                 "(3, '0003', 'Veli', 'Eski', 12, 'URT', 20000, 0, 0)"));
        // Complete cards: a save of any of them passes its checks.
        db().exec(QStringLiteral("INSERT INTO EBKANUN (KANUN, ACIKLAMA) VALUES ('05510', 'Sosyal Sigortalar')"));
        db().exec(QStringLiteral("INSERT INTO EBBELGETURU (BTURU, ACIKLAMA) VALUES ('01', 'Tüm Sigorta Kolları')"));
        // With no WHERE clause the update fills the required fields of all three cards.
        db().exec(QStringLiteral("UPDATE PSICIL SET ISEGIRIS = ?, CINSIYETI = 'Bayan', UCRETSTATUSU = 'AY', EBKANUN = '05510', EBBELGETURU = '01', "
                                 "BORDROTIPI = 'MAAS', SIGORTASTATUSU = 'NORMAL', TCKIMLIKNO = '11111111111'"),
                  {QDate(2023, 2, 1)});
        // Card 1 owes 100 and has paid 40, and card 2 owes 7. These rows are read by the
        // detail-list test.
        db().exec(QStringLiteral("INSERT INTO PBORCISL (SICILID, TARIH, BORC, ALACAK) VALUES (1, ?, 100, 40), (2, ?, 7, 0)"),
                  {QDate(2024, 1, 5), QDate(2024, 1, 6)});
        // Card 1 has a leave right of 14 + 0 and has used 5 + 2, so 7 days remain.
        db().exec(QStringLiteral("INSERT INTO PIZIN (SICILID, IZINHAK, IZINKULLAN) VALUES (1, 14, 5), (1, 0, 2)"));
    }
    // The form is shown before it is returned, because later tests give its grid focus and send it
    // keys.
    std::unique_ptr<TFPSicil> open()
    {
        auto form = std::make_unique<TFPSicil>(*sdm);
        form->show();
        return form;
    }
    // Returns the SICILNO of each dataset row, in dataset order.
    static QStringList cards(TFPSicil& form)
    {
        QStringList out;
        form.listDataset().forEachRow([&](int, const QVariantList&) { return true; });
        for (int r = 0; r < form.listDataset().rowCount(); ++r)
            out << form.listDataset().rowValue(r, form.listDataset().fieldIndex(QStringLiteral("SICILNO"))).toString();
        return out;
    }
    // Selects a tab by its visible title. A title that matches no tab leaves the current tab as it
    // is.
    static void showTab(TFPSicil& form, const QString& title)
    {
        QTabWidget* tabs = form.recordTabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == title)
                tabs->setCurrentIndex(i);
    }
};

TEST_P(TFPSicilTest, RecordPageHasItsElevenTabs)
{
    const auto form = open();
    QStringList titles;
    for (int i = 0; i < form->recordTabs()->count(); ++i)
        titles << form->recordTabs()->tabText(i);
    // "Adres " keeps its trailing space, since titles are compared exactly.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Sicil"), QStringLiteral("Finans"), QStringLiteral("Adres "), QStringLiteral("EkBilgi"),
                                   QStringLiteral("Yakınları"), QStringLiteral("Hesap"), QStringLiteral("Geçmiş"), QStringLiteral("İzinler"),
                                   QStringLiteral("Çal.Gün"), QStringLiteral("İbraname"), QStringLiteral("Maliyet")}));
    // The cost tab waits for its setting.
    EXPECT_FALSE(form->recordTabs()->isTabVisible(10));
    // The prompter collects every error message, and opening the form must raise none.
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'|').toStdString();
}

TEST_P(TFPSicilTest, ActiveCardsOfTheUsersCompaniesAndInactiveOnRequest)
{
    // Limits user S to company 12. Card 0002 belongs to company 2, and card 0003 is inactive, so
    // only 0001 is listed.
    db().exec(QStringLiteral("UPDATE [USER] SET FIRMA = ',12,' WHERE KODU = 'S'"));
    const auto form = open();
    EXPECT_EQ(cards(*form), QStringList{QStringLiteral("0001")});
    auto* company = form->findChild<QComboBox*>(QStringLiteral("DBFIRMA"));
    // Company 2 is left out of the company choice, so company 12 sits at index 1 of two entries.
    ASSERT_EQ(company->count(), 2);
    EXPECT_EQ(company->itemData(1).toInt(), 12);

    // Without the personnel-management right nothing changes.
    db().exec(QStringLiteral("UPDATE [USER] SET IKPY = 0 WHERE KODU = 'S'"));
    // With IKPY at 0 the request to show inactive cards changes nothing.
    form->showInactiveCards();
    EXPECT_EQ(cards(*form), QStringList{QStringLiteral("0001")});
    db().exec(QStringLiteral("UPDATE [USER] SET IKPY = 1 WHERE KODU = 'S'"));
    // The key click reaches the grid's Ctrl+Shift+R shortcut only when the window is active and
    // the grid has focus.
    QApplication::setActiveWindow(form.get());
    form->listGrid()->setFocus();
    QTest::keyClick(form->listGrid(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(form->showsInactiveCards());
    // Inactive card 0003 now appears, but the company restriction still keeps 0002 out.
    EXPECT_EQ(cards(*form), (QStringList{QStringLiteral("0001"), QStringLiteral("0003")}));
}

TEST_P(TFPSicilTest, DetailListsFollowTheCurrentCard)
{
    const auto form = open();
    form->editRecord();
    // The account detail opens when its tab is shown and is filtered on the current card 1. That
    // gives one row, and an info line built from debt 100 and credit 40.
    showTab(*form, QStringLiteral("Hesap"));
    DetailTab* account = form->detailTab(QStringLiteral("PBORCISL"));
    ASSERT_TRUE(account->dataset().isOpen());
    EXPECT_EQ(account->dataset().rowCount(), 1);
    EXPECT_EQ(account->infoLine()->text(), balanceLine(true, 100, true, 40));
    // Moving to card 2 filters the detail again, so its only row has BORC 7.
    form->goNext();
    EXPECT_EQ(account->dataset().value(QStringLiteral("BORC")).toDouble(), 7.0);

    form->goFirst();
    showTab(*form, QStringLiteral("İzinler"));
    EXPECT_FALSE(account->dataset().isOpen());  // closed while hidden
    // The leave line works out 14 - (5 + 2) = 7 from card 1's two PIZIN rows.
    EXPECT_EQ(form->detailTab(QStringLiteral("PIZIN"))->infoLine()->text(), QStringLiteral("Kalan İzin Hakkı : 7"));

    // A new account row belongs to the card and is dated today.
    showTab(*form, QStringLiteral("Hesap"));
    // After goFirst the current card is 1 again. The added row takes that card's SICILID and
    // today's date, and the test only sets BORC.
    account->findChild<QPushButton*>(QStringLiteral("BtnEkle"))->click();
    account->dataset().setValue(QStringLiteral("BORC"), 5.0);
    account->dataset().post();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PBORCISL WHERE SICILID = 1 AND TARIH = ?"), {QDate::currentDate()}).toInt(), 1);
}

TEST_P(TFPSicilTest, WagesShowAsStarsWithoutTheRight)
{
    // Clearing UCRETY removes the wage right before the form opens.
    db().exec(QStringLiteral("UPDATE [USER] SET UCRETY = 0 WHERE KODU = 'S'"));
    const auto form = open();
    // All three wage editors stay in the layout but mask their text with the Password echo mode.
    for (const char* f : {"DBUCRET", "DBEKMALIYET", "DBILKUCRET"}) {
        auto* e = form->findChild<QLineEdit*>(QString::fromLatin1(f));
        ASSERT_NE(e, nullptr) << f;
        EXPECT_EQ(e->echoMode(), QLineEdit::Password) << f;
    }
    EXPECT_FALSE(form->wagesVisible());
    // Out of the list, so out of its exports and the clipboard too.
    for (const char* f : {"UCRET", "EKMALIYET", "ILKUCRET"})
        EXPECT_FALSE(form->listGrid()->visibleColumns().contains(form->listGrid()->columnOf(QString::fromLatin1(f)))) << f;
    // The export carries only visible columns, so "Ücret" is missing while "Adı" is there. No row
    // holds card 1's wage of 25000.0.
    const ExportTable shown = form->listGrid()->exportTable(QStringLiteral("Sicil"));
    EXPECT_FALSE(shown.headers.contains(QStringLiteral("Ücret")));
    EXPECT_TRUE(shown.headers.contains(QStringLiteral("Adı")));
    for (const QVariantList& row : shown.rows)
        EXPECT_FALSE(row.contains(QVariant(25000.0)));
    // The blacklist form hides its UCRET column under the same right.
    TFKaraListe blacklist(*sdm);
    blacklist.show();
    EXPECT_FALSE(blacklist.listGrid()->visibleColumns().contains(blacklist.listGrid()->columnOf(QStringLiteral("UCRET"))));
    // Saving another field keeps the wage.
    form->editRecord();
    form->listDataset().setValue(QStringLiteral("GOREVI"), QStringLiteral("Usta"));
    // The save must not write the masked editor's contents over the stored wage of 25000.
    ASSERT_TRUE(form->saveRecord()) << prompter.errors.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT UCRET FROM PSICIL WHERE SICILID = 1")).toDouble(), 25000.0);
}

TEST_P(TFPSicilTest, NewCardDefaultsAndStandingAdditions)
{
    // Addition 13 contains the digit of addition 3, so a whole-code match must leave it unticked
    // when EKKESINTI is ",3,".
    db().exec(QStringLiteral("INSERT INTO PEKLER (EKOTOID, EKADI) VALUES (3, 'Yemek'), (7, 'Yol'), (13, 'Prim')"));
    const auto form = open();
    form->addRecord();
    TDDSet& ds = form->listDataset();
    EXPECT_EQ(ds.value(QStringLiteral("AKTIF")).toInt(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("CALISIYOR")).toInt(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("AGHESAPLA")).toInt(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("UCRETSTATUSU")).toString(), QStringLiteral("AY"));
    EXPECT_EQ(ds.value(QStringLiteral("SIGORTASTATUSU")).toString(), QStringLiteral("NORMAL"));
    // The new card's SICILID must be above 3, the highest one already in PSICIL.
    EXPECT_GT(ds.value(QStringLiteral("SICILID")).toInt(), 3);
    // After the cancel the dataset is back on an existing card, and its EKKESINTI is then set
    // directly.
    form->cancelRecord();

    ds.setValue(QStringLiteral("EKKESINTI"), QStringLiteral(",3,"));
    onModal<TFLCSecim>([](TFLCSecim* d) {
        // List rows follow the codes 3, 7 and 13. Ticking 7 as well and accepting gives ",3,7,".
        EXPECT_EQ(d->list()->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(d->list()->item(2)->checkState(), Qt::Unchecked);  // 13 is not 3
        d->list()->item(1)->setCheckState(Qt::Checked);
        d->accept();
    });
    // The action opens the choice list with the card's current EKKESINTI and writes the accepted
    // codes back into the field.
    form->findChild<QAction*>(QStringLiteral("BtnEkKesinti"))->trigger();
    EXPECT_EQ(ds.value(QStringLiteral("EKKESINTI")).toString(), QStringLiteral(",3,7,"));
}

TEST_P(TFPSicilTest, LabelsGroupsAndPositionsOfTheDepartment)
{
    // PGrup.txt sits in the install directory with CRLF line ends. The group combo ends up with
    // three entries, with URETIM at index 2.
    QFile groups(sdm->installDir().path(QStringLiteral("PGrup.txt")));
    ASSERT_TRUE(groups.open(QIODevice::WriteOnly));
    groups.write("IDARI\r\nURETIM\r\n");
    groups.close();
    // The config key LEk2 relabels LEKKOD2, and LEKKOD1, which has no key, keeps "Ek1".
    sdm->WriteConfig(QStringLiteral("Sicil Ek Tipi Etiketleri"), QStringLiteral("LEk2"), QStringLiteral("Dolap No"));
    const auto form = open();
    auto* group = form->findChild<QComboBox*>(QStringLiteral("DBGRUBU"));
    ASSERT_EQ(group->count(), 3);
    EXPECT_EQ(group->itemText(2), QStringLiteral("URETIM"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LEKKOD2"))->text(), QStringLiteral("Dolap No"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LEKKOD1"))->text(), QStringLiteral("Ek1"));

    // Clicking the label asks for a text, here taken from the queued prompter answer. The label
    // shows the answer, and it is stored under LEk1.
    prompter.texts = {QStringLiteral("Servis Hattı")};
    QTest::mouseClick(form->findChild<QLabel*>(QStringLiteral("LEKKOD1")), Qt::LeftButton);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LEKKOD1"))->text(), QStringLiteral("Servis Hattı"));
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("Sicil Ek Tipi Etiketleri"), QStringLiteral("LEk1"), QString()), QStringLiteral("Servis Hattı"));

    // Choosing a department offers only its positions.
    auto* dept = form->findChild<QComboBox*>(QStringLiteral("DBDEPT"));
    form->editRecord();
    dept->setCurrentIndex(dept->findData(QStringLiteral("MUH")));
    // setCurrentIndex does not emit activated, so the signal is sent by hand. The position combo
    // is then refilled with MUH's positions: two entries, with Şef at index 1.
    Q_EMIT dept->activated(dept->currentIndex());
    auto* position = form->findChild<QComboBox*>(QStringLiteral("DBUNVANID"));
    ASSERT_EQ(position->count(), 2);
    EXPECT_EQ(position->itemText(1), QStringLiteral("Şef"));
}

TEST_P(TFPSicilTest, CommandsWaitForTheirForms)
{
    QList<FormRequest> opened;
    // The hook reports only TFPSICESKI and TFPBordro as registered. openForm records each request
    // and returns 0 instead of opening anything.
    sdm->hooks().formRegistered = [](const QString& c) { return c == QLatin1String("TFPSICESKI") || c == QLatin1String("TFPBordro"); };
    sdm->hooks().openForm = [&opened](const FormRequest& r) {
        opened << r;
        return 0;
    };
    const auto form = open();
    auto action = [&form](const char* name) { return form->findChild<QAction*>(QString::fromLatin1(name)); };
    // These two commands stay disabled because the hook does not report their forms.
    EXPECT_FALSE(action("BtnFotoCek")->isEnabled());
    EXPECT_FALSE(action("mnuPDFormu")->isEnabled());
    ASSERT_TRUE(action("BtnBordroGor")->isEnabled());
    action("BtnBordroGor")->trigger();
    action("BtnGecmis")->trigger();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].className, QStringLiteral("TFPBordro"));
    // The payroll form gets card 1's id as its parameter, and the history form gets a SICILID
    // condition.
    EXPECT_EQ(opened[0].params, QVariantList{1});
    EXPECT_EQ(opened[1].className, QStringLiteral("TFPSICESKI"));
    EXPECT_EQ(opened[1].condition, QStringLiteral("SICILID = ?"));

    // The wage right is read when the command is triggered. Without it an error is shown and no
    // request is made.
    db().exec(QStringLiteral("UPDATE [USER] SET UCRETY = 0 WHERE KODU = 'S'"));
    action("BtnBordroGor")->trigger();
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Giriş Yetkiniz Yok...")});
    EXPECT_EQ(opened.size(), 2);
}

TEST_P(TFPSicilTest, SaveChecksBlacklistAndArchive)
{
    // The blacklist entry is in upper case with a dotted İ, while the names typed below are in
    // lower case. The question is still asked, so the name match ignores case.
    db().exec(QStringLiteral("INSERT INTO KARALISTE (ADI, SOYADI, SEBEBI) VALUES ('ALİ', 'KAYA', 'Devamsızlık')"));
    const auto form = open();
    TDDSet& ds = form->listDataset();
    form->editRecord();
    ds.setValue(QStringLiteral("ADI"), QString());
    // An empty ADI stops the save with a message and leaves the stored name untouched.
    EXPECT_FALSE(form->saveRecord());
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Adı Doldurulmalıdır")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ADI FROM PSICIL WHERE SICILID = 1")).toString(), QStringLiteral("Ayşe"));
    prompter.clear();

    // A blacklisted name: "no" leaves the card unsaved, without a message.
    ds.setValue(QStringLiteral("ADI"), QStringLiteral("ali"));
    ds.setValue(QStringLiteral("SOYADI"), QStringLiteral("kaya"));
    // The queued No answers the blacklist question. The save returns false and the dataset stays
    // in Edit, so the user can keep editing.
    prompter.answers = {Answer::No};
    EXPECT_FALSE(form->saveRecord());
    EXPECT_EQ(prompter.questions, QStringList{QStringLiteral("Girilen Kayıt Kara Listede;Görüntülensinmi?")});
    EXPECT_TRUE(prompter.errors.isEmpty());
    EXPECT_EQ(ds.state(), TDDSet::State::Edit);

    // A reason puts the card on the list; an exit date archives the period once.
    ds.setValue(QStringLiteral("ADI"), QStringLiteral("Ayşe"));
    ds.setValue(QStringLiteral("SOYADI"), QStringLiteral("Yılmaz"));
    // A KARALISTE reason together with an exit date adds a blacklist row carrying that date, and
    // copies the period into PSICESKI.
    ds.setValue(QStringLiteral("KARALISTE"), QStringLiteral("Zimmet"));
    ds.setValue(QStringLiteral("ISTENAYRILIS"), QDate(2024, 2, 29));
    prompter.clear();
    ASSERT_TRUE(form->saveRecord()) << prompter.errors.join(u'|').toStdString();
    EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("Eski Çalışma Bilgilerine Eklendi")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM KARALISTE WHERE SICILID = 1 AND ISTENAYRILIS IS NOT NULL")).toInt(), 1);
    // Now on the list: the next save shows the list first, then goes on.
    QList<FormRequest> opened;
    // The hook is set only now, so the first save above could not have opened any form.
    sdm->hooks().openForm = [&opened](const FormRequest& r) {
        opened << r;
        return 0;
    };
    form->editRecord();
    ds.setValue(QStringLiteral("GOREVI"), QStringLiteral("Usta"));
    // Yes opens TFKaraListe with the name and surname, then the save goes on. The counts stay at
    // 1, so no second blacklist or archive row is written.
    prompter.answers = {Answer::Yes};
    ASSERT_TRUE(form->saveRecord()) << prompter.errors.join(u'|').toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].className, QStringLiteral("TFKaraListe"));
    EXPECT_EQ(opened[0].params, (QVariantList{QStringLiteral("Ayşe"), QStringLiteral("Yılmaz")}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM KARALISTE WHERE SICILID = 1")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSICESKI WHERE SICILID = 1")).toInt(), 1);
}

TEST_P(TFPSicilTest, RegistryNumberFoundOnlyForAnEmptyOne)
{
    const auto form = open();
    TDDSet& ds = form->listDataset();
    QAction* find = form->findChild<QAction*>(QStringLiteral("BtnBul"));
    // The search is refused while the card still has a registry number, and BtnSicilSil clears it.
    find->trigger();
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Önce Varolan Sicil Nosunu Siliniz")});
    form->findChild<QAction*>(QStringLiteral("BtnSicilSil"))->trigger();
    ds.setValue(QStringLiteral("UNVANID"), 1);
    find->trigger();
    // With position 1, Usta in department URT, the number found is URT1000.
    EXPECT_EQ(ds.value(QStringLiteral("SICILNO")).toString(), QStringLiteral("URT1000"));
}

TEST_P(TFPSicilTest, PapersAndDocumentsGoThroughThePrintSeam)
{
    // Card 1 has five months of 30 days each, the newest being February 2024.
    db().exec(QStringLiteral("INSERT INTO VIZITEGUN (SICILID, YIL, AY, GUN, KAZANC) VALUES (1, 2024, 2, 30, 900), (1, 2024, 1, 30, 900), "
                             "(1, 2023, 12, 30, 900), (1, 2023, 11, 30, 900), (1, 2023, 10, 30, 900)"));
    {
        // Without the print seam the paper buttons wait.
        const auto form = open();
        EXPECT_FALSE(form->findChild<QPushButton*>(QStringLiteral("BtnVizite"))->isEnabled());
        EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("mnuIAB"))->isEnabled());
    }
    QList<PrintRequest> printed;
    sdm->hooks().print = [&printed](const PrintRequest& r) { printed << r; };
    const auto form = open();
    form->editRecord();
    showTab(*form, QStringLiteral("Çal.Gün"));
    form->findChild<QPushButton*>(QStringLiteral("BtnVizite"))->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].layout, QStringLiteral("Vizite.FRF"));
    ASSERT_NE(printed[0].dataset(QStringLiteral("CalismaGunleri")), nullptr);
    // The months are taken newest first: 30 × 4 = 120 is reached at November 2023, so October is
    // left out. The table keeps all five rows.
    EXPECT_EQ(printed[0].dataset(QStringLiteral("CalismaGunleri"))->rows.rowCount(), 4);  // 120 days reached in the fourth month
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VIZITEGUN WHERE SICILID = 1")).toInt(), 5);

    // The exit certificate asks a gross card's net wage; none given ends it.
    db().exec(QStringLiteral("UPDATE PSICIL SET ISTENAYRILIS = ?, UCRETTIPI = 'BRUT' WHERE SICILID = 1"), {QDate(2024, 2, 29)});
    form->cancelRecord();
    prompter.answers = {Answer::Yes};
    // Yes answers the question, then an empty net wage ends the command with an error and nothing
    // is printed.
    prompter.texts = {QString()};
    form->findChild<QAction*>(QStringLiteral("mnuIAB"))->trigger();
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Net Ücret Girilmediği İçin İşlem İptal Edildi...")});
    prompter.answers = {Answer::Yes};
    prompter.texts = {QStringLiteral("17500")};
    form->findChild<QAction*>(QStringLiteral("mnuIAB"))->trigger();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[1].layout, QStringLiteral("HRPIAB.FRF"));
    // The entered 17500 reaches the NETUCRET of the first CalismaGunleri row.
    EXPECT_EQ(printed[1].dataset(QStringLiteral("CalismaGunleri"))->rows.value(0, QStringLiteral("NETUCRET")).toString(), QStringLiteral("17500"));

    // The card's payslip of the active month, straight to the printer when asked.
    prompter.clear();
    // The first Yes confirms the payslip and the second sends it to the printer without a preview.
    prompter.answers = {Answer::Yes, Answer::Yes};
    form->findChild<QAction*>(QStringLiteral("mnuHesapPusulasi"))->trigger();
    ASSERT_EQ(printed.size(), 3) << prompter.errors.join(u'|').toStdString();
    EXPECT_EQ(printed[2].layout, QStringLiteral("HRHP22"));
    EXPECT_TRUE(printed[2].withoutPreview);
    EXPECT_EQ(printed[2].datasets.size(), 3);
    EXPECT_EQ(prompter.questions, (QStringList{QStringLiteral("Seçili Olan Kayıt İçin Hesap Pusulası Hazırlanacaktır.Eminmisiniz ?"),
                                               QStringLiteral("Onay Alınmadan Seçili Kayıtlar Doğrudan Yazıcıya Gönderilsinmi?")}));
}

TEST_P(TFPSicilTest, HistoryCopyCostsAndPhoto)
{
    const auto form = open();
    form->findChild<QAction*>(QStringLiteral("mnuYedekle"))->trigger();
    // Run twice, the first backup writes and the second finds the card unchanged. The two info
    // texts differ, and only one PSICESKI row exists.
    form->findChild<QAction*>(QStringLiteral("mnuYedekle"))->trigger();
    ASSERT_EQ(prompter.infos.size(), 2);
    EXPECT_NE(prompter.infos[0], prompter.infos[1]);  // written, then unchanged
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSICESKI WHERE SICILID = 1")).toInt(), 1);
    prompter.clear();

    // Fixed costs of the active month, transferred again only on "yes".
    db().exec(QStringLiteral("INSERT INTO PSICILMLYTTANIM (SICILID, BITTARIH, ISLEM, BORC, CSEKLI) VALUES (1, ?, 'Yemek', 300, 'Borc')"),
              {QDate(2024, 3, 31)});
    prompter.answers = {Answer::Yes};
    form->findChild<QAction*>(QStringLiteral("mnuSabitMaliyet"))->trigger();
    EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("İşlem Tamamlandı..")});
    // The second run asks whether to delete and transfer again. No keeps a single SABIT row.
    prompter.answers = {Answer::Yes, Answer::No};
    form->findChild<QAction*>(QStringLiteral("mnuSabitMaliyet"))->trigger();
    EXPECT_EQ(prompter.questions.last(), QStringLiteral("Bu sicil için Sabit Maliyetler Aktarılmış.Silinip Tekrar Aktarılsınmı?"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PMALIYET WHERE SICILID = 1 AND TIP = 'SABIT'")).toInt(), 1);

    // A photo from a file that is no picture is refused; a picture is stored.
    const QString garbage = home->filePath(QStringLiteral("foto.jpg"));
    QFile g(garbage);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("bu bir resim değil");
    g.close();
    const QString picture = home->filePath(QStringLiteral("foto.png"));
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    prompter.clear();
    // Each click takes the next queued file. The text file gives one error and stores nothing, and
    // the PNG is stored for card 1 and shown in IMFoto.
    prompter.files = {garbage, picture};
    form->findChild<QPushButton*>(QStringLiteral("BtnFotoDosyadan"))->click();
    EXPECT_EQ(prompter.errors.size(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FOTO")).toInt(), 0);
    form->findChild<QPushButton*>(QStringLiteral("BtnFotoDosyadan"))->click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FOTO WHERE SICILID = 1")).toInt(), 1);
    EXPECT_FALSE(form->findChild<QLabel*>(QStringLiteral("IMFoto"))->pixmap().isNull());
}

// Instantiates every TEST_P of the fixture once for each database engine.
MORVENA_ON_BOTH_ENGINES(TFPSicilTest);
