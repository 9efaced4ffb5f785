// Reading worksheets of .xlsx, .xls and .csv files, and what a broken or
// hostile file gets instead of a crash: one message.
#include "core/codepage.h"
#include "core/sqlerror.h"
#include "forms/sheetreader.h"
#include "forms/sheetreader_p.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

using namespace morvena;

// Tests SheetReader on .xlsx files written by libxlsxwriter and by hand through minizip, on a
// fixture .xls, and on CSV files with three separators and encodings, along with cellText and
// dateFromSerial. Files are written into the fixture's QTemporaryDir. readOnly builds a reader
// with given limits and reads one sheet, and texts flattens rows into cellText strings, so each
// format can be compared with kPersonel. Broken files are checked by catching UserError and
// looking for part of its message. PrintTo lets gtest print QString values in failure output.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Texts = QList<QStringList>;

// Every row of a sheet as cellText gives it.
Texts texts(const std::vector<SheetRow>& rows)
{
    // Each row becomes one QStringList of the same length, and a row with no cells stays an empty
    // list, which is how a skipped row shows up in the comparisons.
    Texts out;
    for (const SheetRow& r : rows) {
        QStringList line;
        for (const SheetCell& c : r)
            line << cellText(c);
        out << line;
    }
    return out;
}

// What every fixture holds in its sheet "Personel".
const Texts kPersonel = {
    {"ADI", "SOYADI", "TCKIMLIKNO", "GIRISTARIHI", "UCRET", "NOTLAR"},
    {"ğüşıöç", "İĞÜŞÖÇ", "12345678901", "15.03.2024", "1234.5", "Açıklama"},
    {"Ali", "", "10000000146", "", "0.25"},
    {"", "Öztürk", "98765432109", "01.01.2000", "100", "Son"},
};

// The same rows as kPersonel, separated by semicolons with CRLF line ends. The third line ends in
// a separator, yet kPersonel expects five cells there, so the reader gives no cell for the empty
// field after the last separator.
const char* const kPersonelCsv =
    "ADI;SOYADI;TCKIMLIKNO;GIRISTARIHI;UCRET;NOTLAR\r\n"
    "ğüşıöç;İĞÜŞÖÇ;12345678901;15.03.2024;1234.5;Açıklama\r\n"
    "Ali;;10000000146;;0.25;\r\n"
    ";Öztürk;98765432109;01.01.2000;100;Son\r\n";

// The ASSERT inside this void helper returns only from the helper, so the calling test goes on
// after the failure is recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as an empty byte array.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sheet "Personel" and the title-only sheet "Boş", written by
// libxlsxwriter (shared strings, or inline strings in its constant-memory mode).
void writePersonelXlsx(const QString& path, bool inlineStrings)
{
    lxw_workbook_options options{};
    options.constant_memory = inlineStrings ? 1 : 0;
    lxw_workbook* wb = workbook_new_opt(path.toUtf8().constData(), &options);
    lxw_format* date = workbook_add_format(wb);
    // Number format 14 is the built-in date format that styles.xml's xf 1 in handMadeWorkbook also
    // uses, so this date is recognised by its built-in id.
    format_set_num_format_index(date, 14);
    lxw_format* custom = workbook_add_format(wb);
    // A custom code with escaped dots and a text section, so the reader has to recognise a date
    // from the format code itself, not only from built-in ids.
    format_set_num_format(custom, "dd\\.mm\\.yyyy;@");
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Personel");
    const char* titles[] = {"ADI", "SOYADI", "TCKIMLIKNO", "GIRISTARIHI", "UCRET", "NOTLAR"};
    for (int c = 0; c < 6; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), titles[c], nullptr);
    lxw_datetime march{2024, 3, 15, 0, 0, 0};
    lxw_datetime y2k{2000, 1, 1, 0, 0, 0};
    worksheet_write_string(ws, 1, 0, "ğüşıöç", nullptr);
    worksheet_write_string(ws, 1, 1, "İĞÜŞÖÇ", nullptr);
    worksheet_write_number(ws, 1, 2, 12345678901.0, nullptr);
    worksheet_write_datetime(ws, 1, 3, &march, date);
    worksheet_write_number(ws, 1, 4, 1234.5, nullptr);
    worksheet_write_string(ws, 1, 5, "Açıklama", nullptr);
    worksheet_write_string(ws, 2, 0, "Ali", nullptr);
    // Row 2 leaves SOYADI, GIRISTARIHI and NOTLAR unwritten, and row 3 leaves ADI unwritten; the
    // test expects these to read as null cells.
    worksheet_write_number(ws, 2, 2, 10000000146.0, nullptr);
    worksheet_write_number(ws, 2, 4, 0.25, nullptr);
    worksheet_write_string(ws, 3, 1, "Öztürk", nullptr);
    worksheet_write_number(ws, 3, 2, 98765432109.0, nullptr);
    worksheet_write_datetime(ws, 3, 3, &y2k, custom);
    worksheet_write_number(ws, 3, 4, 100, nullptr);
    worksheet_write_string(ws, 3, 5, "Son", nullptr);
    // A second sheet with a non-ASCII name that holds only its title row.
    lxw_worksheet* empty = workbook_add_worksheet(wb, "Boş");
    worksheet_write_string(empty, 0, 0, "ADI", nullptr);
    worksheet_write_string(empty, 0, 1, "SOYADI", nullptr);
    // workbook_close is where the file is written, so its result is checked here rather than after
    // each cell.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

using Entries = QList<QPair<QString, QByteArray>>;

// A zip of the given entries; `stored` keeps them uncompressed.
void writeZip(const QString& path, const Entries& entries, bool stored = false)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, bytes] : entries) {
        // Method 0 at level 0 stores the entry uncompressed, which lets a test find its plain text
        // in the archive bytes; otherwise entries are deflated at level 6.
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.toUtf8().constData(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                        stored ? 0 : Z_DEFLATED, stored ? 0 : 6, 0),
                  ZIP_OK);
        zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size()));
        zipCloseFileInZip(zip);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// A workbook of one sheet "Sayfa" written by hand: the parts this reader
// needs and nothing else.
Entries handMadeWorkbook(const QByteArray& sheetXml, const QByteArray& workbookPr = {},
                         const QByteArray& sharedStrings = {})
{
    // The shared-strings target is written as an absolute path while the others are relative. The
    // relation is always listed, but the part itself is only added when sharedStrings is
    // non-empty, and the workbooks without it still read.
    const QByteArray rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>"
        "</Relationships>";
    // workbookPr is placed in front of <sheets>, which is how a test switches on the 1904 date
    // system.
    Entries e = {
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
         "</Relationships>"},
        {"xl/workbook.xml",
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             + workbookPr + "<sheets><sheet name=\"Sayfa\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", rels},
        // Styles: 0 plain, 1 built-in date, 2 a number format with quoted
        // date letters, 3 a custom time.
        {"xl/styles.xml",
         "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"0.0&quot; gün sayısı&quot;\"/>"
         "<numFmt numFmtId=\"165\" formatCode=\"[$-41F]hh:mm\"/></numFmts>"
         "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/></cellXfs>"
         "</styleSheet>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + sheetXml
             + "</sheetData></worksheet>"},
    };
    if (!sharedStrings.isEmpty())
        e << qMakePair(QStringLiteral("xl/sharedStrings.xml"),
                       "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + sharedStrings + "</sst>");
    return e;
}

// The default sheet name matches the only sheet handMadeWorkbook writes, and default limits apply
// unless a case passes smaller ones.
std::vector<SheetRow> readOnly(const QString& path, const QString& sheet = QStringLiteral("Sayfa"), SheetLimits limits = {})
{
    return SheetReader(path, limits).readSheet(sheet);
}

// The temporary directory is created for each test and removed with the fixture, so file names can
// repeat across tests.
class SheetReaderTest : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(SheetReaderTest, EveryFormatReadsTheSameSheet)
{
    writePersonelXlsx(file("shared.xlsx"), false);
    writePersonelXlsx(file("inline.xlsx"), true);
    // The CSV variants differ in separator and encoding: semicolons with a UTF-8 byte-order mark,
    // commas in UTF-8 without one, and tabs in code page 1254.
    writeFile(file("bom.csv"), "\xEF\xBB\xBF" + QByteArray(kPersonelCsv));
    writeFile(file("utf8.csv"), QByteArray(kPersonelCsv).replace(';', ','));
    // In code page 1254 the Turkish letters are single bytes and there is no byte-order mark, so
    // the reader has to tell this encoding apart from UTF-8.
    writeFile(file("cp1254.csv"), encodeText(QString::fromUtf8(kPersonelCsv).replace(u';', u'\t'), CodePage::Cp1254));
    const QString xls = QStringLiteral(MORVENA_FORMS_FIXTURES "/personel.xls");

    struct Case {
        QString path;
        QStringList sheets;
        QString emptySheet;  // one holding only its title row
    };
    // A CSV file has one sheet, named after the file without its extension.
    const Case cases[] = {
        {file("shared.xlsx"), {"Personel", "Boş"}, "Boş"},
        {file("inline.xlsx"), {"Personel", "Boş"}, "Boş"},
        {xls, {"Personel", "Boş"}, "Boş"},
        {file("bom.csv"), {"bom"}, {}},
        {file("utf8.csv"), {"utf8"}, {}},
        {file("cp1254.csv"), {"cp1254"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const SheetReader reader(c.path);
        EXPECT_EQ(reader.sheetNames(), c.sheets);
        const std::vector<SheetRow> rows = reader.readSheet(c.sheets.first());
        EXPECT_EQ(texts(rows), kPersonel);
        // Names are matched in any case, as the workbook program does.
        EXPECT_EQ(texts(reader.readSheet(c.sheets.first().toUpper())), kPersonel);
        if (!c.emptySheet.isEmpty())
            EXPECT_EQ(texts(reader.readSheet(c.emptySheet)), (Texts{{"ADI", "SOYADI"}}));
        // Every CSV cell is text, so the number and date kind checks below apply only to
        // workbooks.
        if (reader.format() == SheetReader::Format::Csv) {
            EXPECT_EQ(rows[1][2].kind, SheetCell::Kind::Text);  // text files hold texts only
            continue;
        }
        // The 11-digit identity number stays a number, and both the built-in and the custom date
        // formats yield Date cells.
        EXPECT_EQ(rows[1][2].kind, SheetCell::Kind::Number);
        EXPECT_EQ(rows[1][2].number, 12345678901.0);
        ASSERT_EQ(rows[1][3].kind, SheetCell::Kind::Date);
        EXPECT_EQ(rows[1][3].date, QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
        EXPECT_EQ(rows[3][3].date, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        EXPECT_TRUE(rows[2][1].isNull());
        EXPECT_TRUE(rows[3][0].isNull());
    }
}

TEST_F(SheetReaderTest, XlsxCellKindsStylesAndDateSystems)
{
    // Row 2 is absent and reads as an empty row. Style 1 turns 45366.5 into noon on 15.03.2024.
    // Style 3 turns 0.4270833 of a day into 10.25 hours, which is 10:15. An error cell shows its
    // code, and a formula cell shows its cached value. Serials 1 and 61 fall on either side of the
    // 1900 leap day.
    const QByteArray cells =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"inlineStr\"><is><r><t>Çift </t></r><r><t>ÖĞE</t></r></is></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"b\"><v>1</v></c><c r=\"B3\" t=\"b\"><v>0</v></c><c r=\"C3\" s=\"1\"><v>45366.5</v></c>"
        "<c r=\"D3\" s=\"2\"><v>12.5</v></c><c r=\"E3\" s=\"3\"><v>0.4270833333333333</v></c><c r=\"F3\" t=\"e\"><v>#DIV/0!</v></c>"
        "<c r=\"G3\" t=\"str\"><f>A1</f><v>formül</v></c><c r=\"H3\" s=\"1\"><v>1</v></c><c r=\"I3\" s=\"1\"><v>61</v></c></row>";
    // The two runs join into "Ad Soyad" with the preserved leading space, and the phonetic rPh
    // text is left out.
    const QByteArray strings = "<si><r><t>Ad</t></r><r><t xml:space=\"preserve\"> Soyad</t></r><rPh><t>okunuş</t></rPh></si>";
    writeZip(file("a.xlsx"), handMadeWorkbook(cells, {}, strings));
    const std::vector<SheetRow> rows = readOnly(file("a.xlsx"));
    EXPECT_EQ(texts(rows), (Texts{{"Ad Soyad", "", "Çift ÖĞE"},
                                  {},
                                  {"1", "0", "15.03.2024 12:00:00", "12.5", "10:15:00", "#DIV/0!", "formül",
                                   "01.01.1900", "01.03.1900"}}));
    // Style 2's format code has letters only inside quotes, so 12.5 stays a number and prints as
    // "12.5".
    EXPECT_EQ(rows[2][3].kind, SheetCell::Kind::Number);  // quoted letters are no date format

    // The 1904 date system counts from 1904-01-01.
    writeZip(file("b.xlsx"), handMadeWorkbook("<row><c s=\"1\"><v>366</v></c></row>", "<workbookPr date1904=\"1\"/>"));
    EXPECT_EQ(texts(readOnly(file("b.xlsx"))), (Texts{{"01.01.1905"}}));
}

TEST(SheetCellText, IntegralNumbersAreDigitsOnly)
{
    // Whole numbers print as plain digits even at 1e20 with no exponent, and fractions print in
    // their short decimal form.
    const std::pair<double, const char*> cases[] = {
        {12345678901.0, "12345678901"}, {-42, "-42"}, {0, "0"}, {1e17, "100000000000000000"},
        {1e20, "100000000000000000000"}, {1234.5, "1234.5"}, {0.1, "0.1"}, {-0.000125, "-0.000125"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(cellText(SheetCell::ofNumber(value)), QString::fromLatin1(text)) << value;
}

TEST_F(SheetReaderTest, CsvSeparatorsAndQuotes)
{
    // The separator the first line uses most wins; quotes hold separators,
    // doubled quotes and line breaks.
    writeFile(file("q.csv"), "A,B;C\n\"x;y\";\"say \"\"hi\"\"\";\"two\nlines\"\n\n1;2\r3;4\n");
    EXPECT_EQ(texts(readOnly(file("q.csv"), QStringLiteral("q"))),
              (Texts{{"A,B", "C"}, {"x;y", "say \"hi\"", "two\nlines"}, {}, {"1", "2"}, {"3", "4"}}));
}

TEST_F(SheetReaderTest, BrokenAndHostileFilesGiveAMessage)
{
    writePersonelXlsx(file("good.xlsx"), false);
    const QByteArray good = readFile(file("good.xlsx"));
    // Over 2 MiB of padding inside one sheet part, against a 1 MiB byte limit in the case that
    // uses it.
    const QByteArray bomb = "<row r=\"1\"><c t=\"inlineStr\"><is><t>A</t></is></c></row>" + QByteArray(2 * 1024 * 1024, ' ');
    // Nested entities that would expand to 640 characters; the expected message shows the reader
    // refuses the document because it contains a DTD, before any expansion.
    const QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                           "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&c;</t></is></c></row>"
                           "</sheetData></worksheet>";
    // Limits small enough that a few rows or columns or 1 MiB already trip them; only the cases
    // that name `small` use them.
    SheetLimits small;
    small.maxBytes = 1024 * 1024;
    small.maxRows = 3;
    small.maxColumns = 3;

    struct Case {
        const char* name;
        std::function<void(const QString&)> make;  // writes the file
        const char* sheet;
        const char* message;  // a part of the message
        SheetLimits limits = {};
    };
    // Worked limits: row r="4" is past maxRows 3, and XFE is column 16385, which the default
    // limits refuse. text.xlsx and text.xls hold CSV text, and sheet.ods holds a valid zip, yet
    // each fails because of its extension.
    const Case cases[] = {
        {"bomb.xlsx", [&](const QString& p) { writeZip(p, handMadeWorkbook(bomb)); }, "Sayfa", "Dosya çok büyük", small},
        {"entities.xlsx",
         [&](const QString& p) {
             Entries e = handMadeWorkbook({});
             e.last().second = dtd;
             writeZip(p, e);
         },
         "Sayfa", "belge tanımı (DTD)"},
        {"undeclared.xlsx", [&](const QString& p) { writeZip(p, handMadeWorkbook("<row><c t=\"inlineStr\"><is><t>&x;</t></is></c></row>")); },
         "Sayfa", "bozuk"},
        {"rows.xlsx", [&](const QString& p) { writeZip(p, handMadeWorkbook("<row r=\"4\"><c><v>1</v></c></row>")); }, "Sayfa",
         "Sayfa çok büyük", small},
        {"columns.xlsx", [&](const QString& p) { writeZip(p, handMadeWorkbook("<row><c r=\"XFE1\"><v>1</v></c></row>")); }, "Sayfa",
         "Sayfa çok büyük"},
        {"truncated.xlsx", [&](const QString& p) { writeFile(p, good.left(good.size() / 2)); }, "Personel", "bozuk"},
        {"crc.xlsx",
         [&](const QString& p) {
             // The entry is written stored so that "Ali" appears as plain bytes and can be changed
             // without breaking the zip structure, leaving only its checksum wrong.
             writeZip(p, handMadeWorkbook("<row><c t=\"inlineStr\"><is><t>Ali</t></is></c></row>"), true);
             QByteArray bytes = readFile(p);
             bytes.replace("Ali", "Alx");  // stored data no longer matches its checksum
             writeFile(p, bytes);
         },
         "Sayfa", "bozuk"},
        {"text.xlsx", [&](const QString& p) { writeFile(p, kPersonelCsv); }, "Personel", "bozuk"},
        {"text.xls", [&](const QString& p) { writeFile(p, kPersonelCsv); }, "Personel", "bozuk"},
        {"binary.csv", [&](const QString& p) { writeFile(p, good); }, "binary", "metin (CSV) dosyası değil"},
        {"wide.csv", [&](const QString& p) { writeFile(p, "A;B;C;D\n"); }, "wide", "Sayfa çok büyük", small},
        {"missing.xlsx", [&](const QString& p) { writeFile(p, good); }, "Yok", "Çalışma sayfası bulunamadı: Yok"},
        {"missing.csv", [&](const QString& p) { writeFile(p, kPersonelCsv); }, "Yok", "Çalışma sayfası bulunamadı: Yok"},
        {"missing.xls",
         [&](const QString& p) { QFile::copy(QStringLiteral(MORVENA_FORMS_FIXTURES "/personel.xls"), p); },
         "Yok", "Çalışma sayfası bulunamadı: Yok"},
        {"absent.xlsx", [](const QString&) {}, "Sayfa", "Dosya bulunamadı"},
        {"sheet.ods", [&](const QString& p) { writeFile(p, good); }, "Sayfa", "Bu dosya türü okunamaz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name);
        c.make(path);
        try {
            // Returning normally counts as a failure; an exception other than UserError escapes
            // the loop and fails the test.
            readOnly(path, QString::fromUtf8(c.sheet), c.limits);
            ADD_FAILURE() << "read without a message";
        } catch (const UserError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}

TEST(SheetSerialDates, TheLeapDayThatNeverWas)
{
    using sheet::dateFromSerial;
    // Serial 60 is the 29 February 1900 that the 1900 system counts although that day does not
    // exist; it reads as 28 February, the same as serial 59, and serial 61 is 1 March.
    EXPECT_EQ(dateFromSerial(59, false), QDateTime(QDate(1900, 2, 28), QTime(0, 0)));
    EXPECT_EQ(dateFromSerial(60, false), QDateTime(QDate(1900, 2, 28), QTime(0, 0)));
    EXPECT_EQ(dateFromSerial(61, false), QDateTime(QDate(1900, 3, 1), QTime(0, 0)));
    // 0.999999 of a day is 86399.91 seconds, which rounds to 86400 and so to the next midnight.
    EXPECT_EQ(dateFromSerial(45366.999999, false), QDateTime(QDate(2024, 3, 16), QTime(0, 0)));  // rounds to the second
    EXPECT_EQ(dateFromSerial(0, true), QDateTime(QDate(1904, 1, 1), QTime(0, 0)));
    // A negative serial and one of a billion days both give an invalid QDateTime rather than a
    // date.
    EXPECT_FALSE(dateFromSerial(-1, false).isValid());
    EXPECT_FALSE(dateFromSerial(1e9, false).isValid());
}
