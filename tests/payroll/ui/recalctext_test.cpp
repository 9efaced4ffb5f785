// The differences text of a calculation, without widgets or a database.
#include "payroll/ui/recalctext.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace morvena;
using namespace morvena::payroll;

namespace {

// Supplies the two callbacks that recalcText uses for names. Only NETUCRET gets a readable caption
// and every other field code comes back as it is, which is why EKSIKGUNSEBEB prints as its own
// caption. Day lines are named "NORMAL id" and the others "PRIM id".
RecalcNames testNames()
{
    return {.caption = [](const QString& c) { return c == u"NETUCRET" ? QStringLiteral("Net Ücret") : c; },
            .kindName = [](bool day, int id) { return day ? QStringLiteral("NORMAL %1").arg(id) : QStringLiteral("PRIM %1").arg(id); }};
}

// The header fields feed the first two expected lines: payroll 12, and parameter 3 of company 1
// for type NORMAL, year 2024, months 1 to 6, which prints as "1-6. Aylar".
RecalcReport report()
{
    RecalcReport r;
    r.bordroId = 12;
    r.param.parametreId = 3;
    r.param.firmaId = 1;
    r.param.bordroTipi = QStringLiteral("NORMAL");
    r.param.yil = 2024;
    r.param.ay = 1;
    r.param.ayBitis = 6;
    return r;
}

}  // namespace

TEST(RecalcText, ValuesAsThePanelShowsThem)
{
    const struct {
        QVariant value;
        const char* text;
    } cases[] = {
        {QVariant(17002.125), "17.002,13"},  // money to the kuruş, Turkish separators
        {QVariant(-0.5), "-0,50"},
        {QVariant(30), "30"},
        {QVariant(QDate(2024, 3, 15)), "15.03.2024"},
        {QVariant(QDateTime(QDate(2024, 3, 15), QTime(0, 0))), "15.03.2024"},
        {QVariant(QMetaType(QMetaType::Double)), "(boş)"},
        {QVariant(QStringLiteral("EMEKLI")), "EMEKLI"},
    };
    // Each value is formatted on its own. 17002.125 rounds up to "17.002,13" with Turkish
    // separators, the integer 30 keeps no decimals, and a null double shows "(boş)".
    for (const auto& c : cases)
        EXPECT_EQ(recalcValueText(c.value), QString::fromUtf8(c.text)) << c.text;
}

TEST(RecalcText, ListsParameterFieldsAndLines)
{
    const RecalcReport r = report();
    RecalcDifferences d;
    d.fields.push_back({QStringLiteral("NETUCRET"), 17002.12, 16950.5});
    d.fields.push_back({QStringLiteral("EKSIKGUNSEBEB"), QVariant(QMetaType(QMetaType::QString)), QStringLiteral("01")});
    // Each entry gives the change kind, the day flag, two ids and then the old pair and the new
    // pair of amounts. The second id names the line (7, 1 prints as NORMAL 1), so a changed day
    // line prints "Gün 26,00 → 20,00, Saat 0,00 → 0,00".
    d.lines.push_back({LineChange::Changed, true, 7, 1, 26, 0, 20, 0});
    // An added line prints only its new pair (250, 0) and a removed line only its old pair (100,
    // 80), with no arrow.
    d.lines.push_back({LineChange::Added, false, 0, 4, 0, 0, 250, 0});
    d.lines.push_back({LineChange::Removed, false, 9, 5, 100, 80, 0, 0});
    const QStringList lines = recalcText(r, d, QStringLiteral("Ali Yılmaz"), testNames()).split(u'\n');
    // The seven lines are the payroll header, the parameter line, one line per field and one per
    // line change. The markers *, + and - stand for changed, added and removed.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("Bordro 12 : Ali Yılmaz"));
    EXPECT_EQ(lines[1], QStringLiteral("Parametre : 3 (Firma 1, Bordro Tipi NORMAL, 2024, 1-6. Aylar)"));
    EXPECT_EQ(lines[2], QStringLiteral("  Net Ücret (NETUCRET) : 17.002,12 → 16.950,50"));
    EXPECT_EQ(lines[3], QStringLiteral("  EKSIKGUNSEBEB (EKSIKGUNSEBEB) : (boş) → 01"));
    EXPECT_EQ(lines[4], QStringLiteral("  * Mesai NORMAL 1: Gün 26,00 → 20,00, Saat 0,00 → 0,00"));
    EXPECT_EQ(lines[5], QStringLiteral("  + Ek/Kesinti PRIM 4: Tutar 250,00, Net Tutar 0,00"));
    EXPECT_EQ(lines[6], QStringLiteral("  - Ek/Kesinti PRIM 5: Tutar 100,00, Net Tutar 80,00"));
}

TEST(RecalcText, NothingChangedAndTheDayCheckMessage)
{
    RecalcReport r = report();
    r.dayCheckMessage = QStringLiteral("Gün olmali.");
    // With no differences the text closes on "Hiçbir değer değişmedi.", and the day-check message
    // follows on its own last line.
    const QString text = recalcText(r, {}, QStringLiteral("Ali Yılmaz"), testNames());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nHiçbir değer değişmedi.\nGün olmali."))) << text.toStdString();
}

TEST(RecalcText, BatchListsChangedPayrolls)
{
    // Three payrolls are counted and two entries are given, so the summary reports 2 with changes.
    // An entry with field captions lists them, while an entry with no fields reports its line
    // count instead, as "2 satır".
    const QString text = recalcBatchText(3, {{.who = QStringLiteral("Ali Yılmaz"), .fields = {QStringLiteral("Net Ücret")}, .lines = 0},
                                             {.who = QStringLiteral("Ayşe Kaya"), .fields = {}, .lines = 2}});
    EXPECT_EQ(text, QStringLiteral("3 bordro hesaplandı, 2 bordroda değişiklik var.\n  Ali Yılmaz : Net Ücret\n  Ayşe Kaya : 2 satır"));
}
