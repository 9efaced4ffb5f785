// What the list grids show and where the forms open: designed columns only
// and never a secret, values as clerks read them in grid, export and
// clipboard, lookup columns filtered through their key, the opening size,
// the place on the screen and the geometry each user leaves; both engines.
#include "listformfixture.h"

#include "core/inifile.h"
#include "forms/tddsetmodel.h"
#include "forms/ui/listgrid.h"
#include "forms/ui/tfstdado.h"
#include "forms/ui/tnmfile.h"

#include <QColor>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <memory>

using namespace morvena;
using namespace morvena::test;

namespace {

// A list whose table holds a password hash.
void createSecretTable(Database& db)
{
    using namespace morvena::db;
    Table t;
    t.name = QStringLiteral("LFGIZLI");
    TableBuilder(t)
        .integer(QStringLiteral("GIZLIID")).notNull()
        .text(QStringLiteral("KODU"), 10)
        .text(QStringLiteral("ADI"), 30)
        .text(QStringLiteral("SIFREHASH"), 100)
        .key({QStringLiteral("GIZLIID")});
    // Registers the table, brings the layout up to date and inserts its single row; a form built
    // before this call sees the row once it is shown.
    Schema::addRuntimeTable(t);
    ensureLayout(db);
    db.exec(QStringLiteral("INSERT INTO LFGIZLI (GIZLIID, KODU, ADI, SIFREHASH) VALUES (1, 'K1', 'Bir', 'gizli-ozet')"));
}

template <typename Base>
class SecretList : public Base {
public:
    // The form name FGIZLILISTE gives the design file Tnm/FGIZLILI.tnm, which is its first eight
    // letters, as designFile in the test expects.
    SecretList(TFSDM& sdm, bool declared) : Base(sdm, QStringLiteral("FGIZLILISTE"), QStringLiteral("Gizli Liste"))
    {
        this->listDataset().eTableName = QStringLiteral("LFGIZLI");
        this->listDataset().eOrder = QStringLiteral("GIZLIID");
        // With declared set, only KODU and ADI are listed, with captions and pixel widths of 80
        // and 200.
        if (declared)
            this->setListColumns({{QStringLiteral("KODU"), QStringLiteral("Kodu"), 80}, {QStringLiteral("ADI"), QStringLiteral("Adı"), 200}});
    }
};

// The detail rows with the name of their list row looked up.
class LookupList : public TFStdDev {
public:
    explicit LookupList(TFSDM& sdm) : TFStdDev(sdm, QStringLiteral("FLOOKUP"), QStringLiteral("Arama Listesi"))
    {
        TDDSet& ds = listDataset();
        ds.eTableName = QStringLiteral("LFDETAY");
        // KAYITADI is a subquery alias, so it can be shown but cannot be named in a WHERE clause;
        // the lookup column below ties it to KAYITID, LFTEST and ADI.
        ds.eColumns = QStringLiteral("DETAYID, KAYITID, BORC, (SELECT ADI FROM LFTEST T WHERE T.KAYITID = LFDETAY.KAYITID) AS KAYITADI");
        ds.eOrder = QStringLiteral("DETAYID");
        setListColumns({{QStringLiteral("DETAYID"), QStringLiteral("No"), 60},
                        ListGrid::Column::lookup(QStringLiteral("KAYITADI"), QStringLiteral("Kayıt Adı"), 150, QStringLiteral("KAYITID"),
                                                 QStringLiteral("LFTEST"), QStringLiteral("KAYITID"), QStringLiteral("ADI")),
                        {QStringLiteral("BORC"), QStringLiteral("Borç"), 90}});
    }
};

QStringList shownFields(ListGrid& grid)
{
    QStringList out;
    // Turns the visible column indexes into field names, in display order.
    for (int c : grid.visibleColumns())
        out << grid.fieldAt(c);
    return out;
}

QString shown(ListGrid& grid, int row, const char* field)
{
    // Reads the DisplayRole text, so the value is compared as the grid formats it and not as it is
    // stored.
    const QModelIndex i = grid.model()->index(row, grid.columnOf(QString::fromLatin1(field)));
    return grid.model()->data(i).toString();
}

}  // namespace

class ListDisplayTest : public ListFormTest {};

TEST_P(ListDisplayTest, DesignedColumnsOnlyAndNeverASecret)
{
    createSecretTable(db());
    // The older family's design file, derived from the form name and checked in each block below.
    const QString designFile = sdm->installDir().path(QStringLiteral("Tnm/FGIZLILI.tnm"));
    {
        // The older family writes its design file from the declared columns.
        SecretList<TFStdAdo> form(*sdm, true);
        // Showing the form is what writes the design file read below.
        form.show();
        EXPECT_EQ(shownFields(*form.listGrid()), (QStringList{QStringLiteral("KODU"), QStringLiteral("ADI")}));
        IniFile ini(designFile);
        ASSERT_TRUE(ini.load());
        EXPECT_EQ(ini.keys(QStringLiteral("Alanlar")), (QStringList{QStringLiteral("KODU"), QStringLiteral("ADI")}));
        // Each key's value is "caption,width", here taken from the declared column.
        EXPECT_EQ(ini.value(QStringLiteral("Alanlar"), QStringLiteral("ADI")), QStringLiteral("Adı,200"));
        EXPECT_EQ(form.listGrid()->captionAt(form.listGrid()->columnOf(QStringLiteral("ADI"))), QStringLiteral("Adı"));
    }
    // Removes the first block's file, and asserts that it existed, so that the undeclared form
    // writes a fresh file.
    ASSERT_TRUE(QFile::remove(designFile));
    {
        // Nothing declared: every field but the hash, in the file and the grid.
        SecretList<TFStdAdo> form(*sdm, false);
        form.show();
        EXPECT_EQ(shownFields(*form.listGrid()), (QStringList{QStringLiteral("GIZLIID"), QStringLiteral("KODU"), QStringLiteral("ADI")}));
        IniFile ini(designFile);
        ASSERT_TRUE(ini.load());
        EXPECT_FALSE(ini.contains(QStringLiteral("Alanlar"), QStringLiteral("SIFREHASH")));
    }
    // A hand-edited file naming the hash does not show it either.
    TnmFile edited(sdm->installDir(), QStringLiteral("FGIZLILISTE"));
    // Writes a hand-made entry for SIFREHASH into the design file under the form's own name; the
    // grid below must still leave it out.
    edited.set(QStringLiteral("Alanlar"), QStringLiteral("SIFREHASH"), QStringLiteral("Şifre,90"));
    ASSERT_TRUE(edited.save());
    {
        SecretList<TFStdAdo> form(*sdm, false);
        form.show();
        EXPECT_FALSE(shownFields(*form.listGrid()).contains(QStringLiteral("SIFREHASH")));
    }
    {
        // The banded family likewise.
        SecretList<TFStdDev> form(*sdm, false);
        form.show();
        EXPECT_EQ(shownFields(*form.listGrid()), (QStringList{QStringLiteral("GIZLIID"), QStringLiteral("KODU"), QStringLiteral("ADI")}));
        // A declared banded form shows only its declared columns, just as the older family does.
        SecretList<TFStdDev> declared(*sdm, true);
        declared.show();
        EXPECT_EQ(shownFields(*declared.listGrid()), (QStringList{QStringLiteral("KODU"), QStringLiteral("ADI")}));
    }
}

TEST_P(ListDisplayTest, ValuesShowAsClerksReadThemInGridExportAndClipboard)
{
    DenemeForm form(*sdm);
    form.show();
    ListGrid& grid = *form.listGrid();
    EXPECT_EQ(shown(grid, 0, "AKTIF"), QStringLiteral("Evet"));
    EXPECT_EQ(shown(grid, 1, "AKTIF"), QStringLiteral("Hayır"));
    EXPECT_EQ(shown(grid, 0, "TUTAR"), QStringLiteral("10,50"));
    EXPECT_EQ(shown(grid, 0, "TARIH"), QStringLiteral("05.01.2024"));
    // Shows the formatting: dots group thousands and a comma separates the decimals; for example,
    // 1234567.891 becomes 1.234.567,891.
    EXPECT_EQ(displayValue(1234567.891, FieldKind::Float).toString(), QStringLiteral("1.234.567,891"));
    EXPECT_EQ(displayValue(1234567890.12, FieldKind::Float).toString(), QStringLiteral("1.234.567.890,12"));  // no binary noise
    // Small values keep their significant digits instead of being rounded to two places, as the
    // grid's 10,50 is.
    EXPECT_EQ(displayValue(0.00775, FieldKind::Float).toString(), QStringLiteral("0,00775"));
    // A null bit stays null and is shown neither as Evet nor as Hayır.
    EXPECT_EQ(displayValue(QVariant(), FieldKind::Bit), QVariant());
    // Numbers and their titles stand right, texts left.
    const auto align = [&](const char* field, bool title) {
        const int c = grid.columnOf(QString::fromLatin1(field));
        const QVariant a = title ? grid.model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole)
                                 : grid.model()->data(grid.model()->index(0, c), Qt::TextAlignmentRole);
        // Keeps only the horizontal bits, because the role may also carry a vertical alignment.
        return a.toInt() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(align("ADET", true), int(Qt::AlignRight));
    EXPECT_EQ(align("TUTAR", false), int(Qt::AlignRight));
    EXPECT_EQ(align("ADI", true), int(Qt::AlignLeft));

    // A date is typed through the mask; one that cannot be read keeps the old.
    grid.setReadOnly(false);
    const QModelIndex tarih = grid.model()->index(0, grid.columnOf(QStringLiteral("TARIH")));
    std::unique_ptr<QWidget> editor(grid.itemDelegate()->createEditor(grid.viewport(), QStyleOptionViewItem(), tarih));
    auto* dateEdit = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(dateEdit, nullptr);
    EXPECT_EQ(dateEdit->inputMask(), QStringLiteral("99.99.9999;_"));
    grid.itemDelegate()->setEditorData(dateEdit, tarih);
    EXPECT_EQ(dateEdit->text(), QStringLiteral("05.01.2024"));
    // 31022024 would be 31 February, which is not a date, so row 0 keeps 05.01.2024; 15022024 is
    // stored as 15 February 2024.
    for (const auto& [typed, stored] : {std::pair{"31022024", QDate(2024, 1, 5)}, {"15022024", QDate(2024, 2, 15)}}) {
        dateEdit->clear();
        QTest::keyClicks(dateEdit, QString::fromLatin1(typed));
        grid.itemDelegate()->setModelData(dateEdit, grid.model(), tarih);
        EXPECT_EQ(form.listDataset().value(QStringLiteral("TARIH")).toDate(), stored) << typed;
    }
    // Drops the edited date so that the export and clipboard below see the stored values.
    form.listDataset().cancel();

    const ExportTable table = grid.exportTable(QStringLiteral("Deneme"));
    const int aktif = table.headers.indexOf(QStringLiteral("AKTIF"));
    const int tutar = table.headers.indexOf(QStringLiteral("TUTAR"));
    ASSERT_GE(aktif, 0);
    std::vector<QVariantList> rows;  // handed over while read
    // Rows arrive one at a time through the callback and are copied here to be checked after the
    // loop.
    table.forEachRow([&rows](const QVariantList& row) { rows.push_back(row); });
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.at(0).at(aktif).toString(), QStringLiteral("Evet"));
    EXPECT_EQ(rows.at(1).at(aktif).toString(), QStringLiteral("Hayır"));
    // The bit is exported as text, but the amount remains a number.
    EXPECT_DOUBLE_EQ(rows.at(0).at(tutar).toDouble(), 10.5);  // still a number for the sheet
    const QStringList lines = clipboardText(table).split(u'\n');
    EXPECT_TRUE(lines.at(1).split(u'\t').contains(QStringLiteral("Evet")));
    EXPECT_TRUE(lines.at(2).split(u'\t').contains(QStringLiteral("Hayır")));
}

TEST_P(ListDisplayTest, LookupColumnsFilterThroughTheirKeyAndShowTheirColours)
{
    LookupList form(*sdm);
    form.show();
    ListGrid& grid = *form.listGrid();
    // Detail row 0 belongs to KAYITID 2, so the lookup shows that row's ADI.
    EXPECT_EQ(shown(grid, 0, "KAYITADI"), QStringLiteral("ali veli"));
    // The banded forms keep the style's titles; the older forms' coloured
    // titles show a lookup column's in yellow.
    const int name = grid.columnOf(QStringLiteral("KAYITADI"));
    EXPECT_FALSE(grid.model()->headerData(name, Qt::Horizontal, Qt::ForegroundRole).isValid());
    // Switching the grid to the List role gives the older forms' header colouring, in which only
    // lookup columns get a yellow title.
    grid.setRole(ListGrid::Role::List);
    EXPECT_EQ(grid.model()->headerData(name, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(grid.model()->headerData(grid.columnOf(QStringLiteral("BORC")), Qt::Horizontal, Qt::ForegroundRole).isValid());

    // The alias cannot stand in a WHERE; the key can.
    filter(form, QStringLiteral("KAYITADI"), QStringLiteral("ALİ"));
    form.listDataset().fetchAll();
    EXPECT_EQ(form.listDataset().rowCount(), 2);
    filter(form, QStringLiteral("KAYITADI"), QStringLiteral("ism"));
    form.listDataset().fetchAll();
    EXPECT_EQ(form.listDataset().rowCount(), 0);
    EXPECT_FALSE(form.filterRow()->edit(QStringLiteral("KAYITADI"))->styleSheet().contains(QLatin1String("#FF8080")));
}

TEST_P(ListDisplayTest, FormsOpenWideEnoughCentredAndWhereTheUserLeftThem)
{
    QWidget main;
    // A main window with a known position, so that the form's centre can be compared with its
    // centre.
    main.setGeometry(40, 30, 700, 500);
    main.show();
    const QRect screen = main.screen()->availableGeometry();
    QRect left;
    {
        LookupList form(*sdm);
        // As a separate window with main as its parent, the form opens centred over main, within 2
        // pixels.
        form.setParent(&main, Qt::Window);
        form.show();
        // Lets the layout and sizing settle before the scroll bar and geometry are read.
        QApplication::processEvents();
        // Every declared column fits without scrolling sideways.
        EXPECT_EQ(form.listGrid()->horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(form.frameGeometry().width(), screen.width());
        EXPECT_LE(qAbs(form.frameGeometry().center().x() - main.frameGeometry().center().x()), 2);
        EXPECT_LE(qAbs(form.frameGeometry().center().y() - main.frameGeometry().center().y()), 2);
        // A geometry chosen by the user; closing the form stores it for the current user.
        form.setGeometry(60, 50, 520, 380);
        left = form.geometry();
        form.close();
    }
    {
        LookupList form(*sdm);
        form.setParent(&main, Qt::Window);
        form.show();
        EXPECT_EQ(form.geometry(), left);
        form.close();
    }
    // Another user keeps his own.
    sdm->session().CurrentUserCode = QStringLiteral("BASKA");
    {
        LookupList form(*sdm);
        form.setParent(&main, Qt::Window);
        form.show();
        // The changed user code finds no stored geometry, so the form opens somewhere else.
        EXPECT_NE(form.geometry(), left);
    }
    // Columns wider than the screen: the form stops at the screen's edge.
    {
        SecretList<TFStdDev> form(*sdm, false);
        // KODU alone is as wide as the screen, so KODU and ADI together exceed it.
        form.setListColumns({{QStringLiteral("KODU"), QStringLiteral("Kodu"), screen.width()}, {QStringLiteral("ADI"), QStringLiteral("Adı"), 300}});
        // The table is created after the form is constructed but before it is shown; the dataset
        // is read when the form is shown.
        createSecretTable(db());
        form.show();
        EXPECT_LE(form.frameGeometry().width(), screen.width());
        // The form is kept within the screen's width and stops no more than 20 pixels short of it.
        EXPECT_GE(form.frameGeometry().width(), screen.width() - 20);
    }
}

// Runs every ListDisplayTest case once on each engine.
MORVENA_ON_BOTH_ENGINES(ListDisplayTest);

// The server drops the connection before the list reopens.
class ListReconnectTest : public ListFormTest {};

TEST_P(ListReconnectTest, TheTitlePanelTurnsMaroonAfterAReconnect)
{
    SecretList<TFStdAdo> form(*sdm, true);
    createSecretTable(db());
    form.show();
    // This connection's server process, which the admin connection ends.
    const int backend = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    Database admin;
    admin.open(tdb->params());
    // A separate connection with the same parameters ends the test's connection, so the next read
    // finds it dropped.
    admin.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {backend});
    filter(form, QStringLiteral("KODU"), QStringLiteral("K"));
    // The only LFGIZLI row has KODU K1, which matches K.
    EXPECT_EQ(form.listDataset().rowCount(), 1);  // opened once more on the new connection
    EXPECT_TRUE(prompter.statuses.value(0).contains(QStringLiteral("Bağlantı Açılıp Kapatıldı")));
    QWidget* panel = form.findChild<QWidget*>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    // The title panel's Window colour is the maroon 0x800000.
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(0x80, 0x00, 0x00));
}

// PostgreSQL only, because the test relies on pg_backend_pid and pg_terminate_backend.
INSTANTIATE_TEST_SUITE_P(Server, ListReconnectTest, ::testing::Values(Engine::PostgreSQL), engineTestName);
