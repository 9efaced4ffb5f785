// Report text and datasets written as files.
#include "reports/textfiles.h"
#include "support/scriptedprompter.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace morvena;
using namespace morvena::reports;
using morvena::test::ScriptedPrompter;

// textFileBytes encodes with the Windows Turkish code page and ends every line with CRLF, empty
// and last lines included. Here Ş becomes 0xDE and ı becomes 0xFD.
TEST(TextFiles, ReportTextInWindowsTurkishWithCrLf)
{
    // The "e" after \xDE is written as \x65; a plain "e" would be read as another hex digit of
    // that escape.
    EXPECT_EQ(textFileBytes({QStringLiteral("Şeker"), QString(), QStringLiteral("ı")}),
              QByteArray("\xDE\x65ker\r\n\r\n\xFD\r\n"));

    QTemporaryDir dir;
    const InstallDir home(dir.path());
    ScriptedPrompter p;
    // There is one scripted file answer, given without an extension. saveReportText adds ".Txt",
    // and the second call finds no answer left and returns an empty path.
    p.files = {dir.filePath(QStringLiteral("Text/rapor"))};
    const QString path = saveReportText({QStringLiteral("a")}, home, p);
    EXPECT_EQ(path, dir.filePath(QStringLiteral("Text/rapor.Txt")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a\r\n"));
    EXPECT_TRUE(saveReportText({QStringLiteral("a")}, home, p).isEmpty());  // cancelled
}

// The rowset XML holds one AttributeType per column with its datatype, and one row element per
// record carrying the values as attributes.
TEST(TextFiles, RowsetXmlCarriesSchemaAndRows)
{
    const ReportData data(
        ResultSet({QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("TARIH"), QStringLiteral("TUTAR"),
                   QStringLiteral("AD SOYAD")},
                  {{qlonglong(1), QStringLiteral("Ayşe & <Ali>"), QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 1234.5,
                    QStringLiteral("x")},
                   {qlonglong(2), QVariant(), QVariant(), 0.1, QVariant()}}),
        {FieldKind::Int, FieldKind::Text, FieldKind::DateTime, FieldKind::Float, FieldKind::Text});
    QXmlStreamReader r(rowsetXml(data));
    QStringList types, names;
    QList<QXmlStreamAttributes> rows;
    // Only start elements are read here. The checks use the schema names, the datatype types read
    // by their namespace URIs, and the rows in the #RowsetSchema namespace.
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == u"AttributeType")
            names << r.attributes().value(QStringLiteral("name")).toString() + u'='
                         + r.attributes().value(QStringLiteral("urn:schemas-microsoft-com:rowset"), QStringLiteral("name")).toString();
        else if (r.name() == u"datatype")
            types << r.attributes().value(QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882"), QStringLiteral("type")).toString();
        else if (r.name() == u"row" && r.namespaceUri() == u"#RowsetSchema")
            rows << r.attributes();
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(types, (QStringList{"int", "string", "dateTime", "float", "string"}));
    // A column name that is no XML name keeps its own in rs:name.
    EXPECT_EQ(names, (QStringList{"KODU=", "ADI=", "TARIH=", "TUTAR=", "c4=AD SOYAD"}));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(QStringLiteral("ADI")), QStringLiteral("Ayşe & <Ali>"));
    // Dates are written in ISO form with a T, and floats with a dot decimal point, unlike the
    // comma in printed reports.
    EXPECT_EQ(rows[0].value(QStringLiteral("TARIH")), QStringLiteral("2024-03-05T00:00:00"));
    EXPECT_EQ(rows[0].value(QStringLiteral("TUTAR")), QStringLiteral("1234.5"));
    EXPECT_EQ(rows[1].value(QStringLiteral("TUTAR")), QStringLiteral("0.1"));
    EXPECT_EQ(rows[1].size(), 2);  // empty values are left out

    QTemporaryDir dir;
    // saveRowsetXml writes to the fixed name XMLDosya.XML in the install dir's Text folder and
    // returns that path.
    const QString path = saveRowsetXml(data, InstallDir(dir.path()));
    EXPECT_TRUE(path.endsWith(QLatin1String("/Text/XMLDosya.XML")));
    EXPECT_TRUE(QFile::exists(path));
}
