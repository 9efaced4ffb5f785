// Commands of the list forms: the detail page's print and list going to a
// spreadsheet or to their text templates, the older twin's captions, and a
// key bound both by a form and by the main menu while the form is a tab.
#include "listformfixture.h"

#include "core/inifile.h"
#include "forms/ui/tfstddao.h"

#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

using namespace morvena;
using namespace morvena::test;

class ListCommandsTest : public ListFormTest {
protected:
    // The form on the detail page of the row with two detail lines.
    void openDetail(DenemeForm& form)
    {
        form.seams().spreadsheetExport = [this](const ExportTable& t) { exported << t.title; };
        form.seams().textReport = [this](StdListForm&, const QString& path, TDDSet& ds) {
            reports << QFileInfo(path).fileName();
            reportRows << ds.rowCount();
        };
        form.show();
        form.listGrid()->goToRow(1);
        trigger(form, "actDetay");
        ASSERT_EQ(form.detailDataset()->rowCount(), 2);
    }
    static QString fileText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QStringList exported, reports;
    QList<int> reportRows;
};

TEST_P(ListCommandsTest, DetailListGoesToASpreadsheetOrToItsTemplate)
{
    {
        DenemeForm form(*sdm);
        openDetail(form);
        trigger(form, "actDExcel");
        EXPECT_EQ(exported.size(), 1);
        EXPECT_TRUE(reports.isEmpty());
    }
    // Spreadsheets turned off: the list template is written from the detail
    // grid when missing, and printed after the question.
    sdm->WriteConfig(QStringLiteral("StdForm"), QStringLiteral("Detay Listede Excel Aktif"), QStringLiteral("0"));
    DenemeForm form(*sdm);
    openDetail(form);
    prompter.answers = {Answer::Yes};
    trigger(form, "actDExcel");
    EXPECT_EQ(exported.size(), 1);
    EXPECT_EQ(reports, QStringList{QStringLiteral("DFDENEME.Lst")});
    EXPECT_EQ(reportRows, QList<int>{2});
    EXPECT_TRUE(prompter.questions.last().endsWith(QStringLiteral(" Yazdırılacaktır. Emin misiniz ? ")));
    const QString lst = fileText(sdm->installDir().path(QStringLiteral("Tsr/DFDENEME.Lst")));
    EXPECT_TRUE(lst.contains(QStringLiteral(" Raporu")));
    EXPECT_TRUE(lst.contains(QStringLiteral("[>BORC")));
    // A template of the user's own is used as it stands.
    QFile own(sdm->installDir().path(QStringLiteral("Tsr/DFDENEME.Lst")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    own.write("kendi\r\n");
    own.close();
    prompter.answers = {Answer::No};  // declined: nothing printed
    trigger(form, "actDExcel");
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(fileText(own.fileName()), QStringLiteral("kendi\r\n"));

    // The detail print: one line per field in its default template.
    prompter.answers = {Answer::Yes};
    trigger(form, "actDYazdir");
    EXPECT_EQ(prompter.questions.last(), QStringLiteral("Kayıt Yazdırılacaktır. Emin misiniz ? "));
    EXPECT_EQ(reports.last(), QStringLiteral("DFDENEME.Rpf"));
    EXPECT_TRUE(fileText(sdm->installDir().path(QStringLiteral("Tsr/DFDENEME.Rpf"))).contains(QStringLiteral("BORC                 : [BORC]")));
}

TEST_P(ListCommandsTest, OlderTwinReportsFromTheDetailBar)
{
    TFStdDao form(*sdm, QStringLiteral("FDAO"), QStringLiteral("Dao Liste"));
    EXPECT_EQ(form.action(QStringLiteral("actDExcel"))->text(), QStringLiteral("&Raporla"));
    EXPECT_EQ(form.action(QStringLiteral("actDYazdir"))->text(), QStringLiteral("Form Ya&z"));
    EXPECT_EQ(form.action(QStringLiteral("actDTazele"))->text(), QStringLiteral("Yenile"));
}

TEST_P(ListCommandsTest, TheFormsOwnKeyWinsInsideItsTab)
{
    // The main window binds the calculator key as well.
    QMainWindow main;
    int mainCalculator = 0;
    QAction* menuCalc = main.menuBar()->addAction(QStringLiteral("Hesap Makinesi"));
    menuCalc->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    QObject::connect(menuCalc, &QAction::triggered, [&] { ++mainCalculator; });
    auto* central = new QWidget(&main);
    auto* layout = new QVBoxLayout(central);
    auto* outside = new QLineEdit(central);
    auto* form = new DenemeForm(*sdm);
    int formCalculator = 0;
    form->seams().calculator = [&] { ++formCalculator; };
    form->setWindowFlags(Qt::Widget);
    layout->addWidget(outside);
    layout->addWidget(form);
    main.setCentralWidget(central);
    showActive(main);

    form->listGrid()->setFocus();
    QTest::keyClick(form->listGrid(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(formCalculator, 1);
    EXPECT_EQ(mainCalculator, 0);
    // A filter edit takes no part in it either.
    QLineEdit* kodu = form->filterRow()->edit(QStringLiteral("KODU"));
    kodu->setFocus();
    QTest::keyClick(kodu, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(formCalculator, 2);
    EXPECT_EQ(kodu->text(), QString());
    // Outside the form the main menu's key works.
    outside->setFocus();
    QTest::keyClick(outside, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(mainCalculator, 1);
    EXPECT_EQ(formCalculator, 2);
}

TEST_P(ListCommandsTest, LanguageDesignEditsTheCaptionFileAndReadsItAgain)
{
    auto makeForm = [this] {
        auto form = std::make_unique<TFStdAdo>(*sdm, QStringLiteral("FADODIL"), QStringLiteral("Dil Listesi"));
        form->listDataset().eTableName = QStringLiteral("LFTEST");
        return form;
    };
    QString opened;
    std::function<void()> closeEditor;
    auto form = makeForm();
    form->seams().textEditor = [&](const QString& path, const std::function<void()>& afterClose) {
        opened = path;
        closeEditor = afterClose;
    };
    form->show();
    trigger(*form, "actLanguageDesign");
    EXPECT_EQ(QFileInfo(opened).fileName(), QStringLiteral("FADODIL.Lng"));
    // A new file holds the form's captions under the session's language.
    IniFile ini(opened);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value(QStringLiteral("TURKISH"), QStringLiteral("actEkle")), QStringLiteral("&Ekle"));
    ini.setValue(QStringLiteral("TURKISH"), QStringLiteral("actEkle"), QStringLiteral("&Yeni Kayıt"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(form->action(QStringLiteral("actEkle"))->text(), QStringLiteral("&Ekle"));  // not before the editor closes
    ASSERT_TRUE(closeEditor);
    closeEditor();
    EXPECT_EQ(form->action(QStringLiteral("actEkle"))->text(), QStringLiteral("&Yeni Kayıt"));
    // The next opening reads it too; another language's section does not apply.
    sdm->session().CurrentLanguage = QStringLiteral("ENGLISH");
    auto english = makeForm();
    english->show();
    EXPECT_EQ(english->action(QStringLiteral("actEkle"))->text(), QStringLiteral("&Ekle"));
    sdm->session().CurrentLanguage = QStringLiteral("TURKISH");
    auto again = makeForm();
    again->show();
    EXPECT_EQ(again->action(QStringLiteral("actEkle"))->text(), QStringLiteral("&Yeni Kayıt"));
}

MORVENA_ON_BOTH_ENGINES(ListCommandsTest);
