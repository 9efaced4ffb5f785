// The older list forms over the same table: the design file, the column
// filter row, the search, the extra filter, the date filters and the
// print hand-overs; on both engines.
#include "listformfixture.h"

#include "core/inifile.h"
#include "core/login.h"
#include "forms/ui/listgrid.h"
#include "forms/ui/tfstdado.h"
#include "forms/ui/tfstddao.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace morvena;
using namespace morvena::test;

namespace {

template <typename Base>
class OldForm : public Base {
public:
    // The form name FADODENEME gives the design file FADODENE.tnm, the first eight letters; both
    // families are built over LFTEST with KODU and ADI editors.
    explicit OldForm(TFSDM& sdm) : Base(sdm, QStringLiteral("FADODENEME"), QStringLiteral("Eski Liste"))
    {
        this->listDataset().eTableName = QStringLiteral("LFTEST");
        this->listDataset().eOrder = QStringLiteral("[KAYITID]");
        this->addFieldEditor(QStringLiteral("KODU"), QStringLiteral("Kodu"));
        this->addFieldEditor(QStringLiteral("ADI"), QStringLiteral("Adı"));
    }
};
using AdoForm = OldForm<TFStdAdo>;
using DaoForm = OldForm<TFStdDao>;

}  // namespace

class TFStdAdoTest : public ListFormTest {
protected:
    // The path the form is expected to use, compared in the first test with designFilePath.
    QString designFile() { return sdm->installDir().path(QStringLiteral("Tnm/FADODENE.tnm")); }
    // A design file as a user left it.
    void writeDesign(const QList<std::tuple<const char*, const char*, const char*>>& entries)
    {
        // Builds the path from the Tnm folder, so the file is written where the form will read it;
        // each value is "caption,width" in the Alanlar section.
        IniFile ini(sdm->installDir().folder(QStringLiteral("Tnm")) + QStringLiteral("/FADODENE.tnm"));
        for (const auto& [section, key, value] : entries)
            ini.setValue(QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(value));
        ASSERT_TRUE(ini.save());
    }
    QList<int> selectedIds(StdListForm& form)
    {
        QList<int> out;
        for (const QModelIndex& i : form.listGrid()->selectionModel()->selectedRows())
            out << form.listDataset().rowValue(i.row(), 0).toInt();
        return out;
    }
};

TEST_P(TFStdAdoTest, DesignFileIsMadeFromTheGridThenRead)
{
    {
        // Showing the first form writes the design file; the block closes it before the file is
        // read.
        AdoForm form(*sdm);
        form.show();
        EXPECT_EQ(QDir::cleanPath(form.designFilePath()), QDir::cleanPath(designFile()));
    }
    IniFile ini(designFile());
    ASSERT_TRUE(ini.load());
    // All seven fields are written in the table's order, each with its field name as the caption.
    EXPECT_EQ(ini.keys(QStringLiteral("Alanlar")), (QStringList{QStringLiteral("KAYITID"), QStringLiteral("KODU"), QStringLiteral("ADI"),
                                                                 QStringLiteral("ADET"), QStringLiteral("TUTAR"), QStringLiteral("TARIH"),
                                                                 QStringLiteral("AKTIF")}));
    EXPECT_TRUE(ini.value(QStringLiteral("Alanlar"), QStringLiteral("ADI")).startsWith(QStringLiteral("ADI,")));
    // Only KAYITID is required, because it is the only notNull field.
    EXPECT_EQ(ini.keys(QStringLiteral("Zorunlu Alanlar")), QStringList{QStringLiteral("KAYITID")});
    // Every setting read is written back with its default.
    EXPECT_EQ(ini.value(QStringLiteral("Genel"), QStringLiteral("Tarih Filitresi Aktif")), QStringLiteral("0"));
    EXPECT_EQ(ini.value(QStringLiteral("Başlık"), QStringLiteral("Liste Başlığı")), QStringLiteral("Eski Liste"));
    EXPECT_EQ(ini.value(QStringLiteral("Gorunum"), QStringLiteral("Ilk Form Buyuklugu (1:Normal,2:Max)")), QStringLiteral("1"));
    EXPECT_EQ(ini.value(QStringLiteral("Max"), QStringLiteral("Açılırken Max Kayıt")), QStringLiteral("1000"));
    // The name of the date field is not written while the date filter is off.
    EXPECT_FALSE(ini.contains(QStringLiteral("Genel"), QStringLiteral("Tablodaki Tarih Alaninin Adi")));

    // The user's columns, titles and widths come back in the file's order.
    ini.parse(QStringLiteral("[Alanlar]\nADI=Adı Soyadı,150\nKODU=Kod,x\n[Başlık]\nListe Başlığı=Kişiler\n[Max]\nAçılırken Max Kayıt=4\n"));
    ASSERT_TRUE(ini.save());
    AdoForm form(*sdm);
    form.show();
    ListGrid* grid = form.listGrid();
    EXPECT_EQ(grid->visibleColumns(), (QList<int>{grid->columnOf(QStringLiteral("ADI")), grid->columnOf(QStringLiteral("KODU"))}));
    EXPECT_EQ(grid->captionAt(grid->columnOf(QStringLiteral("ADI"))), QStringLiteral("Adı Soyadı"));
    EXPECT_EQ(grid->columnWidth(grid->columnOf(QStringLiteral("ADI"))), 150);
    // KODU's width "x" cannot be read, so the grid gives it 30.
    EXPECT_EQ(grid->columnWidth(grid->columnOf(QStringLiteral("KODU"))), 30);
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("LBaslik"))->text(), QStringLiteral("Kişiler"));
    // The search label shows the field of the first column, and the search button shows that
    // column's caption.
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("LBul"))->text(), QStringLiteral("ADI"));
    EXPECT_EQ(child<QToolButton>(form, QStringLiteral("BBul"))->text(), QStringLiteral("&Bul  Adı Soyadı"));
    // The open limit of 4 stops after KAYITID 4.
    EXPECT_EQ(ids(form), (QList<int>{1, 2, 3, 4}));
    // TUTAR has no column in this design file, so its filter edit stays hidden.
    EXPECT_FALSE(form.filterRow()->edit(QStringLiteral("TUTAR"))->isVisible());
    // The saved file has no Zorunlu Alanlar section, so there are no required fields.
    EXPECT_TRUE(form.requiredFields().isEmpty());
}

TEST_P(TFStdAdoTest, ColumnFilterRowBindsWhatIsTyped)
{
    const QList<int> all = allIds();
    AdoForm form(*sdm);
    form.show();
    // The cases show what is bound: a quote matches O'Brien, % is a wildcard, ı matches only ılgaz
    // and IŞIK, comparisons ignore case, <>5 and >=8 skip the null count of row 9, and texts that
    // are not numbers or dates mark the edit and leave every row.
    checkFilterCases(form, {
                               {"ADI", "o'b", {6}},
                               {"ADI", "x'; DROP TABLE LFTEST; --", {7}},
                               {"ADI", "%rim", {9}},
                               {"ADI", "ı", {4, 5}},
                               {"ADI", "%", all},
                               {"KODU", "<>a01", {2, 3, 4, 5, 6, 7, 8, 9, 10}},
                               {"ADET", ">=8", {8, 10}},
                               {"ADET", "<>5", {1, 2, 3, 4, 6, 7, 8, 10}},
                               {"ADET", "abc", all, false},
                               {"TARIH", "01.03.2024", {5}},
                               {"TARIH", "2024-13-01", all, false},
                           });
    // The table still holds ten rows after the injection-shaped text, so it was bound and not run.
    EXPECT_EQ(count(QStringLiteral("LFTEST")), 10);

    // The clear button empties the row.
    filter(form, QStringLiteral("KODU"), QStringLiteral("B"));
    EXPECT_EQ(ids(form), (QList<int>{3, 4}));
    QTest::mouseClick(child<QToolButton>(form, QStringLiteral("SBSil")), Qt::LeftButton);
    EXPECT_EQ(ids(form), all);
    // A title click sorts by that column; a second click returns to the list's order.
    QHeaderView* h = form.listGrid()->horizontalHeader();
    const int adi = form.listGrid()->columnOf(QStringLiteral("ADI"));
    // Clicks 4 pixels inside the ADI title; the order becomes the bracketed field name and the
    // column is highlighted.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(adi) + 4, 4));
    EXPECT_EQ(form.listDataset().eOrder, QStringLiteral("[ADI]"));
    EXPECT_EQ(form.listGrid()->highlightColumn(), adi);
    // A second click on the same title restores the form's own order and removes the highlight.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(adi) + 4, 4));
    EXPECT_EQ(form.listDataset().eOrder, QStringLiteral("[KAYITID]"));
    EXPECT_EQ(form.listGrid()->highlightColumn(), -1);
}

TEST_P(TFStdAdoTest, SearchFindsTheFirstColumnWhileTypingOrOnEnter)
{
    // Puts ADI first, so the search looks in ADI.
    writeDesign({{"Alanlar", "ADI", "Adı,150"}, {"Alanlar", "KODU", "Kod,60"}});
    AdoForm form(*sdm);
    form.show();
    QLineEdit* search = form.searchEdit();
    // Matches the start of the text without case sensitivity: ış selects IŞIK (row 5) but not
    // ılgaz, whose text starts with ıl.
    typeText(search, QStringLiteral("ış"));
    EXPECT_EQ(selectedIds(form), QList<int>{5});
    search->clear();
    // İ selects only İsmail; Ali does not start with it.
    typeText(search, QStringLiteral("İ"));
    EXPECT_EQ(selectedIds(form), QList<int>{3});
    // Appended to the existing text, İz matches nothing and clears the selection.
    typeText(search, QStringLiteral("z"));
    EXPECT_EQ(selectedIds(form), QList<int>{});
    // End in the search edit moves the list to its last record.
    QTest::keyClick(search, Qt::Key_End);
    EXPECT_EQ(form.listDataset().recNo(), 9);

    // Above the configured size the list is searched on Enter only.
    sdm->WriteConfig(QStringLiteral("Genel Tanimlar"), QStringLiteral("NORMAL MOD da otomatik arama yapilacak maximum kayit sayisi"),
                     QStringLiteral("5"));
    search->clear();
    typeText(search, QStringLiteral("o'"));
    // The limit of 5 is below the ten rows, so typing no longer moves the list.
    EXPECT_EQ(form.listDataset().recNo(), 9);
    QTest::keyClick(search, Qt::Key_Return);
    // Return searches anyway: o' selects O'Brien.
    EXPECT_EQ(selectedIds(form), QList<int>{6});
}

TEST_P(TFStdAdoTest, DesignFileNamesThatAreNotFieldsAreLeftOut)
{
    // A hand-edited design file: a name that is no field never reaches a statement.
    writeDesign({{"Alanlar", "ADI", "Adı,150"}, {"Alanlar", "YOK] FROM X; --", "Yok,50"}, {"Genel", "Tarih Filitresi Aktif", "1"},
                 {"Genel", "Tablodaki Tarih Alaninin Adi", "TARIHYOK"}, {"Ilk Formdaki Tab Ayarlari", "Tab de kullanilacak Alan", "SEKME"},
                 {"Ilk Formdaki Tab Ayarlari", "1", "A"}});
    AdoForm form(*sdm);
    form.show();
    QStringList fields;
    for (const ListGrid::Column& c : form.listGrid()->columns())
        fields << c.field;
    // Only ADI is left as a column.
    EXPECT_EQ(fields, QStringList{QStringLiteral("ADI")});
    EXPECT_TRUE(form.listDataset().isOpen());
    // The list still opens, and no error reaches the prompter.
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'\n').toStdString();
}

TEST_P(TFStdAdoTest, DateColumnSearchWantsAWholeDate)
{
    writeDesign({{"Alanlar", "TARIH", "Tarih,90"}, {"Alanlar", "ADI", "Adı,150"}});
    AdoForm form(*sdm);
    form.show();
    // TARIH is the first column, so the search reads its text as a date.
    form.Bul(QStringLiteral("20.01.2024"));
    EXPECT_EQ(selectedIds(form), QList<int>{2});
    // Day and month alone select the first row whose date starts with them.
    form.Bul(QStringLiteral("05.01"));  // day and month: the first row starting so
    EXPECT_EQ(selectedIds(form), QList<int>{1});
    // An incomplete date leaves the selection where it was.
    form.Bul(QStringLiteral("20.0"));  // not whole yet: nothing happens
    EXPECT_EQ(selectedIds(form), QList<int>{1});
    // Called directly, an impossible date throws a UserError.
    EXPECT_THROW(form.Bul(QStringLiteral("40.01.2024")), UserError);
    form.searchEdit()->setText(QStringLiteral("40.01"));
    QTest::keyClick(form.searchEdit(), Qt::Key_Return);
    // Through Return, an incomplete date reaches the user as an error message.
    EXPECT_EQ(prompter.errors.last(), QStringLiteral("Tarihi Lütfen Tam Giriniz !"));
}

TEST_P(TFStdAdoTest, ExtraFilterIsBehindItsPassword)
{
    // Sets the password under that name, so the extra filter button asks for it.
    SetConfigPassword(*sdm, QStringLiteral("Ek Filitre Şifresi"), QStringLiteral("ek"));
    AdoForm form(*sdm);
    form.show();
    auto* button = child<QToolButton>(form, QStringLiteral("SBEkFilitre"));
    // The prompter returns its queued texts in turn: first the password, then the filter.
    prompter.texts = {QStringLiteral("yanlış"), QStringLiteral("1=1")};
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(form.extraFilter(), QString());
    // The wrong password uses up one text, so the second is still waiting.
    EXPECT_EQ(prompter.texts.size(), 1u);  // the filter box never came up
    prompter.texts = {QStringLiteral("ek"), QStringLiteral("ADET > 5")};
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(prompter.questions.last(), QStringLiteral("Ek Filitreyi Giriniz|Ek Filitre"));
    EXPECT_EQ(form.extraFilter(), QStringLiteral("ADET > 5"));
    auto* label = child<QLabel>(form, QStringLiteral("EkFilitre"));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("ADET > 5"));
    // ADET > 5 leaves rows 6, 7, 8 and 10; row 9's null count does not match.
    EXPECT_EQ(ids(form), (QList<int>{6, 7, 8, 10}));
    filter(form, QStringLiteral("KODU"), QStringLiteral("d"));
    // The extra filter and the filter row apply together: KODU d keeps only rows 7 and 8.
    EXPECT_EQ(ids(form), (QList<int>{7, 8}));
}

TEST_P(TFStdAdoTest, DateFilterStartsOnTodayAndFollowsItsBox)
{
    // Puts today's date on row 3, so that the default date filter matches exactly one row.
    db().exec(QStringLiteral("UPDATE LFTEST SET TARIH = ? WHERE KAYITID = 3"), {QDate::currentDate()});
    writeDesign({{"Genel", "Tarih Filitresi Aktif", "1"}});
    AdoForm form(*sdm);
    form.show();
    auto* box = child<QCheckBox>(form, QStringLiteral("cbTarihFiltreVar"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isChecked());
    // The filter row's date edit is filled with today's date in dd.MM.yyyy.
    EXPECT_EQ(form.filterRow()->text(QStringLiteral("TARIH")), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(ids(form), QList<int>{3});
    // Unchecking the box clears the date text and lets all ten rows back.
    box->setChecked(false);
    EXPECT_EQ(form.filterRow()->text(QStringLiteral("TARIH")), QString());
    EXPECT_EQ(ids(form).size(), 10);
    box->setChecked(true);
    EXPECT_EQ(ids(form), QList<int>{3});
    auto* picker = child<QDateEdit>(form, QStringLiteral("dtpTARIH"));
    // The picker sets the filtered day: 05.01.2024 is row 1's date.
    picker->setDate(QDate(2024, 1, 5));
    EXPECT_EQ(ids(form), QList<int>{1});
}

TEST_P(TFStdAdoTest, PrintFormatsAndListReportGoToTheirScreens)
{
    AdoForm form(*sdm);
    QList<QPair<QString, QString>> formats;
    int reports = 0;
    // The seams replace the print screens, so a test can see what would be handed over.
    form.seams().printRecord = [&](StdListForm&, const QList<QPair<QString, QString>>& f) { formats = f; };
    form.seams().listReport = [&](StdListForm&) { ++reports; };
    form.show();
    trigger(form, "actYaz");
    // The record print offers one format, named after the form, which is also written to the
    // Raporlar section of the design file.
    EXPECT_EQ(formats, (QList<QPair<QString, QString>>{{QStringLiteral("FADODENEME Formu"), QStringLiteral("FADODENEME")}}));
    IniFile ini(designFile());
    ini.load();
    EXPECT_EQ(ini.value(QStringLiteral("Raporlar"), QStringLiteral("FADODENEME Formu")), QStringLiteral("FADODENEME"));

    // No at the confirmation question stops the list report, and Yes lets it run.
    prompter.answers = {Answer::No};
    trigger(form, "actListele");
    EXPECT_EQ(prompter.questions.last(), QStringLiteral("Eski Liste Yazdırılacaktır. Emin misiniz ? "));
    EXPECT_EQ(reports, 0);
    prompter.answers = {Answer::Yes};
    trigger(form, "actListele");
    EXPECT_EQ(reports, 1);
    // With no rows left, the report is refused with an error.
    filter(form, QStringLiteral("KODU"), QStringLiteral("yok"));
    trigger(form, "actListele");
    EXPECT_EQ(prompter.errors.last(), QStringLiteral("Yazdırılacak Kayıt Yok ! "));
    EXPECT_EQ(reports, 1);
}

TEST_P(TFStdAdoTest, ListReportWritesItsDefaultTemplateFromTheColumns)
{
    // The widths 150, 40 and 40 pixels set the template's columns.
    writeDesign({{"Alanlar", "ADI", "Adı Soyadı,150"}, {"Alanlar", "ADET", "Adet,40"}, {"Alanlar", "TARIH", "Tarih,40"}});
    AdoForm form(*sdm);
    form.seams().listReport = [](StdListForm&) {};
    form.show();
    prompter.answers = {Answer::Yes};
    trigger(form, "actListele");
    QFile file(form.listTemplatePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 9);
    // The header line is padded to 87 characters before the date token of 18, giving 105 in all.
    EXPECT_EQ(lines[1], QStringLiteral(" Morvena Bilisim").leftJustified(87) + QStringLiteral("Tarih : [BUGUN   ]"));
    EXPECT_EQ(lines[1].size(), 105);
    EXPECT_EQ(lines[3], u' ' + QStringLiteral("[UNVAN2").leftJustified(84) + QStringLiteral("] Yetki.: [PYETKILI]"));
    EXPECT_EQ(lines[4], QStringLiteral(" Eski Liste"));
    // Widths: pixels / 8, at least the token, at least 10 for a date.
    EXPECT_EQ(lines[6], QStringLiteral("Adı Soyadı        Adet  Tarih     "));
    EXPECT_EQ(lines[7], QString(34, u'-'));
    EXPECT_EQ(lines[8], QStringLiteral("{ADI             ][>ADET][TARIH   ]}"));

    // Made again on request, after its question.
    file.close();
    // Removes the template, so that the auto-design action has to write it again.
    QFile::remove(form.listTemplatePath());
    prompter.answers = {Answer::Yes};
    trigger(form, "actListeOtoDizayn");
    EXPECT_EQ(prompter.infos.last(), QStringLiteral("Mevcut Forma Göre Liste Çıktı Dizaynı Yapıldı"));
    EXPECT_TRUE(QFile::exists(form.listTemplatePath()));
}

TEST_P(TFStdAdoTest, ColumnChooserRewritesTheColumns)
{
    AdoForm form(*sdm);
    QStringList offered;
    // Stands in for the chooser dialog: it records the columns offered as chosen and returns ADI
    // and TUTAR.
    form.seams().columnChooser = [&](QStringList& available, QStringList& chosen) {
        offered = chosen;
        chosen = {QStringLiteral("ADI"), QStringLiteral("TUTAR")};
        available.clear();
        return true;
    };
    form.resize(800, 400);
    form.show();
    form.refreshCommands();
    // An empty text answers the password prompt.
    prompter.texts = {QStringLiteral("")};  // no system password is set
    trigger(form, "actFormdaAlanlar");
    // All seven fields of the earlier design file were offered as chosen.
    EXPECT_EQ(offered.size(), 7);
    IniFile ini(designFile());
    ini.load();
    EXPECT_EQ(ini.keys(QStringLiteral("Alanlar")), (QStringList{QStringLiteral("ADI"), QStringLiteral("TUTAR")}));
    const int gridWidth = form.listGrid()->width();
    // The new widths come from the grid's width; for example, with a width of 781, ADI gets (781 -
    // 39) / 2 = 371 and TUTAR gets 781 - 371 - 45 = 365.
    const int each = (gridWidth - 39) / 2;
    EXPECT_EQ(ini.value(QStringLiteral("Alanlar"), QStringLiteral("ADI")), QStringLiteral("ADI,%1").arg(each));
    EXPECT_EQ(ini.value(QStringLiteral("Alanlar"), QStringLiteral("TUTAR")), QStringLiteral("TUTAR,%1").arg(gridWidth - each - 45));
    EXPECT_EQ(form.listGrid()->visibleColumns().size(), 2);
}

TEST_P(TFStdAdoTest, DaoTwinFiltersOneDayFromItsTitleBar)
{
    db().exec(QStringLiteral("UPDATE LFTEST SET TARIH = ? WHERE KAYITID = 3"), {QDate::currentDate()});
    writeDesign({{"Genel", "Tarih Filitresi Aktif", "1"}});
    DaoForm form(*sdm);
    form.show();
    // The DAO twin has neither the extra filter button nor the date check box of the ADO form.
    EXPECT_FALSE(child<QToolButton>(form, QStringLiteral("SBEkFilitre"))->isVisible());
    EXPECT_FALSE(child<QCheckBox>(form, QStringLiteral("cbTarihFiltreVar"))->isVisible());
    EXPECT_EQ(form.action(QStringLiteral("actYaz"))->text(), QStringLiteral("Kayıt Ya&z"));
    EXPECT_EQ(form.action(QStringLiteral("actListele"))->text(), QStringLiteral("&Liste Yaz"));
    // Its popup menu leaves out actRaporTasarimAdo.
    EXPECT_FALSE(form.popupMenu()->actions().contains(form.action(QStringLiteral("actRaporTasarimAdo"))));
    ASSERT_TRUE(form.dateCheck()->isChecked());
    EXPECT_EQ(form.datePicker()->date(), QDate::currentDate());
    EXPECT_EQ(ids(form), QList<int>{3});
    // The title bar's picker filters on a single day: 20.01.2024 is row 2's date.
    form.datePicker()->setDate(QDate(2024, 1, 20));
    EXPECT_EQ(ids(form), QList<int>{2});
    form.dateCheck()->setChecked(false);
    EXPECT_EQ(ids(form).size(), 10);
}

// Runs every TFStdAdoTest case once on each engine.
MORVENA_ON_BOTH_ENGINES(TFStdAdoTest);
