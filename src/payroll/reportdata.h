#pragma once

#include "core/formseams.h"
#include "core/messages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace morvena {
class Database;
class TFSDM;
}  // namespace morvena

namespace morvena::payroll {

// The payroll reports, each printed on its own layout.
enum class PayrollReport {
    CardPayslips,     // HRHP22
    PeriodPayslips,   // HESAPPUSULA2
    MonthlySummary,   // AYLIKICMAL, AYLIKICMALB
    Withholding,      // Muhtasar
    Salary,           // HRTBMAAS
    SalaryDeductions, // HRTBMAASKESINTI
    Workforce,        // ISKURISGUCU
    Hires,            // PERSGIRISEK1
    Exits,            // PERSCIKISEK2
    Allowance,        // AGIND
    Timesheet,        // HRPASB
};

// The report printed on a layout named without extension (any case).
std::optional<PayrollReport> reportOfLayout(const QString& layout);

// Reports that show pay need the user's wage switch; the timesheet table
// and the labour-office papers show none.
bool reportShowsPay(PayrollReport r);
// Refuses with "Giriş Yetkiniz Yok..." when the session user's UCRETY
// switch is off.
void requireWageRight(TFSDM& sdm);

// What the selection forms pass on. Every value is bound.
struct ReportSelection {
    int month = 0;
    int year = 0;
    int company = 0;        // the active company
    QList<int> companies;   // the companies reported: the chosen one, or the user's for "Tüm Firmalar"
    QString department;     // DEPKODU; empty: every department
    int employee = 0;       // SICILID; 0: everybody
    QString group;          // GRUBU; empty: every group
    QStringList payrollTypes;  // empty: every type
    bool activeOnly = false;   // "Sadece Aktif Göster"
    // The summary's "Ek Koşul": SQL the user types behind the "Ek Filitre
    // Şifresi"; taken as given.
    QString extraCondition;
};

// The session's active month, year and company.
ReportSelection activeSelection(TFSDM& sdm);

// The companies of PFIRMA the session user may work with ("Tüm Firmalar").
QList<int> userCompanies(TFSDM& sdm);

// Cards in the staff at the start of the month (joined before it and not
// left before it), hired in the month, and left in the month; `prefix`
// qualifies ISEGIRIS / ISTENAYRILIS ("PSICIL." or empty).
struct StaffConditions {
    BoundCondition staff, hires, exits;
};
StaffConditions staffConditions(int month, int year, const QString& prefix = QString());

// Card payslips of one card: master, day lines, additions.
PrintRequest cardPayslips(TFSDM& sdm, const ReportSelection& s, int sicilId);
// Payslips of the period through QHESAPPUSULA, empty filters as "%".
PrintRequest periodPayslips(TFSDM& sdm, const ReportSelection& s);

// The caption line of the summary's head counts.
QString summaryCaption(const QString& departmentName, const QString& payrollType);
// The monthly summary: head counts, earnings, by payroll type, additions,
// day kinds, deductions; the layout after "Ek Maliyet Etiketi Goster".
// Shows the head-count statement first when "Icmal Sqlini Goster" is on.
PrintRequest monthlySummary(TFSDM& sdm, const ReportSelection& s);

// "Hızlı İcmal": the summary of each department in code order, without the
// department, active-only and free conditions of the selection.
struct DepartmentSummary {
    QString code;
    QString name;
    PrintRequest print;
};
// The question before it, after the payroll type chosen (empty: none).
QString quickSummaryQuestion(const QString& payrollType);
// Refuses with "Grubu Seçiniz..." when "Kestrana Raporlari" wants a group.
std::vector<DepartmentSummary> quickSummary(TFSDM& sdm, const ReportSelection& s);

PrintRequest withholdingReport(TFSDM& sdm, const ReportSelection& s);
// Kind 1 "Maaş Raporu", 2 "Maaş Raporu (Kesintiler)".
PrintRequest salaryReport(TFSDM& sdm, const ReportSelection& s, int kind);
// Kind 1 workforce chart, 2 hires (EK-1), 3 exits (EK-2).
PrintRequest labourOfficeReport(TFSDM& sdm, const ReportSelection& s, int kind);
// "Asgari Geçim İndirimi Bordrosu"; refuses when the parameter record's
// allowance base is 0 or missing.
PrintRequest allowanceReport(TFSDM& sdm, const ReportSelection& s);
// The allowance list's order: the configured comma list when every entry
// is a card column, else "PSICIL.ADI,PSICIL.SOYADI".
QString allowanceSortKey(const QString& configured);
// "Puantaj Tablosu".
PrintRequest timesheetTable(TFSDM& sdm, const ReportSelection& s);

// Any report but the quick summary by its kind (the labour-office and
// salary kinds included).
PrintRequest payrollReport(TFSDM& sdm, PayrollReport r, const ReportSelection& s);

}  // namespace morvena::payroll
