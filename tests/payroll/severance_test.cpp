// Notice and severance pay without a database: service by the calendar,
// notice bands, the ceiling and the progressive notice tax.
#include "core/sqlerror.h"
#include "payroll/severance.h"

#include <gtest/gtest.h>

using namespace morvena;
using namespace morvena::payroll;

namespace {

SeveranceResult compute(QDate start, QDate exit, double wage, int deduct = 0)
{
    SeveranceInput in;
    in.start = start;
    in.exit = exit;
    in.wage = wage;
    in.deductDays = deduct;
    in.taxBase = 5000;
    return computeSeverance(in, SeveranceSettings{});
}

}  // namespace

TEST(Severance, TheWorkedExampleCountsTheLastDayAndKeepsEveryAmount)
{
    const SeveranceResult r = compute(QDate(2005, 3, 1), QDate(2008, 3, 1), 1000);
    EXPECT_EQ(r.periodText(), QStringLiteral("GUN SAYISI : 3 YIL- 0 AY- 1 GUN (1097 GUN)"));
    EXPECT_EQ(r.serviceDays, 1097);
    EXPECT_EQ(r.noticeDays, 56);
    EXPECT_DOUBLE_EQ(r.brutIhbar, 1866.67);
    EXPECT_DOUBLE_EQ(r.ihbarGelir, 280.00);
    EXPECT_DOUBLE_EQ(r.ihbarDamga, 12.32);
    EXPECT_DOUBLE_EQ(r.netIhbar, 1574.35);
    EXPECT_DOUBLE_EQ(r.brutKidem, 3002.74);
    EXPECT_DOUBLE_EQ(r.kidemDamga, 19.82);
    EXPECT_DOUBLE_EQ(r.netKidem, 2982.92);
    EXPECT_DOUBLE_EQ(r.total(), 4557.27);
}

TEST(Severance, ServiceByTheCalendar)
{
    struct Case {
        QDate start, exit;
        int deduct;
        const char* text;
        double severance;  // at a wage of 3650
    };
    const Case cases[] = {
        // A whole year ends the day before the anniversary.
        {QDate(2020, 5, 15), QDate(2021, 5, 14), 0, "GUN SAYISI : 1 YIL- 0 AY- 0 GUN (365 GUN)", 3650},
        {QDate(2020, 5, 15), QDate(2021, 5, 13), 0, "GUN SAYISI : 0 YIL- 11 AY- 29 GUN (364 GUN)", 0},
        // A leap year is still one year.
        {QDate(2023, 3, 1), QDate(2024, 2, 29), 0, "GUN SAYISI : 1 YIL- 0 AY- 0 GUN (366 GUN)", 3650},
        // Deducted days shorten the service from its end.
        {QDate(2005, 3, 1), QDate(2008, 3, 1), 1, "GUN SAYISI : 3 YIL- 0 AY- 0 GUN (1096 GUN)", 10950},
        {QDate(2005, 3, 1), QDate(2008, 3, 1), 30, "GUN SAYISI : 2 YIL- 11 AY- 0 GUN (1067 GUN)", 7300 + 337 * 10.0},
    };
    for (const Case& c : cases) {
        const SeveranceResult r = compute(c.start, c.exit, 3650, c.deduct);
        EXPECT_EQ(r.periodText(), QString::fromLatin1(c.text)) << c.exit.toString().toStdString();
        EXPECT_DOUBLE_EQ(r.brutKidem, c.severance) << c.text;
    }
}

TEST(Severance, NoticeDaysFollowContiguousBands)
{
    const std::pair<int, int> cases[] = {{1, 14}, {180, 14}, {181, 28}, {540, 28}, {541, 42}, {1080, 42}, {1081, 56}, {5000, 56}};
    for (const auto& [days, notice] : cases) {
        const QDate start(2010, 1, 1);
        EXPECT_EQ(compute(start, start.addDays(days - 1), 3000).noticeDays, notice) << days;
    }
}

TEST(Severance, TheCeilingCapsTheWageWithItsExtra)
{
    SeveranceInput in;
    in.start = QDate(2020, 1, 1);
    in.exit = QDate(2021, 12, 31);  // two whole years
    in.severanceExtra = 100;
    in.useCeiling = true;
    in.wage = 2000;
    EXPECT_DOUBLE_EQ(computeSeverance(in, {}).brutKidem, 2 * 1770.62);
    in.wage = 1500;
    EXPECT_DOUBLE_EQ(computeSeverance(in, {}).brutKidem, 2 * 1600.0);
    in.useCeiling = false;
    in.wage = 2000;
    EXPECT_DOUBLE_EQ(computeSeverance(in, {}).brutKidem, 2 * 2100.0);
}

TEST(Severance, NoticeTaxIsProgressiveOverTheBands)
{
    const SeveranceSettings s;
    struct Case {
        double base, amount, tax;
    };
    const Case cases[] = {
        {7700, 100, 15},             // inside the first band
        {7800, 100, 20},             // a base of 7800 is still in the first band; the notice is above it
        {7750, 100, 7.5 + 10},       // crosses the first limit
        {44700, 100, 35},            // above the third limit the fourth rate
        {44650, 100, 13.5 + 17.5},   // crosses into it, the fourth limit unused
        {0, 10000, 1170 + 440},      // two bands from nothing
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(noticeIncomeTax(c.base, c.amount, s), c.tax) << c.base << " " << c.amount;
}

TEST(Severance, NoServiceIsRefused)
{
    EXPECT_THROW(compute(QDate(2024, 5, 1), QDate(2024, 4, 30), 1000), UserError);
    EXPECT_THROW(compute(QDate(2024, 5, 1), QDate(2024, 5, 10), 1000, 10), UserError);
    EXPECT_EQ(compute(QDate(2024, 5, 1), QDate(2024, 5, 10), 1000, 9).serviceDays, 1);
}
