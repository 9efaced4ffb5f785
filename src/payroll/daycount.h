#pragma once

#include <QDate>

namespace morvena::payroll {

// The SGK days of a payroll month counted from the entry and exit dates,
// with the weekdays and Sundays among the counted dates.
struct PeriodDays {
    int count = 30;
    int weekdays = 0;
    int restDays = 0;
    bool split = false;  // the copied day lines are split into weekdays and rest days
};

// For a payroll of (year, month): hasLines tells whether its day lines
// already exist (they are then kept and only the count is made).
PeriodDays countPeriodDays(const QDate& entry, const QDate& exit, int year, int month, bool hasLines);

// The calendar days of employment in the month (the expected total of the
// day lines plus the missing days).
int BeklenenGun(const QDate& exit, const QDate& entry, int year, int month);

bool inPeriod(const QDate& d, int year, int month);

}  // namespace morvena::payroll
