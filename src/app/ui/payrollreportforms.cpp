/*
 * Registers the payroll report forms and the report commands. Forms whose constructors may throw a
 * UserError are wrapped in refusable, which shows the message and yields nullptr, so FormOpener
 * shows nothing. The print commands go through printReport. The salaryReport and officialForm
 * kinds store their numeric argument in the session's ReportKind before calling OpenModal, and the
 * factories read ReportKind when they construct the form, so this order must be kept.
 */
#include "app/ui/payrollreportforms.h"

#include "app/commands.h"
#include "app/ui/formopener.h"
#include "app/ui/tfmain.h"
#include "core/formseams.h"
#include "core/reported.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "payroll/reportdata.h"
#include "payroll/ui/reportdialogs.h"
#include "payroll/ui/tfihbar.h"
#include "payroll/ui/tfihbarkidem.h"

namespace morvena {

namespace {

// A form that refuses in its constructor (the wage right) is told, not made.
template <class Make>
FormOpener::Factory refusable(Make make)
{
    // make is captured by copy. Only UserError is caught here; any other exception leaves the
    // factory.
    return [make](TFSDM& sdm, QWidget* parent) -> QWidget* {
        try {
            return make(sdm, parent);
        } catch (const UserError& e) {
            sdm.ShowError(e.message());
            return nullptr;
        }
    };
}

// A report of the active period printed at once; pay needs the wage right.
void printReport(TFSDM& sdm, payroll::PayrollReport report)
{
    RunReported(sdm, [&] {
        // The right is checked before any report data is built, so a report showing pay is never
        // laid out for a user without the right.
        if (payroll::reportShowsPay(report))
            payroll::requireWageRight(sdm);
        printLayout(sdm, payroll::payrollReport(sdm, report, payroll::activeSelection(sdm)));
    });
}

}  // namespace

void registerPayrollReportForms(TFMain& main)
{
    TFSDM& sdm = main.sdm();
    FormOpener& forms = main.forms();
    forms.registerForm(QStringLiteral("TFHesappusula"),
                       refusable([](TFSDM& m, QWidget* parent) { return new TFHesappusula(m, parent); }));
    forms.registerForm(QStringLiteral("TFIcmalSec"), refusable([](TFSDM& m, QWidget* parent) { return new TFIcmalSec(m, parent); }));
    forms.registerForm(QStringLiteral("TFMaasRapor"), refusable([](TFSDM& m, QWidget* parent) {
                           return new TFMaasRapor(m, m.session().ReportKind, parent);
                       }));
    forms.registerForm(QStringLiteral("TFRaporSecenek"), refusable([](TFSDM& m, QWidget* parent) {
                           return new TFRaporSecenek(m, m.session().ReportKind, parent);
                       }));
    forms.registerForm(QStringLiteral("TFIhbar"), [](TFSDM& m, QWidget* parent) -> QWidget* { return new TFIhbar(m, parent); });
    forms.registerForm(QStringLiteral("TFIhbarKidem"), refusable([](TFSDM& m, QWidget* parent) -> QWidget* {
                           // The wage right is checked before the form is constructed; a UserError
                           // from the check is shown by refusable, and no form is made.
                           payroll::requireWageRight(m);
                           return new TFIhbarKidem(m, parent);
                       }));

    CommandRegistry& c = main.commands();
    c.add(QStringLiteral("timesheet"), [&sdm] { printReport(sdm, payroll::PayrollReport::Timesheet); });
    c.add(QStringLiteral("livingAllowanceReport"), [&sdm] { printReport(sdm, payroll::PayrollReport::Allowance); });
    c.add(QStringLiteral("withholdingReport"), [&sdm] { printReport(sdm, payroll::PayrollReport::Withholding); });
    c.add(QStringLiteral("payslipPrinting"), [&main, &sdm] {
        // Answering no does nothing.
        if (sdm.AskYesNo(QStringLiteral("Hazırlanan Tüm Bordrolar İçin Hesap Pusulaları Hazırlanacaktır.\nEmin misiniz?")))
            main.forms().OpenModal(QStringLiteral("TFHesappusula"));
    });
    // This gives one handler per class name; className is captured by value, while main and sdm
    // are captured by reference and must outlive the command registry.
    const auto kindDialog = [&main, &sdm](const QString& className) {
        return [&main, &sdm, className](const QString& argument, const QString&) {
            sdm.session().ReportKind = argument.toInt();
            main.forms().OpenModal(className);
        };
    };
    // kinds(2) accepts "1" and "2"; "3" is rejected, and so is "x", because toInt gives 0.
    const auto kinds = [](int last) { return [last](const QString& a) { return a.toInt() >= 1 && a.toInt() <= last; }; };
    c.addKind(QStringLiteral("salaryReport"), kinds(2), kindDialog(QStringLiteral("TFMaasRapor")));
    c.addKind(QStringLiteral("officialForm"), kinds(3), kindDialog(QStringLiteral("TFRaporSecenek")));
}

}  // namespace morvena
