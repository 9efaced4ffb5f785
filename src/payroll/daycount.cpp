/*
 * Counts a payroll month's SGK days from the entry and exit dates, and the calendar days of
 * employment that the day check expects. countPeriodDays picks one of three cases: an exit in the
 * month counts up to the exit, a mid-month entry counts to the month's end, and anything else is a
 * flat 30. The counted dates are split into weekdays and Sundays only when the payroll has no day
 * lines yet.
 */
#include "payroll/daycount.h"

namespace morvena::payroll {

bool inPeriod(const QDate& d, int year, int month) { return d.isValid() && d.year() == year && d.month() == month; }

namespace {

// Sundays are rest days; the calendar decides, not a server setting.
void classify(const QDate& first, int count, PeriodDays& p)
{
    for (int i = 0; i < count; ++i) {
        if (first.addDays(i).dayOfWeek() == Qt::Sunday)
            ++p.restDays;
        else
            ++p.weekdays;
    }
}

// Only called when the exit falls in the month. The start is the entry day, or 1 if the entry was
// earlier. A full month ending on the 31st counts 30: exit Jan 31 gives 30, exit Jan 15 gives 15.
// An exit before the entry gives 0.
int exitCount(const QDate& entry, const QDate& exit, int year, int month)
{
    const int start = inPeriod(entry, year, month) ? entry.day() : 1;
    int end = exit.day();
    if (end == 31 && start == 1)
        end = 30;
    return end < start ? 0 : end - start + 1;
}

}  // namespace

PeriodDays countPeriodDays(const QDate& entry, const QDate& exit, int year, int month, bool hasLines)
{
    PeriodDays p;
    const bool exitInPeriod = inPeriod(exit, year, month);
    const bool entryInPeriod = inPeriod(entry, year, month);
    if (exitInPeriod) {
        p.count = exitCount(entry, exit, year, month);
        // The exit date and the days before it.
        classify(exit.addDays(1 - p.count), p.count, p);
        p.split = !hasLines;
    } else if (entryInPeriod && (!hasLines || entry.day() != 1)) {
        if (entry.day() == 1) {
            p.count = 30;
        } else {
            // An entry on Feb 10 in a 28-day February gives 18 + 1 = 19 days.
            p.count = entry.daysTo(QDate(year, month, entry.daysInMonth())) + 1;
            classify(entry, p.count, p);
            p.split = !hasLines;
        }
    } else {
        p.count = 30;
    }
    // The weekday and rest-day counts are only reported when the lines will be split.
    if (!p.split) {
        p.weekdays = 0;
        p.restDays = 0;
    }
    return p;
}

// Uses real month lengths with no cap at 30. An entry on the 10th and exit on the 20th gives 11.
// Neither date in the month gives the month's length, e.g. 31.
int BeklenenGun(const QDate& exit, const QDate& entry, int year, int month)
{
    const QDate first(year, month, 1);
    const QDate last(year, month, first.daysInMonth());
    const bool entryIn = inPeriod(entry, year, month);
    const bool exitIn = inPeriod(exit, year, month);
    const QDate start = entryIn ? entry : first;
    if (entryIn) {
        // An exit in a later month counts to the month's end.
        const QDate end = exitIn ? exit : last;
        return int(entry.daysTo(end)) + 1;
    }
    if (exitIn)
        return int(start.daysTo(exit)) + 1;
    return first.daysInMonth();
}

}  // namespace morvena::payroll
