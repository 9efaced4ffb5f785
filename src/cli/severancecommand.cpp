// A leaver's notice and severance pay from the command line.
#include "cli/severancecommand.h"

#include "cli/console.h"
#include "cli/payrollcommands.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "payroll/severance.h"

#include <QDate>

namespace morvena::cli {

namespace {

// "." decimals whatever the locale; a comma is read as one too.
std::optional<double> amountOption(const Options& o, const QString& name)
{
    // An absent amount counts as 0; for --wage, the caller separately requires that it is present.
    if (!o.has(name))
        return 0.0;
    QString v = o.value(name).trimmed();
    // "1234,56" reads as 1234.56, but "1.234,56" becomes "1.234.56" and fails.
    v.replace(u',', u'.');
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Always two decimals with '.', since QString::number ignores the locale.
QString money(double x) { return QString::number(x, 'f', 2); }

}  // namespace

int runSeveranceCommand(TFSDM& sdm, const Options& o)
{
    const auto employee = o.intValue(QStringLiteral("employee"));
    const QDate exit = QDate::fromString(o.value(QStringLiteral("exit")), Qt::ISODate);
    const auto wage = amountOption(o, QStringLiteral("wage"));
    const auto noticeExtra = amountOption(o, QStringLiteral("notice-extra"));
    const auto severanceExtra = amountOption(o, QStringLiteral("severance-extra"));
    // An absent --deduct-days counts as 0; a given but non-numeric value fails.
    const auto deduct = o.has(QStringLiteral("deduct-days")) ? o.intValue(QStringLiteral("deduct-days")) : std::optional<int>(0);
    // The base year defaults to the year of the exit date.
    const auto year = o.has(QStringLiteral("year")) ? o.intValue(QStringLiteral("year")) : std::optional<int>(exit.year());
    // --wage must be present as well as readable, unlike the two extra amounts.
    if (!employee || !exit.isValid() || !o.has(QStringLiteral("wage")) || !wage || !noticeExtra || !severanceExtra || !deduct
        || !year) {
        writeUsage();
        return kUsage;
    }
    // The figures are pay; the employee must be of the user's companies.
    if (sdm.session().LoggedIn && !UserFlag(sdm, QStringLiteral("UCRETY")))
        throw UserError(QStringLiteral("Giriş Yetkiniz Yok..."));
    const QVariant company = sdm.DB().scalar(QStringLiteral("SELECT FIRMA FROM PSICIL WHERE SICILID = ?"), {*employee});
    // A null company means either that there is no such employee or that FIRMA is empty; the count
    // tells them apart, and an empty FIRMA skips the company check.
    if (company.isNull() && !sdm.DB().scalar(QStringLiteral("SELECT COUNT(*) FROM PSICIL WHERE SICILID = ?"), {*employee}).toInt())
        throw UserError(QString::number(*employee) + QStringLiteral(" Nolu Sicil Kartı Bulunamamıştır"));
    if (!company.isNull())
        requireCompanyAllowed(sdm, company.toInt());

    // Runs before the settings are read and the calculation is made.
    payroll::ensureSeveranceKey(sdm.DB());
    const payroll::SeveranceSettings settings = payroll::readSeveranceSettings(sdm);
    payroll::SeveranceRequest req;
    req.sicilId = *employee;
    req.typedExit = exit;
    req.wage = *wage;
    req.noticeExtra = *noticeExtra;
    req.severanceExtra = *severanceExtra;
    req.deductDays = *deduct;
    req.useCeiling = o.has(QStringLiteral("ceiling"));
    req.groupEntry = o.has(QStringLiteral("group-entry"));
    req.baseYear = *year;
    const payroll::SeveranceResult r = payroll::calculateSeverance(sdm.DB(), req, settings);
    writeOut(QStringLiteral("IHBARGUN=") + QString::number(r.noticeDays));
    writeOut(QStringLiteral("KIDEMGUN=") + QString::number(r.serviceDays));
    // Printed as NAME=value lines in this fixed order after the two day counts; TTAZMINAT is the
    // result's total().
    const std::pair<const char*, double> amounts[] = {
        {"BRUTIHBAR", r.brutIhbar}, {"IHBARGELIR", r.ihbarGelir}, {"IHBARDAMGA", r.ihbarDamga}, {"NETIHBAR", r.netIhbar},
        {"BRUTKIDEM", r.brutKidem}, {"KIDEMDAMGA", r.kidemDamga}, {"NETKIDEM", r.netKidem},     {"TTAZMINAT", r.total()}};
    for (const auto& [name, value] : amounts)
        writeOut(QString::fromLatin1(name) + u'=' + money(value));
    // The period text is printed last.
    writeOut(r.periodText());
    return kOk;
}

}  // namespace morvena::cli
