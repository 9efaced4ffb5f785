/*
 * Keeps each company's payroll lock as two CONFIG rows in section "Bordro", with keys prefixed by
 * the company number. Reading queries the table directly, while writing passes both keys to
 * TFSDM::WriteConfig in one call.
 */
#include "payroll/payrolllock.h"

#include "core/database.h"
#include "core/session.h"
#include "core/tfsdm.h"

#include <optional>

namespace morvena::payroll {

namespace {

const QString kSection = QStringLiteral("Bordro");

QString yearKey(int company) { return QString::number(company) + QStringLiteral(" Bordro Kilit Yili"); }
QString monthKey(int company) { return QString::number(company) + QStringLiteral(" Bordro Kilit Ayi"); }

// When the key appears more than once, the row with the lowest CONFIGID wins. There is no value
// when no row exists, otherwise the trimmed text.
std::optional<QString> stored(Database& db, const QString& key)
{
    const ResultSet r = db.query(QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE PROGNAME = ? AND SECTIONSTR = ? AND KEYNAME = ? "
                                                "ORDER BY CONFIGID"),
                                 {Session::ConfigProgName, kSection, key});
    if (r.isEmpty())
        return std::nullopt;
    return r.value(0, 0).toString().trimmed();
}

}  // namespace

PayrollLock readPayrollLock(Database& db, int company, int defaultYear)
{
    PayrollLock lock{defaultYear, 0};
    bool ok = false;
    if (const std::optional<QString> y = stored(db, yearKey(company))) {
        // A row that exists but is blank also fails toInt, so it reads as 2000 rather than the
        // default year.
        lock.year = y->toInt(&ok);
        if (!ok)
            lock.year = 2000;
    }
    if (const std::optional<QString> m = stored(db, monthKey(company))) {
        // ok is set again by each toInt, so the year's result does not carry over.
        lock.month = m->toInt(&ok);
        if (!ok)
            lock.month = 0;
    }
    return lock;
}

bool writePayrollLock(TFSDM& sdm, int company, int year, int month)
{
    // Year and month land together: half a lock would lock the wrong months.
    return sdm.WriteConfig(kSection, {{yearKey(company), QString::number(year)}, {monthKey(company), QString::number(month)}});
}

}  // namespace morvena::payroll
