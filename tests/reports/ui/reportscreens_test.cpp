// The report screens offscreen: the query form runs a definition with its
// filter rows and keys, the entry refuses without the switch, the viewer
// saves and prints into a file, and designed prints keep to rights and files.
#include "core/codepage.h"
#include "core/database.h"
#include "core/inifile.h"
#include "forms/tddset.h"
#include "core/login.h"
#include "reports/rawprint.h"
#include "reports/render/layout.h"
#include "reports/ui/layoutprint.h"
#include "reports/ui/screenchannels.h"
#include "reports/ui/tfcikti.h"
#include "reports/ui/tfdoscikti.h"
#include "reports/ui/tffilitre.h"
#include "reports/ui/tfrapor.h"
#include "reports/ui/tfraporsec.h"
#include "reports/ui/tfraportas.h"
#include "support/modal.h"
#include "support/testdb.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

using namespace morvena;
using namespace morvena::reports;
using morvena::test::DbTest;

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty string, so a missing output fails the contains checks
    // below.
    return f.open(QIODevice::ReadOnly) ? decodeText(f.readAll(), CodePage::Cp1254) : QString();  // files for others: Windows-1254
}

void saveShot(QWidget& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("MORVENA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

}  // namespace

class ReportScreensTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Three employees with hire dates in January and March. AYSE has RAPORLAR 1 and CAN has 0.
        // The session is company 1, March 2024.
        db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'ANA')"));
        db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, FIRMA, AKTIF, ISEGIRIS) VALUES "
                                 "(1, '100', 'ALİ', 1, 1, '2024-01-02'), (2, '150', 'AYŞE', 1, 1, '2024-03-01'), (3, '300', 'CAN', 1, 1, '2024-03-20')"));
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, RAPORLAR, PERSONEL) VALUES ('AYSE', 'Ayşe', 7, 1, 1), ('CAN', 'Can', 7, 0, 1)"));
        UseBatchUser(*sdm, QStringLiteral("AYSE"));
        sdm->session().ActiveCompanyId = 1;
        sdm->session().ActiveYear = 2024;
        sdm->session().ActiveMonth = 3;
        QDir(home->path()).mkpath(QStringLiteral("Rpr"));
        QFile f(home->path() + QStringLiteral("/Rpr/PL.RPR"));
        f.open(QIODevice::WriteOnly);
        // The definition holds the query, the output type 3, header lines, and the braced band
        // line with field slots and widths.
        f.write(QStringLiteral("SELECT SICILNO, ADI, ISEGIRIS AS GIRIS FROM PSICIL WHERE FIRMA=AKTIFFIRMAID ORDER BY SICILNO\r\n3\r\n"
                               "   PERSONEL LİSTESİ\r\n Sicil  Adı        Giriş\r\n ------ ---------- ----------\r\n"
                               "{[SICILNO] [ADI       ] [GIRIS:D   ]}\r\n")
                    .toUtf8());
    }
};

TEST_P(ReportScreensTest, QueryFormFiltersAndWritesTheChosenOutput)
{
    TFFilitre form(*sdm, QStringLiteral("PL.RPR"));
    // Loading also leaves copies of the definition under Tsr and Rprs.
    ASSERT_TRUE(form.load());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Sorgu"));
    EXPECT_EQ(form.outputType(), 3);  // the file's type
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("PBaslik"))->text(), QStringLiteral("PERSONEL LİSTESİ"));
    EXPECT_GE(form.fieldBox(0)->findText(QStringLiteral("GIRIS")), 0);
    EXPECT_TRUE(QFile::exists(home->path() + QStringLiteral("/Tsr/PL.RPR")));
    EXPECT_TRUE(QFile::exists(home->path() + QStringLiteral("/Rprs/PL.RPR")));

    // A date row left empty gets today at the first key; Up goes a day back.
    form.fieldBox(0)->setCurrentText(QStringLiteral("GIRIS"));
    QTest::keyClick(form.firstEdit(0), Qt::Key_Up);
    const QDate yesterday = QDate::currentDate().addDays(-1);
    EXPECT_EQ(form.firstEdit(0)->text(), yesterday.toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_TRUE(form.firstLabel(0)->text().startsWith(yesterday.toString(QStringLiteral("dd.MM.yyyy")) + u' '));

    // Down in a text row steps to the next value of the report's data.
    form.fieldBox(1)->setCurrentText(QStringLiteral("SICILNO"));
    form.firstEdit(1)->setText(QStringLiteral("100"));
    // From 100, Down gives 150, the next SICILNO in the report's data.
    QTest::keyClick(form.firstEdit(1), Qt::Key_Down);
    EXPECT_EQ(form.firstEdit(1)->text(), QStringLiteral("150"));

    // The March range with the number row cleared drops ALİ, hired in January, and keeps the two
    // hired in March. prompter.files supplies the output path.
    form.firstEdit(0)->setText(QStringLiteral("01.03.2024"));
    form.lastEdit(0)->setText(QStringLiteral("31.03.2024"));
    form.firstEdit(1)->clear();
    const QString out = home->path() + QStringLiteral("/cikti.txt");
    prompter.files = {out};
    form.report();
    const QString text = readAll(out);
    EXPECT_TRUE(text.contains(QStringLiteral("AYŞE")));
    EXPECT_TRUE(text.contains(QStringLiteral("CAN")));
    EXPECT_FALSE(text.contains(QStringLiteral("ALİ")));
    // The summary above the band, cut to the band line.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  Koşullar : GIRIS: 01.03.2024 .. 31\r\n"))) << text.toStdString();
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'|').toStdString();
    saveShot(form, QStringLiteral("tffilitre"));

    // A value that is no date is told, nothing runs.
    form.firstEdit(0)->setText(QStringLiteral("yarın"));
    form.report();
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_EQ(prompter.errors.first(), QStringLiteral("GIRIS alanı için girilen değer tarih değil: yarın"));
}

TEST_P(ReportScreensTest, TheEntryChecksTheSwitchAndTheFile)
{
    // CAN has RAPORLAR 0 and is refused. AYSE passes the switch but YOK.RPR does not exist, which
    // adds a second error.
    UseBatchUser(*sdm, QStringLiteral("CAN"));
    RunRprReport(*sdm, nullptr, QStringLiteral("PL.RPR"));
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Raporlara Giriş Yetkiniz Yok...")});

    UseBatchUser(*sdm, QStringLiteral("AYSE"));
    RunRprReport(*sdm, nullptr, QStringLiteral("YOK.RPR"));
    ASSERT_EQ(prompter.errors.size(), 2);
    EXPECT_TRUE(prompter.errors.last().endsWith(QStringLiteral("YOK.RPR Dosyası Bulunamadı")));
}

TEST_P(ReportScreensTest, ViewerSavesAndPrintsCharactersIntoAFile)
{
    // The unique pointer owns the printer system; fixed is a plain pointer kept for reading its
    // jobs afterwards.
    auto printers = std::make_unique<FixedPrinterSystem>(QStringList{QStringLiteral("EPSON LX"), QStringLiteral("FILE:dokum.prn")});
    FixedPrinterSystem* fixed = printers.get();
    TFCikti viewer(*sdm, *fixed, {QStringLiteral("BAŞLIK"), QStringLiteral(" satır 1")}, QStringLiteral("PL.RPR"));
    EXPECT_TRUE(viewer.editor()->isReadOnly());
    saveShot(viewer, QStringLiteral("tfcikti"));

    const QString out = home->path() + QStringLiteral("/rapor");
    // The given name has no extension. The question and the written file both add .TXT, and Yes
    // confirms the save.
    prompter.files = {out};
    prompter.answers = {Answer::Yes};
    viewer.saveText();
    EXPECT_EQ(prompter.questions, QStringList{out + QStringLiteral(".TXT Kaydedilsin mi ?")});
    QFile saved(out + QStringLiteral(".TXT"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("BA\xDELIK\r\n sat\xFDr 1\r\n"));  // Windows-1254, CR LF

    // F5 through the chooser: the "FILE:" printer writes into Temp/.
    test::onModal<TFDosCikti>([](TFDosCikti* d) {
        d->findChild<QComboBox*>(QStringLiteral("CBYazici"))->setCurrentIndex(1);
        d->accept();
    });
    viewer.printCharacters();
    QFile raw(home->path() + QStringLiteral("/Temp/dokum.prn"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.startsWith(QByteArray("BA\x9ELIK\x0F\r\n")));  // CP857, condensed code after the first line
    // The FILE: printer writes under Temp and queues no job on the printer system.
    EXPECT_TRUE(fixed->jobs.isEmpty());
}

TEST_P(ReportScreensTest, DesignedPrintsKeepToRightsAndFiles)
{
    PrintRequest request;
    request.layout = QStringLiteral("YOKBOYLE");
    // A missing layout gives one error and creates no file.
    request.datasets << PrintDataset{QStringLiteral("Sicil"), db().query(QStringLiteral("SELECT SICILNO, ADI FROM PSICIL ORDER BY SICILNO"))};
    printLayoutRequest(*sdm, nullptr, request);
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_TRUE(prompter.errors.first().endsWith(QStringLiteral("YOKBOYLE.FR3 tasarım dosyası bulunamadı.")));
    EXPECT_FALSE(QFile::exists(home->path() + QStringLiteral("/FR3/YOKBOYLE.FR3")));  // nothing made without the designer

    // A layout that exists goes to the choice and then the preview; "&Vazgeç" prints nothing.
    Layout layout = Layout::empty();
    saveLayout(layout, home->path() + QStringLiteral("/FR3/VAR.FR3"));
    request.layout = QStringLiteral("VAR");
    int asked = 0;
    // The replaced choice dialog counts calls and cancels, so nothing is printed.
    printChoiceDialog() = [&asked](QWidget*, bool) {
        ++asked;
        return PrintChoice::Cancel;
    };
    printLayoutRequest(*sdm, nullptr, request);
    EXPECT_EQ(asked, 1);

    // With the menu restriction on, security active and user level 0, the request is refused
    // before the choice dialog, so the count stays 1.
    sdm->WriteConfig(QStringLiteral("Raporlar"), QStringLiteral("Menudeki Raporlar Liste Yetkisi Ile Sinirli"), QStringLiteral("1"));
    sdm->session().SecurityActive = true;
    sdm->session().CurrentUserLevel = 0;
    printLayoutRequest(*sdm, nullptr, request);
    EXPECT_EQ(prompter.errors.last(), QStringLiteral("VAR raporunu almaya yetkili degilsiniz."));
    EXPECT_EQ(asked, 1);
}

TEST_P(ReportScreensTest, SavedGridViewsOpenReadOnly)
{
    QDir(home->path()).mkpath(QStringLiteral("RprX"));
    const QString view = home->path() + QStringLiteral("/RprX/Giris Listesi");
    // The saved view gives the query and column widths; choose opens the file handed over through
    // prompter.files.
    IniFile ini(view);
    ini.setValue(QStringLiteral("Rapor Tasarim"), QStringLiteral("SQL"),
                 QStringLiteral("SELECT SICILNO, ADI FROM PSICIL WHERE FIRMA=AKTIFFIRMAID ORDER BY SICILNO"));
    ini.setValue(QStringLiteral("Grid"), QStringLiteral("SICILNO"), QStringLiteral("80"));
    ini.setValue(QStringLiteral("Grid"), QStringLiteral("ADI"), QStringLiteral("0"));
    ASSERT_TRUE(ini.save());
    prompter.files = {view};
    std::unique_ptr<TFRapor> form(TFRapor::choose(*sdm, nullptr));
    ASSERT_NE(form, nullptr);
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Giris Listesi"));
    // The three company-1 rows are listed, and the 0 mask allows no kind of update.
    EXPECT_EQ(form->listDataset().rowCount(), 3);
    EXPECT_EQ(form->listDataset().eAllowedUpdateKinds, 0);

    // A view naming the user table is refused, and so is a user without the switch.
    ini.setValue(QStringLiteral("Rapor Tasarim"), QStringLiteral("SQL"), QStringLiteral("SELECT * FROM [USER] WHERE 1=1"));
    ASSERT_TRUE(ini.save());
    prompter.files = {view};
    EXPECT_EQ(TFRapor::choose(*sdm, nullptr), nullptr);
    EXPECT_EQ(prompter.errors.value(0), QStringLiteral("Bu tablolarla bu islemler yapilamaz"));
    UseBatchUser(*sdm, QStringLiteral("CAN"));
    EXPECT_EQ(TFRapor::choose(*sdm, nullptr), nullptr);
    EXPECT_EQ(prompter.errors.value(1), QStringLiteral("Raporlara Giriş Yetkiniz Yok..."));
}

TEST_P(ReportScreensTest, TheDesignFormAsksItsPasswordOnceWhoeverOpensIt)
{
    // The wrong password opens nothing but still takes the prompt's text, which shows it was
    // asked.
    SetConfigPassword(*sdm, QStringLiteral("Rapor Tasarıma Giriş Şifresi"), QStringLiteral("tasarim"));
    prompter.texts = {QStringLiteral("yanlis")};
    bool opened = false;
    openReportDesign(*sdm, nullptr, QStringLiteral("SELECT SICILNO FROM PSICIL WHERE 1=1"));
    EXPECT_TRUE(prompter.texts.empty());

    prompter.texts = {QStringLiteral("tasarim")};
    test::onModal<TFRaporTas>([&opened](TFRaporTas* d) {
        opened = true;
        EXPECT_EQ(d->editor()->toPlainText(), QStringLiteral("SELECT SICILNO FROM PSICIL WHERE 1=1"));
        // Running the statement lists the three PSICIL rows.
        d->runStatement();
        EXPECT_EQ(d->rowCountText(), QStringLiteral(" Listelenen  : 3"));
        d->generateTemplate();
        // The band's width follows the column's, which follows its contents.
        const QString band = d->editor()->toPlainText().section(u'\n', -1);
        EXPECT_TRUE(band.startsWith(QStringLiteral("{ [SICILNO")) && band.endsWith(QStringLiteral("]}"))) << band.toStdString();
        // The grid's export goes to the caption's file and is opened.
        QStringList opened;
        // The opener hook is swapped to collect paths and is put back before the checks.
        const auto previous = fileOpener();
        fileOpener() = [&opened](const QString& path) { opened << path; };
        const QString html = d->exportGrid(ExportFormat::Html);
        fileOpener() = previous;
        EXPECT_EQ(opened, QStringList{html});
        QFile f(html);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll().contains("150"));
        d->reject();
    });
    openReportDesign(*sdm, nullptr, QStringLiteral("SELECT SICILNO FROM PSICIL WHERE 1=1"));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(prompter.texts.empty());
}

TEST_P(ReportScreensTest, TheChooserCopiesAndDesignsOnlyWithThePassword)
{
    const QString folder = home->path() + QStringLiteral("/RPRTSR/FDENEME");
    // The chooser's folder holds one layout. The designer hook is replaced to record paths, and
    // the user level is set to 7.
    saveLayout(Layout::empty(), folder + QStringLiteral("/Bordro.fr3"));
    QStringList designed;
    const auto previous = layoutDesigner();
    layoutDesigner() = [&designed](QWidget*, const QString& path, const QList<DataSlot>&) { designed << path; };
    sdm->session().CurrentUserLevel = 7;
    TFRaporSec chooser(*sdm, folder, [] { return QList<QList<PrintDataset>>{}; });
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Rapor Seç"));
    ASSERT_EQ(chooser.files()->count(), 1);
    // Copying makes "Bordro.fr3 Kopya 1" beside the original and selects it.
    chooser.copy();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Bordro.fr3 Kopya 1")));
    EXPECT_EQ(chooser.files()->currentItem()->text(), QStringLiteral("Bordro.fr3 Kopya 1"));

    SetConfigPassword(*sdm, QStringLiteral("FR Rapor Tasarım"), QStringLiteral("tasarla"));
    prompter.texts = {QStringLiteral("yanlis")};
    // The wrong password gives an error and makes nothing, leaving the original and its copy.
    chooser.newReport();
    EXPECT_EQ(prompter.errors.value(0), QStringLiteral("Tasarım Degistirme Yetkiniz Sistemde Bulunamadı."));
    EXPECT_EQ(chooser.files()->count(), 2);  // nothing made
    // The right password is followed by the new name; the hook receives the full path inside the
    // folder.
    prompter.texts = {QStringLiteral("tasarla"), QStringLiteral("Yeni.fr3")};
    chooser.newReport();
    EXPECT_EQ(designed, QStringList{folder + QStringLiteral("/Yeni.fr3")});
    layoutDesigner() = previous;
}

MORVENA_ON_BOTH_ENGINES(ReportScreensTest);
