// The layout pass: bands on pages, groups and totals, master and detail rows,
// page numbers, growing and kept-together bands, page breaks, progress.
#include "core/sqlerror.h"
#include "reports/render/layoutpass.h"
#include "renderfixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace morvena;
using namespace morvena::reports;
using namespace morvena::reports::test;

namespace {

// A 100 x 100 mm page with 10 mm margins: bands flow between y = 10 and y = 90.
Layout smallPage()
{
    // Clearing the named size makes pageWidth and pageHeight take effect.
    Layout l;
    l.pageSize.clear();
    l.pageWidth = 100;
    l.pageHeight = 100;
    return l;
}

// Each row has UCRET 1.0, so a page's SUM of UCRET equals the number of rows printed on it.
ReportData people(int n)
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({QStringLiteral("S%1").arg(i), 1.0});
    return table({QStringLiteral("SICILNO"), QStringLiteral("UCRET")}, std::move(rows));
}

// The first slot is the master dataset. Tests append more slots, which bands address by number
// after it.
LayoutInputs inputsFor(const ReportData& master, const QString& name = QStringLiteral("Personel"))
{
    LayoutInputs in;
    in.datasets << DataSlot{name, &master};
    in.now = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
    return in;
}

// Texts of every page, one list.
QStringList allTexts(const PageModel& m)
{
    QStringList out;
    for (const Page& p : m.pages)
        out << p.texts();
    return out;
}

// Collects every item with that object name on the page, one per printed band instance.
QList<const PageItem*> named(const Page& p, const char* name)
{
    return p.itemsNamed(QString::fromUtf8(name));
}

}  // namespace

TEST(LayoutPass, PagesRepeatHeaderAndFooterAndNumberThemselves)
{
    Layout l = smallPage();
    // The footer uses [PAGES], which is known only once every page is laid out, and a
    // [SUM([UCRET])] that restarts on each page.
    l.bands << band(BandKind::ReportTitle, QStringLiteral("Title"), 10, {textObject(QStringLiteral("T"), QStringLiteral("[Baslik]"))})
            << band(BandKind::PageHeader, QStringLiteral("Head"), 5, {textObject(QStringLiteral("H"), QStringLiteral("Sicil"))})
            << band(BandKind::MasterData, QStringLiteral("Data"), 5, {textObject(QStringLiteral("D"), QStringLiteral("[LINE]. [SICILNO]"))})
            << band(BandKind::Summary, QStringLiteral("Sum"), 5, {textObject(QStringLiteral("S"), QStringLiteral("Toplam [COUNT()] kişi"))})
            << band(BandKind::PageFooter, QStringLiteral("Foot"), 5,
                    {textObject(QStringLiteral("F"), QStringLiteral("[PAGE]/[PAGES] sayfa toplamı [SUM([UCRET])] [DATE]"))});
    l.variables[QStringLiteral("Baslik")] = QStringLiteral("Personel Listesi");
    const ReportData data = people(30);
    const PageModel m = renderLayout(l, inputsFor(data));

    // Page 1: title 10-20, header 20-25, rows 25-85 (12); page 2: header, 14 rows; page 3: 4 rows and the summary.
    ASSERT_EQ(m.pages.size(), 3);
    EXPECT_DOUBLE_EQ(m.width, 100);
    // 12 + 14 + 4 rows = 30, each person once.
    const int perPage[] = {12, 14, 4};
    // Each page's sum equals its row count because every UCRET is 1.0.
    const char* footers[] = {"1/3 sayfa toplamı 12 05.03.2024", "2/3 sayfa toplamı 14 05.03.2024",
                             "3/3 sayfa toplamı 4 05.03.2024"};
    int row = 0;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const Page& page = m.pages[p];
        // The title prints only on the first page.
        EXPECT_EQ(named(page, "T").size(), p == 0 ? 1 : 0);
        ASSERT_EQ(named(page, "H").size(), 1);
        // The page header sits below the 10 mm title on page 1 and at the top margin on later
        // pages.
        EXPECT_DOUBLE_EQ(page.item(QStringLiteral("H"))->rect.top(), p == 0 ? 20 : 10);
        const QList<const PageItem*> rows = named(page, "D");
        ASSERT_EQ(rows.size(), perPage[p]);
        for (const PageItem* it : rows) {
            ++row;
            // [LINE] keeps counting across pages, so row n prints "n. Sn".
            EXPECT_EQ(it->text, QStringLiteral("%1. S%1").arg(row));
            // Rows stop at 85 because the 5 mm footer is kept free at the bottom of every page.
            EXPECT_LE(it->rect.bottom(), 85 + 1e-9);
            EXPECT_DOUBLE_EQ(it->rect.left(), 10);
        }
        const PageItem* footer = page.item(QStringLiteral("F"));
        ASSERT_TRUE(footer);
        EXPECT_EQ(footer->text, QString::fromUtf8(footers[p]));
        // The footer is pinned to the bottom of the flow area, 90 - 5, even on the last page with
        // only 4 rows.
        EXPECT_DOUBLE_EQ(footer->rect.top(), 85);
    }
    EXPECT_EQ(m.pages[0].item(QStringLiteral("T"))->text, QStringLiteral("Personel Listesi"));
    // COUNT() in the summary counts every row of the report, not just those of the last page.
    EXPECT_EQ(m.pages[2].item(QStringLiteral("S"))->text, QStringLiteral("Toplam 30 kişi"));
}

TEST(LayoutPass, NestedGroupsWithHeadersFootersAndTotals)
{
    const ReportData data = table({QStringLiteral("BOLUM"), QStringLiteral("BIRIM"), QStringLiteral("UCRET")},
                                  {{QStringLiteral("A"), QStringLiteral("x"), 100.0},
                                   {QStringLiteral("A"), QStringLiteral("x"), 200.0},
                                   {QStringLiteral("A"), QStringLiteral("y"), 50.0},
                                   {QStringLiteral("B"), QStringLiteral("x"), 10.5}});
    Layout l = smallPage();
    // A 300 mm page keeps everything on one page.
    l.pageHeight = 300;
    Band outer = band(BandKind::GroupHeader, QStringLiteral("G1"), 5,
                      {textObject(QStringLiteral("o"), QStringLiteral("Bölüm [BOLUM] toplam [SUM([UCRET])]"))});
    // The outer group is keyed by a bare field name and the inner one by a bracketed name; both
    // forms work.
    outer.groupExpression = QStringLiteral("BOLUM");
    Band inner = band(BandKind::GroupHeader, QStringLiteral("G2"), 5, {textObject(QStringLiteral("i"), QStringLiteral("Birim [BIRIM]"))});
    inner.groupExpression = QStringLiteral("[BIRIM]");
    // The footers are listed inner first, so F2 closes a BIRIM group before F1 closes its BOLUM
    // group.
    l.bands << outer << inner
            << band(BandKind::MasterData, QStringLiteral("Data"), 5, {textObject(QStringLiteral("d"), QStringLiteral("[UCRET]"))})
            << band(BandKind::GroupFooter, QStringLiteral("F2"), 5,
                    {textObject(QStringLiteral("f2"), QStringLiteral("[BIRIM] ara toplam [SUM([UCRET])] adet [COUNT()]"))})
            << band(BandKind::GroupFooter, QStringLiteral("F1"), 5,
                    {textObject(QStringLiteral("f1"), QStringLiteral("[BOLUM] toplam [SUM([UCRET])]"))})
            << band(BandKind::Summary, QStringLiteral("S"), 5,
                    {textObject(QStringLiteral("s"), QStringLiteral("Genel [SUM([UCRET])] ort [AVG([UCRET])] en az [MIN([UCRET])] en çok [MAX([UCRET])] ort/0 [AVG([UCRET]) / 0]"))});
    const PageModel m = renderLayout(l, inputsFor(data));
    ASSERT_EQ(m.pages.size(), 1);
    // The summary line works out as 100 + 200 + 50 + 10.5 = 360.5, with an average of 360.5 / 4 =
    // 90.125. The average divided by 0 prints 0.
    const QStringList expected = {
        QStringLiteral("Bölüm A toplam 350"),  // a header's total comes from the first pass
        QStringLiteral("Birim x"),
        QStringLiteral("100"),
        QStringLiteral("200"),
        QStringLiteral("x ara toplam 300 adet 2"),
        QStringLiteral("Birim y"),
        QStringLiteral("50"),
        QStringLiteral("y ara toplam 50 adet 1"),
        QStringLiteral("A toplam 350"),
        QStringLiteral("Bölüm B toplam 10,5"),
        QStringLiteral("Birim x"),  // the inner group restarts under a new outer value
        QStringLiteral("10,5"),
        QStringLiteral("x ara toplam 10,5 adet 1"),
        QStringLiteral("B toplam 10,5"),
        QStringLiteral("Genel 360,5 ort 90,125 en az 10,5 en çok 200 ort/0 0"),
    };
    EXPECT_EQ(m.pages[0].texts(), expected);
}

TEST(LayoutPass, DetailRowsFollowTheirMasterByLinkOrAll)
{
    // Master rows 1, 2 and 3. Day rows link to 1 twice and to 2 once, so master 3 gets no day
    // rows.
    const ReportData master = table({QStringLiteral("SICILID"), QStringLiteral("ADI")},
                                    {{qlonglong(1), QStringLiteral("Ali")},
                                     {qlonglong(2), QStringLiteral("Veli")},
                                     {qlonglong(3), QStringLiteral("Can")}});
    const ReportData days = table({QStringLiteral("SICILID"), QStringLiteral("GUN")},
                                  {{qlonglong(1), qlonglong(10)}, {qlonglong(2), qlonglong(5)}, {qlonglong(1), qlonglong(3)}});
    // Ek has no link, so both of its rows repeat under every master row.
    const ReportData extra = table({QStringLiteral("KOD")}, {{QStringLiteral("E1")}, {QStringLiteral("E2")}});
    // The summary sums the days as 10 + 5 + 3 = 18. COUNT(0, 'Gunler') counts the 3 rows printed
    // by the band named Gunler, and COUNT([Ek.KOD]) counts 2 rows times 3 masters = 6.
    const QStringList expected = {QStringLiteral("Ali"), QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("E1"),
                                  QStringLiteral("E2"), QStringLiteral("Veli"), QStringLiteral("5"), QStringLiteral("E1"),
                                  QStringLiteral("E2"), QStringLiteral("Can"), QStringLiteral("E1"), QStringLiteral("E2"),
                                  QStringLiteral("gün 18 satır 3 ek 6")};
    // The link is given once through the MFIELD and DFIELD variables and once on the band itself.
    // Both must give the same pages, and in both the Ekler band still prints all its rows.
    for (const bool byVariables : {true, false}) {
        SCOPED_TRACE(byVariables ? "MFIELD/DFIELD" : "band link");
        Layout l = smallPage();
        l.pageHeight = 300;
        Band detail = band(BandKind::DetailData, QStringLiteral("Gunler"), 5, {textObject(QStringLiteral("g"), QStringLiteral("[Detay.GUN]"))});
        // Dataset numbers count slots from 1 in the order they are added to in.datasets: master 1,
        // Detay 2, Ek 3.
        detail.dataset = 2;
        Band unlinked = band(BandKind::DetailData, QStringLiteral("Ekler"), 5, {textObject(QStringLiteral("e"), QStringLiteral("[KOD]"))});
        unlinked.dataset = 3;
        LayoutInputs in = inputsFor(master);
        in.datasets << DataSlot{QStringLiteral("Detay"), &days} << DataSlot{QStringLiteral("Ek"), &extra};
        if (byVariables) {
            in.variables[QStringLiteral("MFIELD")] = QStringLiteral("SICILID");
            in.variables[QStringLiteral("DFIELD")] = QStringLiteral("SICILID");
        } else {
            detail.masterFields = {QStringLiteral("SICILID")};
            detail.detailFields = {QStringLiteral("SICILID")};
        }
        l.bands << band(BandKind::MasterData, QStringLiteral("Data"), 5, {textObject(QStringLiteral("m"), QStringLiteral("[ADI]"))})
                << detail << unlinked
                << band(BandKind::Summary, QStringLiteral("S"), 5,
                        {textObject(QStringLiteral("s"),
                                    QStringLiteral("gün [SUM([Detay.GUN])] satır [COUNT(0, 'Gunler')] ek [COUNT([Ek.KOD])]"))});
        const PageModel m = renderLayout(l, in);
        EXPECT_EQ(allTexts(m), expected);
    }
}

// A form reads its company row and the master's first row in bands no data
// band runs through: the title, the page header and the master band itself.
TEST(LayoutPass, DatasetsOutsideTheirBandsStandOnTheFirstRow)
{
    const ReportData card = table({QStringLiteral("ADI")}, {{QStringLiteral("Ali")}, {QStringLiteral("Veli")}});
    const ReportData company = table({QStringLiteral("UNVAN")}, {{QStringLiteral("ACME A.Ş.")}});
    // An empty dataset: its fields print as empty text.
    const ReportData none = table({QStringLiteral("UNVAN")}, {});
    Layout l = smallPage();
    l.pageHeight = 300;
    l.bands << band(BandKind::ReportTitle, QStringLiteral("T"), 5,
                    {textObject(QStringLiteral("t"), QStringLiteral("[Firma.UNVAN] [ADI] [Bos.UNVAN]."))})
            << band(BandKind::MasterData, QStringLiteral("Data"), 5,
                    {textObject(QStringLiteral("m"), QStringLiteral("[ADI] / [Detay.UNVAN]"))});
    LayoutInputs in = inputsFor(card, QStringLiteral("Sicil"));
    in.datasets << DataSlot{QStringLiteral("Firma"), &company} << DataSlot{QStringLiteral("Bos"), &none};
    // The title reads the company row and the master's first row, and Bos, with no rows, leaves an
    // empty gap before the '.'. In the master band, [Detay.UNVAN] prints the company value,
    // although no slot is called Detay.
    EXPECT_EQ(allTexts(renderLayout(l, in)),
              (QStringList{QStringLiteral("ACME A.Ş. Ali ."), QStringLiteral("Ali / ACME A.Ş."), QStringLiteral("Veli / ACME A.Ş.")}));
}

TEST(LayoutPass, GrowingTextPushesWhatFollows)
{
    const QString longText = QStringLiteral("Bu açıklama dar bir kutuya sığmayacak kadar uzun bir metindir ve alt satırlara taşar.");
    const ReportData data = table({QStringLiteral("ACIKLAMA")}, {{longText}, {QStringLiteral("kısa")}});
    Layout l = smallPage();
    // grows may stretch downwards. fixed has the same text, but without canGrow it must keep its 5
    // mm height.
    LayoutObject grows = textObject(QStringLiteral("g"), QStringLiteral("[ACIKLAMA]"), 0, 25, 5);
    grows.canGrow = true;
    grows.wrap = true;
    LayoutObject fixed = textObject(QStringLiteral("f"), QStringLiteral("[ACIKLAMA]"), 30, 25, 5);
    fixed.wrap = true;
    l.bands << band(BandKind::MasterData, QStringLiteral("Data"), 5, {grows, fixed});
    const PageModel m = renderLayout(l, inputsFor(data));
    ASSERT_EQ(m.pages.size(), 1);
    const QList<const PageItem*> g = named(m.pages[0], "g");
    const QList<const PageItem*> f = named(m.pages[0], "f");
    ASSERT_EQ(g.size(), 2);
    // The expected height is the text measured 24 mm wide with wrapping, plus 1 mm.
    const double need = textHeightMm(longText, grows.font, 24, true) + 1;
    EXPECT_GT(need, 10);  // several lines
    EXPECT_NEAR(g[0]->rect.height(), need, 1e-6);
    EXPECT_DOUBLE_EQ(f[0]->rect.height(), 5);  // not allowed to grow
    // The band grows with its tallest object, so the second row starts at the 10 mm top margin
    // plus the grown height.
    EXPECT_NEAR(g[1]->rect.top(), 10 + need, 1e-6);  // the next row starts below the grown text
    EXPECT_DOUBLE_EQ(g[1]->rect.height(), 5);  // a short text keeps its height
}

TEST(LayoutPass, KeepTogetherAndPageBreakFlags)
{
    // Master 1 has 12 detail rows (65 mm with itself), master 2 has 3 (20 mm): only 15 mm are left.
    std::vector<QVariantList> lines;
    for (int i = 0; i < 12; ++i)
        lines.push_back({qlonglong(1), QStringLiteral("a%1").arg(i)});
    for (int i = 0; i < 3; ++i)
        lines.push_back({qlonglong(2), QStringLiteral("b%1").arg(i)});
    const ReportData master = table({QStringLiteral("ID")}, {{qlonglong(1)}, {qlonglong(2)}});
    const ReportData detail = table({QStringLiteral("ID"), QStringLiteral("X")}, std::move(lines));
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept together" : "split");
        Layout l = smallPage();
        Band m = band(BandKind::MasterData, QStringLiteral("Data"), 5, {textObject(QStringLiteral("m"), QStringLiteral("Kayıt [ID]"))});
        m.keepTogether = keep;
        Band d = band(BandKind::DetailData, QStringLiteral("Det"), 5, {textObject(QStringLiteral("d"), QStringLiteral("[X]"))});
        d.dataset = 2;
        // Both sides link on ID.
        d.masterFields = d.detailFields = {QStringLiteral("ID")};
        l.bands << m << d;
        LayoutInputs in = inputsFor(master);
        in.datasets << DataSlot{QStringLiteral("Det"), &detail};
        const PageModel pm = renderLayout(l, in);
        // Both runs give two pages; they differ only in where the break falls.
        ASSERT_EQ(pm.pages.size(), 2);
        if (keep) {
            // Kept together: master 2 and its three rows move whole to page 2 and start at the top
            // margin.
            EXPECT_EQ(pm.pages[1].texts(), (QStringList{QStringLiteral("Kayıt 2"), QStringLiteral("b0"), QStringLiteral("b1"), QStringLiteral("b2")}));
            EXPECT_DOUBLE_EQ(pm.pages[1].items.first().rect.top(), 10);
        } else {
            // Split: master 1 and its rows end at 75, then "Kayıt 2", b0 and b1 fill the 15 mm up
            // to 90, and only b2 goes over.
            EXPECT_EQ(pm.pages[1].texts(), (QStringList{QStringLiteral("b2")}));
        }
    }

    const ReportData groups = table({QStringLiteral("G")}, {{QStringLiteral("A")}, {QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("C")}});
    Layout l = smallPage();
    Band header = band(BandKind::GroupHeader, QStringLiteral("GH"), 5, {textObject(QStringLiteral("h"), QStringLiteral("Grup [G]"))});
    header.groupExpression = QStringLiteral("G");
    // A page break comes before each new group value, except the first, which starts on page 1.
    header.newPageBefore = true;
    l.bands << band(BandKind::PageHeader, QStringLiteral("PH"), 5, {textObject(QStringLiteral("p"), QStringLiteral("Sayfa [PAGE]"))})
            << header << band(BandKind::MasterData, QStringLiteral("Data"), 5, {textObject(QStringLiteral("d"), QStringLiteral("[G]"))});
    PageModel pm = renderLayout(l, inputsFor(groups));
    ASSERT_EQ(pm.pages.size(), 3);  // no empty page before the first group
    // The group header prints once, under the repeated page header, and rows of the same group
    // stay on its page.
    EXPECT_EQ(pm.pages[0].texts(), (QStringList{QStringLiteral("Sayfa 1"), QStringLiteral("Grup A"), QStringLiteral("A"), QStringLiteral("A")}));
    EXPECT_EQ(pm.pages[2].texts(), (QStringList{QStringLiteral("Sayfa 3"), QStringLiteral("Grup C"), QStringLiteral("C")}));

    // Now the break comes after each data row instead, so 4 rows give 4 pages.
    l.bands[1].newPageBefore = false;
    l.bands[2].newPageAfter = true;
    pm = renderLayout(l, inputsFor(groups));
    ASSERT_EQ(pm.pages.size(), 4);  // a row per page, and no empty page after the last
    // The second A row sits alone on page 2 without "Grup A" again, since the group value did not
    // change.
    EXPECT_EQ(pm.pages[1].texts(), (QStringList{QStringLiteral("Sayfa 2"), QStringLiteral("A")}));
}

TEST(LayoutPass, MasksRowNumbersAndDivisionByZeroInBands)
{
    // Row 1 has UCRET 0 and GUN 0. Row 2 gives 1234.5 / 30 = 41.15.
    const ReportData data = table({QStringLiteral("UCRET"), QStringLiteral("GUN"), QStringLiteral("TARIH")},
                                  {{0.0, qlonglong(0), QDateTime(QDate(2024, 1, 31), QTime(0, 0))},
                                   {1234.5, qlonglong(30), QDateTime(QDate(2024, 2, 29), QTime(0, 0))}});
    Layout l = smallPage();
    LayoutObject amount = textObject(QStringLiteral("u"), QStringLiteral("[UCRET]"));
    // A blank-when-zero mask: the zero amount prints empty.
    amount.numberMask = QStringLiteral("###,###.##");
    LayoutObject daily = textObject(QStringLiteral("g"), QStringLiteral("[UCRET / GUN]"));
    // The 0 / 0 division yields 0, which this mask prints as 0,00.
    daily.numberMask = QStringLiteral("#,##0.00");
    LayoutObject date = textObject(QStringLiteral("t"), QStringLiteral("[LINE]) [TARIH] [MONTHNAME([TARIH])]"));
    // The date mask applies to [TARIH] and spells the month. MONTHNAME returns text, which the
    // mask leaves as it is.
    date.dateMask = QStringLiteral("dd mmmm yyyy");
    l.bands << band(BandKind::MasterData, QStringLiteral("Data"), 5, {amount, daily, date});
    const PageModel m = renderLayout(l, inputsFor(data));
    EXPECT_EQ(allTexts(m), (QStringList{QString(), QStringLiteral("0,00"), QStringLiteral("1) 31 Ocak 2024 Ocak"),
                                        QStringLiteral("1.234,5"), QStringLiteral("41,15"), QStringLiteral("2) 29 Şubat 2024 Şubat")}));
}

TEST(LayoutPass, PicturesFromFileFieldAndLayout)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("LOGO"));
    QFile f(dir.filePath(QStringLiteral("LOGO/LOGO.JPG")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("logo bytes");
    f.close();
    const ReportData data = table({QStringLiteral("FOTO")}, {{QByteArray("photo bytes")}});
    Layout l = smallPage();
    LayoutObject file;
    file.kind = ObjectKind::Picture;
    file.name = QStringLiteral("Picture1");
    file.pictureSource = PictureSource::File;
    // A File picture path is read relative to in.installFolder.
    file.picture = QStringLiteral("LOGO/LOGO.JPG");
    LayoutObject field = file;
    field.name = QStringLiteral("Foto");
    field.pictureSource = PictureSource::Field;
    // A Field picture takes the bytes stored in the FOTO column.
    field.picture = QStringLiteral("[FOTO]");
    l.bands << band(BandKind::MasterData, QStringLiteral("Data"), 5, {file, field});
    LayoutInputs in = inputsFor(data);
    in.installFolder = dir.path();
    const PageModel m = renderLayout(l, in);
    ASSERT_EQ(m.pages.size(), 1);
    EXPECT_EQ(m.pages[0].item(QStringLiteral("Picture1"))->picture, QByteArray("logo bytes"));
    EXPECT_EQ(m.pages[0].item(QStringLiteral("Foto"))->picture, QByteArray("photo bytes"));
}

TEST(LayoutPass, ProgressCountsBothPassesAndCancels)
{
    Layout l = smallPage();
    l.bands << band(BandKind::MasterData, QStringLiteral("Data"), 5, {textObject(QStringLiteral("d"), QStringLiteral("[SICILNO]"))});
    const ReportData data = people(30);
    QList<std::pair<int, int>> calls;
    // The callback gets (done, total); returning true lets rendering go on.
    PageModel m = renderLayout(l, inputsFor(data), [&](int done, int total) {
        calls << std::make_pair(done, total);
        return true;
    });
    EXPECT_FALSE(m.cancelled);
    // 30 rows over two passes give 60 calls, the last reporting 60 of 60.
    ASSERT_EQ(calls.size(), 60);
    EXPECT_EQ(calls.last(), std::make_pair(60, 60));

    int seen = 0;
    // Returning false on the fifth call stops at once: no further calls, no pages, and cancelled
    // is set.
    m = renderLayout(l, inputsFor(data), [&](int, int) { return ++seen < 5; });
    EXPECT_TRUE(m.cancelled);
    EXPECT_TRUE(m.pages.isEmpty());
    EXPECT_EQ(seen, 5);
}

TEST(LayoutPass, ErrorsNameTheObject)
{
    const ReportData data = people(1);
    // Messages put the object name before the expression error. An aggregate naming a band that
    // does not exist reports that band's name.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"[NOSUCH]", "Memo7: Rapor ifadesinde bilinmeyen ad: NOSUCH"},
        {"[SICILNO +]", "Memo7: Rapor ifadesi hatalı"},
        {"[SUM([UCRET], 'YokBant')]", "YokBant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Layout l = smallPage();
        l.bands << band(BandKind::MasterData, QStringLiteral("Data"), 5, {textObject(QStringLiteral("Memo7"), QString::fromUtf8(c.text))});
        try {
            renderLayout(l, inputsFor(data));
            ADD_FAILURE() << "no error";
        } catch (const UserError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}
