// The painter on an image and on a PDF: the values are there as text, the fonts embedded.
#include "reports/render/painter.h"
#include "renderfixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

using namespace morvena;
using namespace morvena::reports;
using namespace morvena::reports::test;

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

PageModel payrollPages(const ReportData& data)
{
    Layout l;
    l.orientation = Orientation::Landscape;
    LayoutObject name = textObject(QStringLiteral("ad"), QStringLiteral("[ADI]"), 0, 80);
    name.font.family = QStringLiteral("Courier New");  // not installed here: drawn in DejaVu Sans
    LayoutObject amount = textObject(QStringLiteral("net"), QStringLiteral("[NET]"), 90, 40);
    amount.numberMask = QStringLiteral("#,##0.00");
    amount.hAlign = HAlign::Right;
    amount.frame = FrameAll;
    LayoutObject title = textObject(QStringLiteral("baslik"), QStringLiteral("Şubat [AKTIFDONEMYIL] Bordrosu"), 0, 200, 8);
    title.font.bold = true;
    title.font.size = 14;
    LayoutObject rule;
    rule.kind = ObjectKind::Line;
    rule.name = QStringLiteral("cizgi");
    rule.rect = QRectF(0, 9, 270, 0);
    l.variables[QStringLiteral("AKTIFDONEMYIL")] = QStringLiteral("2024");
    l.bands << band(BandKind::PageHeader, QStringLiteral("PH"), 10, {title, rule})
            << band(BandKind::MasterData, QStringLiteral("Data"), 6, {name, amount})
            << band(BandKind::PageFooter, QStringLiteral("PF"), 6,
                    {textObject(QStringLiteral("sayfa"), QStringLiteral("Sayfa [PAGE] / [PAGES]"), 200, 60)});
    LayoutInputs in;
    in.datasets << DataSlot{QStringLiteral("Bordro"), &data};
    return renderLayout(l, in);
}

}  // namespace

TEST(Painter, PdfHoldsTheValuesAndEmbedsItsFonts)
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 40; ++i)
        rows.push_back({QStringLiteral("Çalışan Işık Öztürk %1").arg(i), 1234.5 * i});
    const ReportData data = table({QStringLiteral("ADI"), QStringLiteral("NET")}, std::move(rows));
    const PageModel model = payrollPages(data);
    ASSERT_EQ(model.pages.size(), 2);  // 40 rows of 6 mm do not fit one landscape page

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rapor/bordro.pdf"));
    writePdf(model, path, QStringLiteral("Bordro"));

    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    for (const char* wanted : {"Şubat 2024 Bordrosu", "Çalışan Işık Öztürk 1", "1.234,50", "Çalışan Işık Öztürk 40",
                               "49.380,00", "Sayfa 1 / 2", "Sayfa 2 / 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(wanted))) << wanted << "\n" << text.toStdString();

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595")))) << info.toStdString();

    // pdffonts: two heading lines, then one line per font whose "emb" column says yes.
    const QStringList fonts = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(fonts.size(), 3) << fonts.join(QLatin1Char('\n')).toStdString();
    const qsizetype embColumn = fonts[0].indexOf(QStringLiteral("emb"));
    ASSERT_GT(embColumn, 0);
    for (const QString& line : fonts.mid(2)) {
        EXPECT_EQ(line.mid(embColumn, 3), QStringLiteral("yes")) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("DejaVu"))) << line.toStdString();
    }
}

TEST(Painter, DrawsOnAnyDeviceAtItsScale)
{
    EXPECT_EQ(availableFamily(QStringLiteral("Courier New")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(availableFamily(QStringLiteral("dejavu sans mono")), QStringLiteral("DejaVu Sans Mono"));

    const ReportData data = table({QStringLiteral("ADI"), QStringLiteral("NET")}, {{QStringLiteral("Ali"), 1.0}});
    const PageModel model = payrollPages(data);
    // A4 landscape at 3 pixels per mm, drawn into the right half of a wider image.
    constexpr int k = 3;
    QImage img(2 * 297 * k, 210 * k, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, model, 0, QRectF(297 * k, 0, 297 * k, 210 * k));
    paintPage(p, model, 5, QRectF(0, 0, 297 * k, 210 * k));  // no such page: nothing drawn
    p.end();
    // Inked pixels in a rectangle given in mm of the right half.
    const auto inked = [&](double x, double y, double w, double h, int half) {
        int n = 0;
        for (int py = int(y * k); py < int((y + h) * k); ++py)
            for (int px = int((half * 297 + x) * k); px < int((half * 297 + x + w) * k); ++px)
                n += qGray(img.pixel(px, py)) < 250;
        return n;
    };
    EXPECT_EQ(inked(0, 0, 297, 210, 0), 0);
    // The page header's rule runs across y = 19 mm (10 mm margin + 9 mm) for 270 mm.
    EXPECT_GT(inked(20, 18.5, 200, 1, 1), 200 * k);
    // The framed amount of the first row (x 100-140 mm, y 20-26 mm), and nothing right of it.
    EXPECT_GT(inked(100, 19.5, 41, 7, 1), 2 * 40 * k);
    EXPECT_EQ(inked(145, 20, 40, 6, 1), 0);
}
