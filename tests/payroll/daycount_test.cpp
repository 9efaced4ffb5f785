// Days of a payroll month from the entry and exit dates.
#include "payroll/daycount.h"

#include <gtest/gtest.h>

using namespace morvena::payroll;

TEST(DayCount, EntryAndExitRules)
{
    struct Case {
        QDate entry, exit;
        bool hasLines;
        int count, weekdays, rest;
        bool split;
    };
    const Case cases[] = {
        // Entry on the 15th of a 31-day month: the 15th to the 31st.
        {QDate(2024, 3, 15), {}, false, 17, 14, 3, true},
        // Entry on the 1st: the standard lines as they are.
        {QDate(2024, 3, 1), {}, false, 30, 0, 0, false},
        // Exit on the 31st of a month worked from its 1st counts 30 (2nd to 31st).
        {QDate(2020, 1, 1), QDate(2024, 3, 31), false, 30, 25, 5, true},
        // Exit on the 31st after an entry on the 10th of the same month.
        {QDate(2024, 3, 10), QDate(2024, 3, 31), false, 22, 18, 4, true},
        // Entry and exit in the month: the exit rule from the entry day.
        {QDate(2024, 3, 4), QDate(2024, 3, 8), false, 5, 5, 0, true},
        // A whole month.
        {QDate(2020, 1, 1), {}, false, 30, 0, 0, false},
        // Lines kept: only the count.
        {QDate(2024, 3, 15), {}, true, 17, 0, 0, false},
        {QDate(2024, 3, 1), {}, true, 30, 0, 0, false},
        // An exit before the entry day counts nothing.
        {QDate(2024, 3, 20), QDate(2024, 3, 10), false, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        const PeriodDays p = countPeriodDays(c.entry, c.exit, 2024, 3, c.hasLines);
        EXPECT_EQ(p.count, c.count) << c.entry.toString().toStdString() << " " << c.exit.toString().toStdString();
        EXPECT_EQ(p.weekdays, c.weekdays) << c.entry.toString().toStdString();
        EXPECT_EQ(p.restDays, c.rest) << c.entry.toString().toStdString();
        EXPECT_EQ(p.split, c.split);
    }
}

TEST(DayCount, ExpectedDaysOfEmployment)
{
    EXPECT_EQ(BeklenenGun({}, QDate(2020, 1, 1), 2024, 4), 30);
    EXPECT_EQ(BeklenenGun({}, QDate(2020, 1, 1), 2024, 3), 31);
    EXPECT_EQ(BeklenenGun({}, QDate(2024, 2, 10), 2024, 2), 20);  // leap February
    EXPECT_EQ(BeklenenGun(QDate(2024, 3, 12), QDate(2020, 1, 1), 2024, 3), 12);
    EXPECT_EQ(BeklenenGun(QDate(2024, 3, 12), QDate(2024, 3, 5), 2024, 3), 8);
    EXPECT_EQ(BeklenenGun(QDate(2024, 5, 1), QDate(2024, 3, 5), 2024, 3), 27);  // exit in a later month
}
