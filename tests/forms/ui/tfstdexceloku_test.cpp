// The spreadsheet import dialog on both engines: the four numbered buttons,
// renaming a column by its title, the system password, the guarded target
// table, and rows that fail alone.
#include "core/login.h"
#include "db/layout.h"
#include "db/schema.h"
#include "forms/ui/listseams.h"
#include "forms/ui/tfstdexceloku.h"
#include "support/testdb.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace morvena;
using namespace morvena::test;

namespace {

// The system password set in SetUp; transfer types it by default, and a test passes another value
// to see a wrong one refused.
const char* const kPassword = "GIZLI";

}  // namespace

// Each test gets a fresh AKTARTEST target with an identity key, a unique index on ADI and a 'YOK'
// default on ACIKLAMA, plus a user code and the system password; the shared text-editor seam is
// swapped for a recorder and put back in TearDown.
class TFStdExcelOkuTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db::Table t;
        t.name = QStringLiteral("AKTARTEST");
        db::TableBuilder(t)
            .identity(QStringLiteral("KAYITID"))
            .text(QStringLiteral("ADI"), 20)
            .text(QStringLiteral("SOYADI"), 20)
            .integer(QStringLiteral("ADET"))
            .text(QStringLiteral("ACIKLAMA"), 20)
            .text(QStringLiteral("SKODU"), 10)
            .unique(QStringLiteral("UX_AKTARTEST_ADI"), {QStringLiteral("ADI")});
        // The default is set after the builder has added the column, by finding it among the
        // table's columns; the empty ACIKLAMA cell of the last CSV row relies on it.
        for (db::Column& c : t.columns)
            if (c.name == u"ACIKLAMA")
                c.defaultSql = QStringLiteral("'YOK'");
        db::Schema::addRuntimeTable(t);
        db::ensureLayout(db());
        sdm->session().CurrentUserCode = QStringLiteral("ALI");
        SetConfigPassword(*sdm, QStringLiteral("Sistem Şifresi"), QString::fromLatin1(kPassword));
        // The default seams are shared by every form created later, so the original editor is kept
        // and restored in TearDown and does not carry into other tests.
        savedEditor = defaultListFormSeams().textEditor;
        // Records each path the form would open in the text editor, which is how the tests see
        // whether the error list was shown.
        defaultListFormSeams().textEditor = [this](const QString& path, const std::function<void()>&) { edited << path; };
    }
    void TearDown() override
    {
        defaultListFormSeams().textEditor = savedEditor;
        DbTest::TearDown();
    }

    QString writeCsv(const char* name, const char* text)
    {
        // Writes the text under the test's home folder and returns its path; a failed open is
        // reported without stopping the test.
        const QString path = home->filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    // The file chosen and read through buttons 1 and 2.
    void readFile(TFStdExcelOku& form, const QString& path)
    {
        // Queues the path as the file dialog's answer for BtnDosyaSec, then BtnExcelOku reads the
        // chosen file into the grid.
        prompter.files = {path};
        click(form, "BtnDosyaSec");
        click(form, "BtnExcelOku");
    }
    void transfer(TFStdExcelOku& form, const char* password = kPassword)
    {
        // Queues the password answer before BtnAktar asks for it.
        prompter.texts = {QString::fromUtf8(password)};
        click(form, "BtnAktar");
    }
    static void click(QWidget& form, const char* name)
    {
        auto* b = form.findChild<QPushButton*>(QString::fromLatin1(name));
        // A missing button fails the test and skips the click; the ASSERT returns from this helper
        // only.
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static QString label(QWidget& form, const char* name)
    {
        auto* l = form.findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }
    QList<QStringList> rows()
    {
        // Reads the five copied columns in insertion order by the identity key, as strings, so a
        // null and an empty text both come out empty.
        const ResultSet r = db().query(
            QStringLiteral("SELECT ADI, SOYADI, ADET, ACIKLAMA, SKODU FROM AKTARTEST ORDER BY KAYITID"));
        QList<QStringList> out;
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList line;
            for (int c = 0; c < 5; ++c)
                line << r.value(i, c).toString();
            out << line;
        }
        return out;
    }
    int count(const char* table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt(); }
    QString errorList() const { return sdm->installDir().path(QStringLiteral("Actions/ExcelOku.txt")); }
    // The values under "[Liste]", read as lines: two entries of one second
    // may share their key.
    QStringList errorEntries() const
    {
        QFile f(errorList());
        // A missing error list yields no entries.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        // Keeps the trimmed text after the first '=' on each line; lines without one, such as the
        // section heading, or lines starting with it, are skipped.
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
            if (const int eq = int(line.indexOf(u'=')); eq > 0)
                out << line.mid(eq + 1).trimmed();
        return out;
    }

    QStringList edited;
    std::function<void(const QString&, const std::function<void()>&)> savedEditor;
};

TEST_P(TFStdExcelOkuTest, CopiesColumnsByNameAndSkipsRowsThatDoNotFit)
{
    // Row numbers count the title as row 1: Ayşe's "beş" in ADET is row 3 and the second Ahmet is
    // row 4, matching the error entries below. The KAYITID values in the file are not used.
    const QString path = writeCsv("personel.csv",
                                  "KAYITID;ADI;AD;ADET;ACIKLAMA\n"
                                  "99;Ahmet;Yılmaz;5;Birinci\n"
                                  "98;Ayşe;Kaya;beş;İkinci\n"
                                  "96;Ahmet;Tekrar;1;Aynı ad\n"
                                  "97;Şule;Öz;;\n");
    TFStdExcelOku form(*sdm);
    form.show();
    readFile(form, path);
    EXPECT_EQ(form.fileEdit()->text(), path);
    EXPECT_EQ(form.sheetBox()->currentText(), QStringLiteral("personel"));  // the file's one sheet
    // LECount counts the four data rows, not the title line.
    EXPECT_EQ(label(form, "LECount"), QStringLiteral("4"));
    auto* grid = form.findChild<QTableView*>(QStringLiteral("DBG"));
    // Five columns come from the title row; column 1 is 100 pixels wide, and column 2 is titled
    // "AD".
    EXPECT_EQ(grid->model()->columnCount(), 5);
    EXPECT_EQ(grid->columnWidth(1), 100);
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("AD"));

    // The target in any case; its row count.
    form.tableEdit()->setText(QStringLiteral("aktartest"));
    click(form, "BtnTabloGor");
    EXPECT_EQ(label(form, "LSCount"), QStringLiteral("0"));
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'\n').toStdString();

    // A wrong system password changes nothing.
    form.branchEdit()->setText(QStringLiteral("S01"));
    // A wrong password leaves the table empty, sets no message and opens no error list.
    transfer(form, "YANLIS");
    EXPECT_EQ(count("AKTARTEST"), 0);
    EXPECT_TRUE(label(form, "LMsg").isEmpty());
    EXPECT_TRUE(edited.isEmpty());

    // ADI is copied, AD has no field, the identity is the database's, the
    // empty ADET follows the dataset's null-to-zero rule and the empty
    // ACIKLAMA keeps its default. "beş" fails its row, and so does the
    // second Ahmet at the unique index: each alone, the rows after it stay.
    transfer(form);
    EXPECT_EQ(rows(), (QList<QStringList>{{"Ahmet", "", "5", "Birinci", "S01"}, {"Şule", "", "0", "YOK", "S01"}}));
    // The ids 96 to 99 in the file are not used; the database's own identity values stay below 90.
    EXPECT_LT(db().scalar(QStringLiteral("SELECT MAX(KAYITID) FROM AKTARTEST")).toInt(), 90);
    // The label carries the counts, two skipped and two copied; the final info message differs
    // only in its closing words, and after it the error list is opened in the editor once.
    EXPECT_EQ(label(form, "LMsg"), QStringLiteral("İşlem Tamamlandı.  2 Kayit Atlandi. 2 Kayit Kopyalandı. Kayıtlar Düzenlenecek...!"));
    EXPECT_EQ(prompter.infos.last(),
              QStringLiteral("İşlem Tamamlandı.  2 Kayit Atlandi. 2 Kayit Kopyalandı. Kayıtlar Düzenlendi. Hata Raporu Verilecek!"));
    EXPECT_EQ(edited, QStringList{errorList()});
    QStringList entries = errorEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0], QStringLiteral("3. satır hatalı eklenemiyor. ADET alanına uymayan değer: beş"));
    EXPECT_TRUE(entries[1].startsWith(QStringLiteral("4. satır hatalı eklenemiyor. "))) << entries[1].toStdString();

    // A title click names the field a column goes to; the error list starts afresh.
    prompter.texts = {QStringLiteral("SOYADI")};
    auto* header = grid->horizontalHeader();
    // Clicks 10 pixels inside the third column's title, at half the header's height, so the click
    // lands on section 2 (AD).
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(2) + 10, header->height() / 2));
    EXPECT_TRUE(prompter.questions.contains(QStringLiteral("Aktaracağınız Alan Adını Yazınız|Alan Adı")));
    EXPECT_EQ(form.columnNames()[2], QStringLiteral("SOYADI"));
    // Empties the target so the unique index on ADI accepts Ahmet again, and clears the branch so
    // SKODU stays empty.
    db().exec(QStringLiteral("DELETE FROM AKTARTEST"));
    form.branchEdit()->clear();
    transfer(form);
    EXPECT_EQ(rows(), (QList<QStringList>{{"Ahmet", "Yılmaz", "5", "Birinci", ""}, {"Şule", "Öz", "0", "YOK", ""}}));
    // Two entries, not four: only this run's failures are listed.
    EXPECT_EQ(errorEntries().size(), 2);
}

TEST_P(TFStdExcelOkuTest, GuardedOrUnknownTablesAndEmptySheetsChangeNothing)
{
    TFStdExcelOku form(*sdm);
    form.show();
    // The sheet is read once and reused for every target below.
    readFile(form, writeCsv("kullanici.csv", "KODU;ADI;SIFREHASH\nX;Sızma;abc\n"));
    // Row counts taken before the attempts, so the end can show that the guarded tables are
    // unchanged.
    const int users = count("[USER]");
    const int config = count("CONFIG");
    // Each case pairs the typed target with the one error expected twice, once from BtnTabloGor
    // and once from the transfer; "[USER]" and "config" are both reported under their upper-case
    // names.
    const std::pair<const char*, const char*> cases[] = {
        {"[USER]", "USER tablosuna Excel'den kayıt aktarılamaz."},
        {"config", "CONFIG tablosuna Excel'den kayıt aktarılamaz."},
        {"SAYACLAR", "SAYACLAR tablosuna Excel'den kayıt aktarılamaz."},
        {"YOKTABLO", "Tablo Adını Yanlış Girdiniz; Rapor Tasarım Menusunden Tablo Adlarını Görebilirsiniz..."},
        {"AKTARTEST; DROP TABLE AKTARTEST", "Tablo Adını Yanlış Girdiniz; Rapor Tasarım Menusunden Tablo Adlarını Görebilirsiniz..."},
        {"", "Tablo Adını Yazınız"},
    };
    for (const auto& [table, message] : cases) {
        SCOPED_TRACE(table);
        prompter.errors.clear();
        form.tableEdit()->setText(QString::fromUtf8(table));
        click(form, "BtnTabloGor");
        transfer(form);
        // QStringList(2, message) builds the two identical errors expected.
        EXPECT_EQ(prompter.errors, QStringList(2, QString::fromUtf8(message)));
        EXPECT_TRUE(label(form, "LMsg").isEmpty());
    }
    // The guarded tables keep their counts, AKTARTEST survives the separator case, and the error
    // list is never opened.
    EXPECT_EQ(count("[USER]"), users);
    EXPECT_EQ(count("CONFIG"), config);
    EXPECT_TRUE(db().tableExists(QStringLiteral("AKTARTEST")));
    EXPECT_TRUE(edited.isEmpty());

    // A sheet of the title row only ends at once.
    readFile(form, writeCsv("bos.csv", "ADI;ADET\n"));
    // A title row alone gives zero data rows, so the transfer reports zero for both counts and
    // inserts nothing.
    EXPECT_EQ(label(form, "LECount"), QStringLiteral("0"));
    form.tableEdit()->setText(QStringLiteral("AKTARTEST"));
    transfer(form);
    EXPECT_EQ(label(form, "LMsg"), QStringLiteral("İşlem Tamamlandı.  0 Kayit Atlandi. 0 Kayit Kopyalandı. Kayıtlar Düzenlenecek...!"));
    EXPECT_EQ(count("AKTARTEST"), 0);
}

// Registers the fixture so each test runs once on each database engine.
MORVENA_ON_BOTH_ENGINES(TFStdExcelOkuTest);
