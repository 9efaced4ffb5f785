// Income-tax brackets: slices, the split of a month's base, unused limits.
#include "lawfixtures.h"
#include "payroll/taxtariff.h"

#include <gtest/gtest.h>

using namespace morvena::payroll;
using morvena::test::lawParams;

TEST(TaxTariff, TaxesEachSliceAtItsRate)
{
    const TaxTariff t = TaxTariff::of(lawParams(2024));
    EXPECT_EQ(t.bracketCount(), 5);
    EXPECT_DOUBLE_EQ(t.taxOn(0), 0);
    EXPECT_DOUBLE_EQ(t.taxOn(100000), 15000);
    EXPECT_DOUBLE_EQ(t.taxOn(110000), 16500);
    EXPECT_DOUBLE_EQ(t.taxOn(230000), 16500 + 24000);
    EXPECT_DOUBLE_EQ(t.taxOn(1000000), 16500 + 24000 + 172800 + 45500);
    EXPECT_EQ(t.bracketOf(109999.99), 0);
    EXPECT_EQ(t.bracketOf(110000), 1);
    EXPECT_EQ(t.bracketOf(5000000), 4);
}

TEST(TaxTariff, MonthBaseSplitAtTheTopBracket)
{
    const TaxTariff t = TaxTariff::of(lawParams(2024));
    struct Case {
        double prior, base, tax, base1, rate1, base2, rate2;
    };
    const Case cases[] = {
        {0, 42500, 6375, 42500, 15, 0, 0},                     // inside the first bracket
        {85000, 42500, 7250, 17500 + 7500, 15, 17500, 20},     // crossing one limit
        {110000, 42500, 8500, 42500, 20, 0, 0},                // starting on a limit
        // Crossing two limits: the true tax, the top part apart, the rest below it.
        {100000, 200000, 1500 + 24000 + 18900, 130000, 20, 70000, 27},
    };
    for (const Case& c : cases) {
        const MonthTax m = monthTax(t, c.prior, c.base);
        EXPECT_DOUBLE_EQ(m.tax, c.tax) << c.prior << " + " << c.base;
        EXPECT_DOUBLE_EQ(m.base1 + m.base2, c.base);
        EXPECT_DOUBLE_EQ(m.base1, c.base1);
        EXPECT_DOUBLE_EQ(m.rate1, c.rate1);
        EXPECT_DOUBLE_EQ(m.base2, c.base2);
        EXPECT_DOUBLE_EQ(m.rate2, c.rate2);
    }
}

TEST(TaxTariff, UnusedLimitsEndTheTariff)
{
    ParamRecord p = lawParams(2024);
    p.gvLimit = {110000, 230000, 0, 0, 0, 0};
    const TaxTariff t = TaxTariff::of(p);
    EXPECT_EQ(t.bracketCount(), 3);
    EXPECT_DOUBLE_EQ(t.taxOn(1230000), 16500 + 24000 + 1000000 * 0.27);
    EXPECT_TRUE(tariffLimitProblem(p).isEmpty());

    p.gvLimit = {110000, 100000, 0, 0, 0, 0};  // not above the one before: the end
    EXPECT_EQ(TaxTariff::of(p).bracketCount(), 2);
    EXPECT_TRUE(tariffLimitProblem(p).isEmpty());

    p.gvLimit = {110000, 0, 870000, 0, 0, 0};  // a gap followed by a limit
    EXPECT_FALSE(tariffLimitProblem(p).isEmpty());
    p.gvLimit = {0, 0, 0, 0, 0, 0};
    EXPECT_DOUBLE_EQ(TaxTariff::of(p).taxOn(50000), 7500);  // one rate for everything
}
