// The program's spreadsheet: heading rows, titles at row 5, rows from 6 and
// the sums of numeric columns, read back with the program's own reader.
#include "forms/sheetreader.h"
#include "reports/spreadsheetreport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace morvena;
using namespace morvena::reports;

// Writes a two-row table with writeReportSpreadsheet and reads the file back with SheetReader. The
// checks pin where cells land: heading lines in rows 0 to 2, column titles in row 4, data from row
// 5 and the sum row at 7.
TEST(SpreadsheetReport, LayoutAndSums)
{
    QTemporaryDir dir;
    ExportTable t;
    t.title = QStringLiteral("Personel Listesi");
    t.headers = {QStringLiteral("SICILNO"), QStringLiteral("ADI"), QStringLiteral("BRUT"), QStringLiteral("GIRIS")};
    t.rows = {{QStringLiteral("1"), QStringLiteral("ALİ"), 1000.5, QDate(2024, 3, 1)},
              {QStringLiteral("2"), QStringLiteral("AYŞE"), 2000.25, QVariant()}};
    SpreadsheetLook look;
    look.sheetName = QStringLiteral("Personel Listesi: çok uzun bir başlık olsun");
    look.titleLine1 = QStringLiteral("ANA FİRMA");
    look.now = QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5));
    const QString path = dir.filePath(QStringLiteral("r.xlsx"));
    writeReportSpreadsheet(t, look, path);

    const SheetReader reader(path);
    // The colon in the sheet name comes back as a space, giving the two spaces after "Listesi",
    // and the expected name is shortened to 30 characters.
    ASSERT_EQ(reader.sheetNames(), QStringList{QStringLiteral("Personel Listesi  çok uzun bir")});
    const std::vector<SheetRow> rows = reader.readSheet(reader.sheetNames().first());
    ASSERT_EQ(rows.size(), 8u);
    // A cell past the end of a shorter row reads as an empty string instead of indexing out of
    // range.
    auto text = [&](size_t r, size_t c) { return c < rows[r].size() ? cellText(rows[r][c]) : QString(); };
    EXPECT_EQ(text(0, 0), QStringLiteral("Morvena"));
    EXPECT_EQ(text(0, 3), QStringLiteral("15.03.2024"));
    EXPECT_EQ(text(1, 0), QStringLiteral("ANA FİRMA"));
    EXPECT_EQ(text(1, 3), QStringLiteral("09:30:05"));
    EXPECT_EQ(text(2, 0), QStringLiteral("Personel Listesi"));
    EXPECT_EQ(text(4, 2), QStringLiteral("BRUT"));
    EXPECT_EQ(text(5, 1), QStringLiteral("ALİ"));
    EXPECT_EQ(text(5, 3), QStringLiteral("01.03.2024"));
    EXPECT_EQ(text(6, 2), QStringLiteral("2000.25"));
    // 1000.5 + 2000.25 = 3000.75.
    EXPECT_EQ(text(7, 2), QStringLiteral("3000.75"));  // the sum row
    // The text column ADI gets no sum, so its cell in the sum row is empty.
    EXPECT_EQ(text(7, 1), QString());
}
