// The automatic layout a text template gets on the second screen.
#include "core/sqlerror.h"
#include "reports/render/autolayout.h"
#include "reports/render/layoutpass.h"
#include "renderfixture.h"

#include <gtest/gtest.h>

using namespace morvena;
using namespace morvena::reports;
using namespace morvena::reports::test;

namespace {

// Four template lines: a bracketed title line, the heading whose words above each token become
// captions, a dash rule, and the brace-wrapped band whose bracketed tokens become columns. The
// first test reads only the heading at index 1 and the band at index 3.
const QStringList kTemplate = {
    QStringLiteral("                 [MORVENA          ]"),
    QStringLiteral(" Sicil No  Adı Soyadı         Bölüm        Ücret     Saat    Gün  Oran Sıra     Tutar"),
    QStringLiteral(" --------- ------------------ -------- --------- -------- ------ ----- ---- ---------"),
    QStringLiteral("{[SICILNO] [.1              ] [^BOLUM] [$UCRET ] [~1SAAT] [+GUN] [|3O] [>#] [ &04*06]}"),
};

}  // namespace

TEST(AutoLayout, ColumnsFromTheBandAndTheHeading)
{
    // The third argument lists field names by position, so the `.1` token takes index 1, ADSOYAD,
    // while named tokens keep their own names. X is never referenced by the band.
    const QList<AutoColumn> cols = autoColumns(kTemplate[3], kTemplate[1],
                                               {QStringLiteral("SICILNO"), QStringLiteral("ADSOYAD"), QStringLiteral("X")});
    // One row per band token, in band order. `^` marks a group column. `$`, `~1` and `+` give
    // right-aligned totalled columns with two, one and zero decimals. `|3` gives three decimals
    // without a total. `>#` prints the row number. `&04*06` multiplies the fourth and sixth
    // columns of this band, UCRET and GUN, counting from 1.
    const struct {
        const char* field;
        const char* expression;
        const char* caption;
        bool right;
        const char* mask;
        bool total;
        bool group;
    } expected[] = {
        {"SICILNO", "[SICILNO]", "Sicil No", false, "", false, false},
        {"ADSOYAD", "[ADSOYAD]", "Adı Soyadı", false, "", false, false},  // ".1": the field at that position
        {"BOLUM", "[BOLUM]", "Bölüm", false, "", false, true},
        {"UCRET", "[UCRET]", "Ücret", true, "###,###.##", true, false},
        {"SAAT", "[SAAT]", "Saat", true, "###,###.#", true, false},
        {"GUN", "[GUN]", "Gün", true, "###,###", true, false},
        {"O", "[O]", "Oran", true, "###,###.###", false, false},
        {"", "[LINE]", "Sıra", true, "###,###", false, false},
        {"", "([UCRET]) * ([GUN])", "Tutar", true, "###,###.##", true, false},
    };
    // Nine tokens give nine columns; the title line is not passed in, so nothing comes from it.
    ASSERT_EQ(cols.size(), std::size(expected));
    for (int i = 0; i < cols.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& e = expected[i];
        EXPECT_EQ(cols[i].field, QString::fromUtf8(e.field));
        EXPECT_EQ(cols[i].expression, QString::fromUtf8(e.expression));
        EXPECT_EQ(cols[i].caption, QString::fromUtf8(e.caption));
        EXPECT_EQ(cols[i].right, e.right);
        EXPECT_EQ(cols[i].mask, QString::fromUtf8(e.mask));
        EXPECT_EQ(cols[i].total, e.total);
        EXPECT_EQ(cols[i].group, e.group);
        // Each start is the offset of that column's '[' in the band line, searched from one past
        // the previous start. The first start is 1 because '{' sits at 0.
        EXPECT_EQ(cols[i].start, int(kTemplate[3].indexOf(QLatin1Char('['), i == 0 ? 0 : cols[i - 1].start + 1)));
    }
    // Width counts the whole token with its brackets: "[SICILNO]" is 9 characters.
    EXPECT_EQ(cols[0].width, 9);
    // With an empty heading the columns are still built, and the euro sign gives the same
    // two-decimal mask as the dollar sign.
    EXPECT_EQ(autoColumns(QStringLiteral("{[+A] [>B] [$C] [€D] [~E] [~2F] [~4G] [|H] [:I]}"), {})[3].mask,
              QStringLiteral("###,###.##"));
    const QList<AutoColumn> mods = autoColumns(QStringLiteral("{[+A] [>B] [$C] [€D] [~E] [~2F] [~4G] [|H] [:I] [%J]}"), {});
    // A modifier without a digit gives no decimals (`~E`, `|H`), a digit sets their count (`~2`,
    // `~4`), and `:` and `%` give no mask at all.
    const char* masks[] = {"###,###", "###,###", "###,###.##", "###,###.##", "###,###", "###,###.##", "###,###.####",
                           "###,###", "", ""};
    for (int i = 0; i < mods.size(); ++i)
        EXPECT_EQ(mods[i].mask, QString::fromUtf8(masks[i])) << i;
    // `:` centres the column; `%` leaves it left-aligned and prints the amount in words.
    EXPECT_TRUE(mods[8].centred);
    EXPECT_FALSE(mods[9].right);
    EXPECT_EQ(mods[9].expression, QStringLiteral("AMOUNTINWORDS([J])"));
}

TEST(AutoLayout, PrintsGroupsTotalsAndPageNumbers)
{
    // No title line here, only heading, dash rule and band, so the title text has to come from the
    // Baslik variable.
    const QStringList lines = {
        QStringLiteral(" Bölüm    Adı           Ücret"),
        QStringLiteral(" -------- ------- -----------"),
        QStringLiteral("{[^BOLUM] [ADI  ] [$UCRET   ]}"),
    };
    Layout l = autoLayout(lines);
    l.variables[QStringLiteral("Baslik")] = QStringLiteral("Ücret Listesi");
    const ReportData data = table({QStringLiteral("BOLUM"), QStringLiteral("ADI"), QStringLiteral("UCRET")},
                                  {{QStringLiteral("A"), QStringLiteral("Ali"), 1000.0},
                                   {QStringLiteral("A"), QStringLiteral("Can"), 234.5},
                                   {QStringLiteral("B"), QStringLiteral("Efe"), 0.0}});
    LayoutInputs in;
    in.datasets << DataSlot{QStringLiteral("Liste"), &data};
    in.now = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    // The fixed clock keeps the date printed near the page count stable.
    const PageModel m = renderLayout(l, in);
    ASSERT_EQ(m.pages.size(), 1);
    // A band this narrow keeps the default 210 mm portrait page.
    EXPECT_DOUBLE_EQ(m.width, 210);
    // First come the heading captions. Then each group gets a header with the group value, its
    // rows, and a footer with the group's UCRET total. The zero amount and the zero total of group
    // B print empty under the `###,###.##` mask. The grand total, date and page count close the
    // page.
    EXPECT_EQ(m.pages[0].texts(),
              (QStringList{QStringLiteral("Ücret Listesi"), QString(), QStringLiteral("Bölüm"), QStringLiteral("Adı"),
                           QStringLiteral("Ücret"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("Ali"),
                           QStringLiteral("1.000"), QStringLiteral("A"), QStringLiteral("Can"), QStringLiteral("234,5"),
                           QStringLiteral("1.234,5"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("Efe"),
                           QString(), QString(), QStringLiteral("1.234,5"), QStringLiteral("05.03.2024"),
                           QStringLiteral("Sayfa 1 / 1")}));
    // Objects are named Alan plus the column's 1-based number, so Alan3 is the UCRET column. Its
    // token "[$UCRET   ]" has 11 characters at 1.8 mm each.
    const PageItem* amount = m.pages[0].item(QStringLiteral("Alan3"));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->hAlign, HAlign::Right);
    EXPECT_NEAR(amount->rect.width(), 11 * 1.8, 1e-9);  // as wide as the token
}

TEST(AutoLayout, WideBandsTurnThePaperAndFit)
{
    // The token is "[A", then 200 spaces, then "]": 203 characters. At 1.8 mm per character that
    // is about 365 mm, wider than even a landscape A4 page.
    const QString wide = QLatin1Char('{') + QStringLiteral("[A") + QString(200, QLatin1Char(' ')) + QStringLiteral("]}");
    const Layout l = autoLayout({QStringLiteral("A"), wide});
    // A band too wide for portrait turns the page to landscape.
    EXPECT_EQ(l.orientation, Orientation::Landscape);
    const Band* data = nullptr;
    for (const Band& b : l.bands)
        if (b.kind == BandKind::MasterData)
            data = &b;
    ASSERT_TRUE(data);
    // The columns are then squeezed so the data band ends inside 297 mm less two 10 mm margins.
    EXPECT_LE(data->objects[0].rect.right(), 297 - 20 + 1e-9);

    // A template with no braced band line is refused with a UserError that carries a message.
    try {
        autoLayout({QStringLiteral("no band here")});
        ADD_FAILURE() << "no error";
    } catch (const UserError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}
