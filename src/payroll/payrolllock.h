#pragma once

namespace morvena {
class Database;
class TFSDM;
}

namespace morvena::payroll {

// The payroll lock of a company: payrolls of this period and earlier are locked.
struct PayrollLock {
    int year = 0;
    int month = 0;
    bool locks(int y, int m) const { return y < year || (y == year && m <= month); }
};

// Reads the lock from the table, never from the configuration cache: another
// workstation may have set it a moment ago. A lock nobody set is `defaultYear`
// with month 0, which locks nothing of that year or later; no default row is
// written, since a stored default would lock every earlier year. A stored text
// that is not a number reads as year 2000 / month 0.
PayrollLock readPayrollLock(Database& db, int company, int defaultYear);

// Stores the lock (year and month) of a company.
bool writePayrollLock(TFSDM& sdm, int company, int year, int month);

}  // namespace morvena::payroll
