// What a recalculation changed, compared field by field and line by line.
#include "core/fieldkind.h"
#include "payroll/recalcreport.h"

#include <gtest/gtest.h>

using namespace morvena;
using namespace morvena::payroll;

// What counts as a change when a recalculation is compared.
TEST(RecalcReport, ValuesDifferOverHalfAKurusAndNullIsNoZero)
{
    // Each case pairs a stored value with its recomputed one and whether valuesDiffer must report
    // a change.
    struct Case {
        QVariant before, after;
        bool differ;
    };
    // Doubles differ only past half a kuruş: 1.004 against 1.0 differs by 0.004 and is equal,
    // while 1.006 is changed. A null differs from 0.0 but not from a null double. Date text, with
    // or without a midnight time, equals its QDate. Text is compared as text, so '001' and '01'
    // differ.
    const Case cases[] = {
        {1.004, 1.0, false},
        {1.006, 1.0, true},
        {QVariant(qlonglong(30)), 30.0, false},
        {QVariant(), 0.0, true},
        {QVariant(), QVariant(QMetaType(QMetaType::Double)), false},
        {QStringLiteral("2024-03-15"), QDate(2024, 3, 15), false},
        {QStringLiteral("2024-03-15 00:00:00"), QDate(2024, 3, 15), false},
        {QStringLiteral("2024-03-15"), QDate(2024, 3, 16), true},
        {QStringLiteral("001"), QStringLiteral("001"), false},
        {QStringLiteral("001"), QStringLiteral("01"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valuesDiffer(c.before, c.after), c.differ) << c.before.toString().toStdString() << " / "
                                                               << c.after.toString().toStdString();
    // Null gives empty text, doubles keep every digit they need (0.1 + 0.2) but drop a bare '.0'
    // (30.0), and dates print as ISO.
    EXPECT_EQ(plainValueText(QVariant()), QString());
    EXPECT_EQ(plainValueText(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(plainValueText(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(plainValueText(30.0), QStringLiteral("30"));
    EXPECT_EQ(plainValueText(QDate(2024, 3, 1)), QStringLiteral("2024-03-01"));
}

TEST(RecalcReport, LinesAddedRemovedAndChanged)
{
    RecalcReport r;
    r.before.dayLines = {{1, 10, 26, 0}, {2, 11, 4, 0}};
    r.after.dayLines = {{1, 10, 26, 0}, {2, 11, 5, 0}};
    r.before.additions = {{7, 40, 100, 0}};
    r.after.additions = {{0, 41, 250, 0}};
    // Day line kind 10 is identical and yields nothing, and kind 11 goes from 4 to 5 days.
    // Additions are matched by kind, so 40 vanishing and 41 appearing give a removal and an
    // addition, not a change.
    const RecalcDifferences d = compareRecalc(r);
    EXPECT_TRUE(d.fields.empty());
    // Changed day lines come first, then the additions, with the added line ahead of the removed
    // one.
    ASSERT_EQ(d.lines.size(), 3u);
    EXPECT_EQ(d.lines[0].kind, LineChange::Changed);
    EXPECT_TRUE(d.lines[0].dayLine);
    EXPECT_EQ(d.lines[0].kindId, 11);
    EXPECT_DOUBLE_EQ(d.lines[0].before1, 4);
    EXPECT_DOUBLE_EQ(d.lines[0].after1, 5);
    EXPECT_EQ(d.lines[1].kind, LineChange::Added);
    EXPECT_FALSE(d.lines[1].dayLine);
    EXPECT_EQ(d.lines[1].kindId, 41);
    EXPECT_EQ(d.lines[2].kind, LineChange::Removed);
    EXPECT_EQ(d.lines[2].kindId, 40);
    EXPECT_DOUBLE_EQ(d.lines[2].before1, 100);
}
