// The banded list's hand-overs to other screens (disabled until plugged
// in, guarded by their passwords), its file exports and the clipboard.
#include "listformfixture.h"

#include "core/login.h"
#include "forms/listtexts.h"
#include "forms/ui/listgrid.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>

using namespace morvena;
using namespace morvena::test;

// Tests the list form's hand-over actions, its exports and its clipboard copy, with every test run
// once per database engine. Each test builds a form over the fixture's session manager. It
// replaces the form's seams with lambdas that record what they are given, so no other screen,
// viewer or file opens. It then fires actions by name and checks the recorded calls, the database
// and the files written. The hand-over seams are assigned and refreshCommands is called before any
// of those actions is triggered.
class TFStdDevToolsTest : public ListFormTest {};

TEST_P(TFStdDevToolsTest, HandOversAreDisabledUntilPluggedInAndGuarded)
{
    DenemeForm form(*sdm);
    form.show();
    // Before any seam is plugged in, every listed action must report disabled; the streamed name
    // tells which one failed.
    for (const char* name : {"actYazdir", "actListele", "actFormDizayn", "actRaporTasarim", "actYetki", "actLog", "actDilTablosu",
                             "actIngilizce", "actMenuOlustur", "actFormKaydiGoster", "actMorvenaExcel"})
        EXPECT_FALSE(form.action(QString::fromLatin1(name))->isEnabled()) << name;

    // The lambdas below capture these locals by reference and record each hand-over; the form
    // lives in this same scope, so the captures stay valid while it can call them.
    QStringList calls;
    SqlCondition logCondition, rightsCondition;
    QString designedStatement;
    // A reference to the form's own seams, so assigning its members changes what the form calls.
    ListFormSeams& seams = form.seams();
    seams.logList = [&](const SqlCondition& c) {
        calls << QStringLiteral("log");
        logCondition = c;
    };
    // Records the caption of the form passed in, so the later check for "Deneme Listesi" proves
    // the rights form was opened from this list.
    seams.rightsForm = [&](StdListForm& from, const SqlCondition& c) {
        calls << from.caption();
        rightsCondition = c;
    };
    seams.reportDesign = [&](const QString& sql) { designedStatement = sql; };
    seams.languageTable = [&](const QString& name) { calls << QStringLiteral("lang:") + name; };
    // Keeps only the last path segment of the folder, so the print check compares against FDENEME
    // rather than a full install path.
    seams.chooseDesignerReport = [&](StdListForm&, const QString& folder) { calls << QFileInfo(folder).fileName(); };
    // Re-reads the seams so the actions plugged in above can become enabled before they are
    // triggered.
    form.refreshCommands();

    // Row index 2 is the third row, whose record number reaches the log condition as the string
    // "3", next to the list's table name LFTEST.
    form.listGrid()->goToRow(2);
    trigger(form, "actLog");
    EXPECT_EQ(logCondition.text, QStringLiteral("KAYITNO=? AND [TABLOADI]=?"));
    EXPECT_EQ(logCondition.params, (QVariantList{QStringLiteral("3"), QStringLiteral("LFTEST")}));

    // The rights form needs the system password.
    SetConfigPassword(*sdm, QStringLiteral("Sistem Şifresi"), QStringLiteral("gizli"));
    // The first password answer is wrong, so the rights seam must not run; the second attempt
    // gives the configured password.
    prompter.texts = {QStringLiteral("yanlış")};
    trigger(form, "actYetki");
    EXPECT_FALSE(calls.contains(QStringLiteral("Deneme Listesi")));
    prompter.texts = {QStringLiteral("gizli")};
    trigger(form, "actYetki");
    EXPECT_TRUE(calls.contains(QStringLiteral("Deneme Listesi")));
    // The rights condition gets the list's caption, and that caption with " Menu" appended, as its
    // two parameters.
    EXPECT_EQ(rightsCondition.params, (QVariantList{QStringLiteral("Deneme Listesi"), QStringLiteral("Deneme Listesi Menu")}));

    // The report design gets the list's statement (it asks its own password).
    trigger(form, "actRaporTasarim");
    EXPECT_TRUE(designedStatement.contains(QLatin1String("LFTEST")));

    // The language table gets one row per named caption first.
    trigger(form, "actDilTablosu");
    EXPECT_TRUE(calls.contains(QStringLiteral("lang:FDENEME")));
    EXPECT_EQ(count(QStringLiteral("LANGCAPT WHERE FORMNAME = 'FDENEME' AND COMPNAME = 'actEkle' AND CAPTION = '&Ekle'")), 1);

    // Printing creates the RPRTSR folder named after the form under the install directory and
    // passes it to the report chooser, whose last segment is FDENEME.
    trigger(form, "actYazdir");
    EXPECT_TRUE(calls.contains(QStringLiteral("FDENEME")));
    EXPECT_TRUE(QFileInfo(sdm->installDir().path(QStringLiteral("RPRTSR/FDENEME"))).isDir());
}

TEST_P(TFStdDevToolsTest, ExportsWriteTheListShownAndOpenIt)
{
    // The temporary folder removes itself and the exports when the test ends.
    QTemporaryDir folder;
    DenemeForm form(*sdm);
    form.setExportFolder(folder.path());
    QStringList opened;
    // Collects each path the form asks to open, one per export, instead of launching a viewer.
    form.seams().openFile = [&](const QString& path) { opened << path; };
    form.show();
    // Filters KODU by "a", so the HTML check can show that only the shown rows are exported: "ali
    // veli" stays and "İsmail" drops out.
    filter(form, QStringLiteral("KODU"), QStringLiteral("a"));
    trigger(form, "actExcel");
    ASSERT_EQ(opened.size(), 1);
    // The workbook is named after the list's caption and must not be empty.
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("Deneme Listesi.xlsx")));
    EXPECT_GT(QFileInfo(opened[0]).size(), 0);
    trigger(form, "actHtml");
    ASSERT_EQ(opened.size(), 2);
    QFile html(opened[1]);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("ali veli")));
    EXPECT_FALSE(text.contains(QStringLiteral("İsmail")));

    // The selected rows go to the clipboard as tab-separated text.
    ListGrid* grid = form.listGrid();
    // Selects the second row (index 1); the copy must hold its text but no cell reading exactly
    // "Ali" between tabs.
    grid->selectRow(1);
    trigger(form, "actKopyala");
    // Reads the system clipboard right after the trigger; the streamed text shows what was copied
    // when the check fails.
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("ali veli"))) << copied.toStdString();
    EXPECT_FALSE(copied.contains(QStringLiteral("\tAli\t")));
}

TEST_P(TFStdDevToolsTest, BareListOverASelectFiltersButNeverWrites)
{
    TFStdDev form(*sdm);
    EXPECT_EQ(form.formName(), QStringLiteral("FSTDDEV"));
    // The ? is bound to 5 from the list, which leaves the four LFTEST rows with ADET above 5.
    form.showSelect(QStringLiteral("SELECT KODU, ADI, ADET FROM LFTEST WHERE ADET > ?"), {5});
    form.show();
    TDDSet& ds = form.listDataset();
    // Fetches every row so rowCount reports the whole result and not only the rows read so far.
    ds.fetchAll();
    EXPECT_EQ(ds.rowCount(), 4);
    // The filter value holds a single quote; getting exactly D01 back shows it is matched as text
    // without breaking the statement.
    filter(form, QStringLiteral("ADI"), QStringLiteral("x'"));
    ASSERT_EQ(ds.rowCount(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("KODU")).toString(), QStringLiteral("D01"));
    // Over a bare SELECT, adding and deleting are disabled and the grid refuses edits.
    EXPECT_FALSE(form.action(QStringLiteral("actEkle"))->isEnabled());
    EXPECT_FALSE(form.action(QStringLiteral("actSil"))->isEnabled());
    EXPECT_TRUE(form.listGrid()->isReadOnly());

    // A second form, given a name and a caption, is pointed at a whole table by name and shows all
    // ten LFTEST rows.
    TFStdDev table(*sdm, QStringLiteral("FTABLO"), QStringLiteral("LFTEST"));
    table.showTable(QStringLiteral("LFTEST"));
    table.show();
    EXPECT_EQ(table.listDataset().rowCount(), 10);
    // A table name carrying a statement separator is refused with a UserError.
    EXPECT_THROW(table.showTable(QStringLiteral("LFTEST; DROP TABLE LFTEST")), UserError);
}

TEST_P(TFStdDevToolsTest, AHundredThousandRowsComeAPageAtATime)
{
    {
        using namespace morvena::db;
        // The key is a not-null integer ID, next to a 20-character ADI; the table is registered at
        // runtime, so ensureLayout creates it on the current engine.
        Table t;
        t.name = QStringLiteral("LFBUYUK");
        TableBuilder(t).integer(QStringLiteral("ID")).notNull().text(QStringLiteral("ADI"), 20).key({QStringLiteral("ID")});
        Schema::addRuntimeTable(t);
        ensureLayout(db());
        // The hundred thousand inserts share one transaction, committed once, inside a scope that
        // ends before the form opens.
        Transaction tx(db());
        for (int i = 1; i <= 100000; ++i)
            db().exec(QStringLiteral("INSERT INTO LFBUYUK (ID, ADI) VALUES (?, ?)"), {i, QStringLiteral("Ad %1").arg(i)});
        tx.commit();
    }
    TFStdDev form(*sdm, QStringLiteral("FBUYUK"), QStringLiteral("Büyük Tablo"));
    form.showTable(QStringLiteral("LFBUYUK"));
    // Orders by ID so the first row is "Ad 1" and the last is "Ad 100000"; ordering by the text
    // would put "Ad 10" right after "Ad 1".
    form.listDataset().eOrder = QStringLiteral("[ID]");
    form.resize(800, 600);
    form.show();
    ListGrid* grid = form.listGrid();
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1)).toString(), QStringLiteral("Ad 1"));
    // The first open is capped, so the model holds at most 1000 of the 100000 rows.
    EXPECT_LE(grid->model()->rowCount(), 1000);  // the first open has the row limit

    // "%" lifts the limit; still only the rows the view needs are read.
    filter(form, QStringLiteral("ADI"), QStringLiteral("%"));
    EXPECT_EQ(form.totalRows(), 100000);
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("LCount"))->text(), countLine(100000, 0));
    EXPECT_EQ(grid->model()->rowCount(), 100000);
    EXPECT_LT(form.listDataset().rowsHeld(), 5000);
    grid->setFocus();
    // End moves to the last row, index 99999; the dataset still holds fewer than 5000 rows, and
    // its current record is the last one, shown as "100000 / 100000".
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_LT(form.listDataset().rowsHeld(), 5000);
    EXPECT_EQ(grid->currentIndex().row(), 99999);
    EXPECT_EQ(form.recordPositionText(), QStringLiteral("100000 / 100000"));
    EXPECT_EQ(form.listDataset().value(QStringLiteral("ADI")).toString(), QStringLiteral("Ad 100000"));
}

// Registers the fixture so each test above runs once on each database engine.
MORVENA_ON_BOTH_ENGINES(TFStdDevToolsTest);
