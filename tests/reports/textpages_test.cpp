// Graphics printing of report text: orientation and pages.
#include "reports/textpages.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace morvena;
using namespace morvena::reports;
using morvena::test::ScriptedPrompter;

// chooseOrientation looks at the widest of the first sixteen lines. Here the width 120 leads to a
// question naming that width, and the answer decides the orientation.
TEST(TextPages, WidestOfTheFirstSixteenLinesOffersTheOtherOrientation)
{
    const QStringList wide = {QString(80, u'x'), QString(120, u'x'), QStringLiteral("y")};
    ScriptedPrompter p;
    p.answers = {Answer::Yes};
    EXPECT_EQ(chooseOrientation(wide, Orientation::Portrait, 105, 9, p), Orientation::Landscape);
    EXPECT_EQ(p.questions, QStringList{QStringLiteral("120 : Rapor genişliği çok fazla, yatay baskı yapılsın mı ?")});

    p.clear();
    p.answers = {Answer::No};
    // An answer of No keeps the current portrait orientation.
    EXPECT_EQ(chooseOrientation(wide, Orientation::Portrait, 105, 9, p), Orientation::Portrait);

    // A line past the sixteenth does not count.
    QStringList late(16, QString(80, u'x'));
    // The 200-wide line is the seventeenth, so only the 80-wide lines count and portrait needs no
    // question.
    late << QString(200, u'x');
    p.clear();
    EXPECT_EQ(chooseOrientation(late, Orientation::Portrait, 105, 9, p), Orientation::Portrait);
    EXPECT_TRUE(p.questions.isEmpty());

    // Landscape goes back to portrait only with a small font.
    p.answers = {Answer::Yes};
    // From landscape, a widest line of 80 with 9 as the last argument asks about going back to
    // portrait. With 10, no question is asked and landscape stays.
    EXPECT_EQ(chooseOrientation(late, Orientation::Landscape, 105, 9, p), Orientation::Portrait);
    EXPECT_EQ(p.questions,
              QStringList{QStringLiteral("80 : Rapor genişliği dikey baskı için uygun , dikey baskı yapılsın mı ? ")});
    p.clear();
    EXPECT_EQ(chooseOrientation(late, Orientation::Landscape, 105, 10, p), Orientation::Landscape);
    EXPECT_TRUE(p.questions.isEmpty());

    // Landscape gets fewer lines per page: 75 becomes 53, while portrait keeps 75.
    EXPECT_EQ(pageLineCount(75, Orientation::Landscape), 53);
    EXPECT_EQ(pageLineCount(75, Orientation::Portrait), 75);
}

// The input is 45 lines: 3 heading lines, 40 rows, an "=" line and a total. Every page ends with
// an underline and "Sayfa : n". The first page holds 17 text lines, and later pages repeat the
// heading at 3 and 4 and hold 12 text lines from 5. So 17 + 12 + 12 + 4 needs four pages.
TEST(TextPages, HeadingRepeatsAndEveryPageEndsWithItsNumber)
{
    QStringList lines = {QStringLiteral("PERSONEL LİSTESİ"), QStringLiteral(" Sicil Adı"), QStringLiteral(" ----- ---")};
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral(" %1 kişi").arg(i, 5);
    lines << QStringLiteral(" =========") << QStringLiteral(" 40");

    const QList<TextPage> pages = paginateText(lines, 20);
    ASSERT_EQ(pages.size(), 4);  // 17 lines, then 12 a page
    QStringList body;
    for (int n = 0; n < pages.size(); ++n) {
        const TextPage& page = pages[n];
        SCOPED_TRACE(n);
        ASSERT_EQ(page.size(), 20);
        const bool last = n == pages.size() - 1;
        EXPECT_EQ(page[18].text, QStringLiteral(" ___________"));
        // The page number line has a trailing space on every page but the last.
        EXPECT_EQ(page[19].text, QStringLiteral(" Sayfa : %1").arg(n + 1) + (last ? QString() : QStringLiteral(" ")));
        const int top = n == 0 ? 0 : 5;
        if (n > 0) {
            EXPECT_TRUE(page[0].text.isEmpty() && page[2].text.isEmpty());
            EXPECT_EQ(page[3].text, QStringLiteral(" Sicil Adı"));
            EXPECT_EQ(page[4].text, QStringLiteral(" ----- ---"));
            EXPECT_TRUE(page[3].bold && page[4].bold);
        }
        // Collects each page's text rows. The comparison with lines holds because none of the
        // input lines is empty.
        for (int i = top; i < 17; ++i)
            if (!page[i].text.isEmpty())
                body << page[i].text;
    }
    EXPECT_EQ(body, lines);  // nothing lost, nothing repeated but the heading
    // Bold until the underline, regular rows, bold again from the "=" line.
    EXPECT_TRUE(pages[0][0].bold && pages[0][2].bold);
    EXPECT_FALSE(pages[0][3].bold);
    EXPECT_FALSE(pages[1][5].bold);
    EXPECT_FALSE(pages[3][6].bold);
    EXPECT_TRUE(pages[3][7].bold && pages[3][8].bold);
    EXPECT_EQ(pages[3][7].text, QStringLiteral(" ========="));
}

// With no heading lines, the first page is plain: twenty lines, "0" to "19", with no underline or
// page number. The last page holds "20" to "24" and still ends with " Sayfa : 2" as its twentieth
// entry.
TEST(TextPages, WithoutHeadingPagesAreOnlyCut)
{
    QStringList lines;
    for (int i = 0; i < 25; ++i)
        lines << QString::number(i);
    const QList<TextPage> pages = paginateText(lines, 20);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].size(), 20);
    EXPECT_EQ(pages[0].last().text, QStringLiteral("19"));
    EXPECT_EQ(pages[1][0].text, QStringLiteral("20"));
    EXPECT_EQ(pages[1].last().text, QStringLiteral(" Sayfa : 2"));
    EXPECT_EQ(pages[1].size(), 20);
}
