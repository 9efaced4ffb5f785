// Exports of a list and the texts around it.
#include "core/sqlerror.h"
#include "forms/listexport.h"
#include "forms/listtexts.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

using namespace morvena;

namespace {

// The title and one cell hold '<', '>' and '&'. Another cell holds a tab. The first row has a
// number and a date; the second has two null cells.
ExportTable sample()
{
    ExportTable t;
    t.title = QStringLiteral("Sicil <Listesi>");
    t.headers = {QStringLiteral("Adı"), QStringLiteral("Ücret"), QStringLiteral("Giriş")};
    t.rows.push_back({QStringLiteral("Ali & <Veli>"), 20002.5, QDate(2024, 3, 15)});
    t.rows.push_back({QStringLiteral("Ayşe\tKaya"), QVariant(), QVariant()});
    return t;
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(ListExport, EveryFormatHoldsTheRows)
{
    QTemporaryDir dir;
    const ExportTable t = sample();
    const QString xlsx = dir.filePath(exportFileName(t.title, ExportFormat::Xlsx));
    exportTable(t, ExportFormat::Xlsx, xlsx);
    // An xlsx file is a zip package, so it begins with the bytes "PK".
    EXPECT_TRUE(read(xlsx).startsWith("PK"));  // a zip package

    const QString html = dir.filePath(QStringLiteral("l.html"));
    exportTable(t, ExportFormat::Html, html);
    const QString h = QString::fromUtf8(read(html));
    // HTML escapes &, < and >, and writes dates as dd.MM.yyyy.
    EXPECT_TRUE(h.contains(QStringLiteral("Ali &amp; &lt;Veli&gt;")));
    EXPECT_TRUE(h.contains(QStringLiteral("15.03.2024")));
    EXPECT_FALSE(h.contains(QStringLiteral("<Veli>")));

    const QString xml = dir.filePath(QStringLiteral("l.xml"));
    exportTable(t, ExportFormat::Xml, xml);
    const QString x = QString::fromUtf8(read(xml));
    // XML writes each cell as an Alan element with its header in Adi. The number 20002.5 is
    // written with a point and two decimals.
    EXPECT_TRUE(x.contains(QStringLiteral("<Alan Adi=\"Ücret\">20002.50</Alan>")));
    EXPECT_TRUE(x.contains(QStringLiteral("Ali &amp; &lt;Veli&gt;")));

    // The clipboard text is tab-separated with a header line. The tab inside "Ayşe\tKaya" becomes
    // a space, null cells are empty, and 20002.5 is written as 20002.50.
    EXPECT_EQ(clipboardText(t), QStringLiteral("Adı\tÜcret\tGiriş\nAli & <Veli>\t20002.50\t15.03.2024\nAyşe Kaya\t\t\n"));
    // A target folder that does not exist gives a UserError instead of a silent failure.
    EXPECT_THROW(exportTable(t, ExportFormat::Text, dir.filePath(QStringLiteral("yok/l.txt"))), UserError);
    // Names made from captions lose their separators.
    EXPECT_EQ(exportFileName(QStringLiteral("../Bordro/Ocak"), ExportFormat::Xlsx).contains(u'/'), false);
}

TEST(ListTexts, CountPositionTitleAndBalance)
{
    // Counts get a dot every three digits, so 12345 becomes 12.345. When the count equals a
    // nonzero limit, the "first N records" hint is shown instead. A count of 0 with a limit of 0
    // still gives the total line.
    EXPECT_EQ(countLine(12345, 1000), QStringLiteral("Toplam : 12.345 Kayıt"));
    EXPECT_EQ(countLine(1000, 1000), QStringLiteral("İlk 1000 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));
    EXPECT_EQ(countLine(0, 0), QStringLiteral("Toplam : 0 Kayıt"));
    EXPECT_EQ(recordPosition(3, 10, false), QStringLiteral("3 / 10"));
    // With the flag set, both sides become the total plus one: 10 gives "11 / 11".
    EXPECT_EQ(recordPosition(3, 10, true), QStringLiteral("11 / 11"));
    const auto fields = [](const QString& f) -> std::optional<QString> {
        if (f == u"ADI")
            return QStringLiteral("Ali");
        return std::nullopt;
    };
    // ":ADI" is replaced by the field's value. ":YOK" has no value and is removed, which leaves
    // two spaces.
    EXPECT_EQ(fillTitle(QStringLiteral("Bordrolar :ADI :YOK sonu"), fields), QStringLiteral("Bordrolar Ali  sonu"));
    // Amounts use a dot for thousands and a comma for decimals. The balance is debit minus credit:
    // 1500 − 250.5 = 1.249,50.
    EXPECT_EQ(balanceLine(true, 1500, true, 250.5), QStringLiteral("Borç :1.500,00  Alacak :250,50  Bakiye :1.249,50"));
    // With only the debit given, a single balance line is written.
    EXPECT_EQ(balanceLine(true, 1234.5, false, 0), QStringLiteral("Bakiye : 1.234,50"));
}
