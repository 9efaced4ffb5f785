// The month's payroll work from the command line.
#include "cli/payrollcommands.h"

#include "cli/console.h"
#include "cli/payrollreport.h"
#include "core/companyrestriction.h"
#include "core/fieldkind.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "payroll/recalcreport.h"
#include "payroll/tfdm.h"

namespace morvena::cli {

namespace {

// Per payroll: the parameter record used, then each changed column with its
// stored and new value.
void printDifferences(const payroll::RecalcReport& r)
{
    // Every line starts with the payroll id and a tab, so the lines of many payrolls stay
    // separable when sorted or filtered.
    const QString id = QString::number(r.bordroId);
    writeOut(id + QStringLiteral("\tPARAMETRE\t") + QString::number(r.param.parametreId));
    // Stored and new values are printed as plain text, tab-separated after the column name.
    for (const payroll::FieldChange& f : payroll::compareRecalc(r).fields)
        writeOut(id + u'\t' + f.column + u'\t' + plainValueText(f.before) + u'\t' + plainValueText(f.after));
}

}  // namespace

void requireCompanyAllowed(TFSDM& sdm, int company)
{
    // Throws with the company number before the caller changes any session state.
    if (!companyAllowed(sdm, company))
        throw UserError(QString::number(company) + QStringLiteral(" nolu firmaya yetkiniz yok."));
}

int runPayrollCommand(TFSDM& sdm, const Options& o, Prompter& prompter)
{
    // Word 0 is "payroll" and word 1 picks the action; a missing word reads as empty and falls
    // through to usage.
    const QString what = o.command.value(1);
    // The report action is handed off before the checks below, because runPayrollReport reads and
    // checks its own options.
    if (what == u"report")
        return runPayrollReport(sdm, o, prompter);
    const auto company = o.intValue(QStringLiteral("company")), year = o.intValue(QStringLiteral("year")),
               month = o.intValue(QStringLiteral("month"));
    // Month must be 1..12; year is only required to be a number.
    if ((what != u"prepare" && what != u"calc") || !company || !year || !month || *month < 1 || *month > 12) {
        writeUsage();
        return kUsage;
    }
    requireCompanyAllowed(sdm, *company);
    const bool diff = o.has(QStringLiteral("diff"));
    // The differences show pay.
    if (diff && sdm.session().LoggedIn && !UserFlag(sdm, QStringLiteral("UCRETY")))
        throw UserError(QStringLiteral("Giriş Yetkiniz Yok..."));
    Session& s = sdm.session();
    // The session's active company and period are set to the ones given before the payroll object
    // is built.
    s.ActiveCompanyId = *company;
    s.ActiveYear = *year;
    s.ActiveMonth = *month;
    payroll::TFDM tfdm(sdm);
    if (what == u"calc") {
        QStringList failures;
        const int ok = tfdm.recalculateMonth(*company, *year, *month, failures, {},
                                             diff ? payroll::TFDM::ReportSink(printDifferences) : payroll::TFDM::ReportSink());
        for (const QString& f : failures)
            writeErr(f);
        writeOut(QStringLiteral("payroll calc: %1 hesaplandı, %2 hatalı").arg(ok).arg(failures.size()));
        // One failed payroll is enough for kRowsFailed, even if all the others were calculated.
        return failures.isEmpty() ? kOk : kRowsFailed;
    }
    int parameter = o.intValue(QStringLiteral("parameter")).value_or(0);
    // The lookup runs only when --parameter is absent altogether.
    if (!o.has(QStringLiteral("parameter"))) {
        // Takes the lowest-numbered parameter record of the company and year whose AY..AYBITIS
        // range covers the month; for month 5, a record with AY 1 and AYBITIS 6 matches.
        parameter = sdm.DB()
                        .scalar(QStringLiteral("SELECT PARAMETREID FROM PPARAMETRE WHERE FIRMAID = ? AND YIL = ? AND AY <= ? "
                                               "AND AYBITIS >= ? ORDER BY PARAMETREID LIMIT 1"),
                                {*company, *year, *month, *month})
                        .toInt();
        // A period with no matching record reads as 0 here.
        if (parameter == 0) {
            writeErr(QStringLiteral("%1. ay için firmanın parametre kaydı bulunamadı.").arg(*month));
            writeOut(QStringLiteral("payroll prepare: 0 hazırlandı, parametre yok"));
            return kRowsFailed;
        }
    }
    const payroll::TFDM::PrepareOutcome r = tfdm.prepareMonth(parameter);
    writeOut(QStringLiteral("payroll prepare: %1 hazırlandı, %2 hatalı, %3 aday").arg(r.prepared).arg(r.failures.size()).arg(r.candidates));
    // A preparation that never started fails even when its failure list is empty.
    if (!r.started)
        return kRowsFailed;
    return r.failures.isEmpty() ? kOk : kRowsFailed;
}

}  // namespace morvena::cli
