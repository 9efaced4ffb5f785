/*
 * Produces a payroll report from the command line as one CSV file per dataset slot plus a single
 * PDF. run reads and checks the options, maps the layout name to a report kind, and checks rights
 * when a user is named. It then gathers one piece of datasets, or one piece per department, and
 * renders all the pieces into one page model. Each CSV is first written as a ".part" file beside
 * its target; then the PDF is written, and only then are the parts renamed over their targets.
 * runPayrollReport turns any UserError into a prompter message and an exit code.
 */
#include "cli/payrollreport.h"

#include "cli/console.h"

#include "core/companyrestriction.h"
#include "core/fieldkind.h"
#include "core/prompter.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "payroll/reportdata.h"
#include "reports/render/reportoutput.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <memory>

namespace morvena::cli {

namespace {

// Shown through the prompter when readRequest rejects the line.
const char* const kUsageText =
    "usage: morvena-cli ... payroll report LAYOUT --company N --year Y --month M [--department D] [--employee ID] "
    "[--group G] [--payroll-type T]... [--all-companies] [--active-only] [--per-department] --out DIR";

// What one layout pass prints: a whole report, or one department of the quick summary.
struct Piece {
    PrintRequest request;
    // Set for pieces from the quick summary; slotCsv then puts the department code in front of
    // each row.
    bool byDepartment = false;  // the quick summary
    QString department;
};

// A file written beside its target and moved over it only when asked.
class PendingWrite {
public:
    // The bytes go to target + ".part" at construction; a failed open, a short write or a failed
    // flush throws.
    PendingWrite(const QString& target, const QByteArray& bytes) : target_(target), temp_(target + QStringLiteral(".part"))
    {
        QFile f(temp_);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
            throw UserError(QDir::toNativeSeparators(target_) + QStringLiteral(" yazılamadı."));
    }
    // Copies are deleted so only one owner removes or renames the temporary file; run holds each
    // one through a unique_ptr.
    PendingWrite(const PendingWrite&) = delete;
    PendingWrite& operator=(const PendingWrite&) = delete;
    ~PendingWrite()
    {
        // A part that was never committed is removed when its object goes away, for example when a
        // later part or the PDF throws.
        if (!done_)
            QFile::remove(temp_);
    }
    bool commit()
    {
        // The old target is removed first because QFile::rename will not replace an existing file;
        // if the rename then fails, the old file is already gone.
        QFile::remove(target_);
        done_ = QFile::rename(temp_, target_);
        return done_;
    }

private:
    QString target_, temp_;
    bool done_ = false;
};

// Every slot's rows one piece after another; the quick summary's lines lead
// with their department unless the set has its own.
QByteArray slotCsv(const std::vector<Piece>& pieces, int slot)
{
    QByteArray out;
    bool header = false;
    for (const Piece& piece : pieces) {
        // A piece with fewer datasets than the slot number adds nothing to this slot.
        if (slot >= piece.request.datasets.size())
            continue;
        const ResultSet& rows = piece.request.datasets.at(slot).rows;
        // The department column is added only to by-department pieces whose rows do not already
        // carry DEPKODU.
        const bool lead = piece.byDepartment && rows.indexOf(QStringLiteral("DEPKODU")) < 0;
        // The header comes from the first piece that has this slot; the columns of later pieces
        // are not compared with it. For example, departments "01" and "02" with 3 rows each and no
        // DEPKODU give a header starting with DEPKODU, then 6 lines starting with 01 or 02.
        if (!header) {
            out += csvLine((lead ? QStringList{QStringLiteral("DEPKODU")} : QStringList()) + rows.columns());
            header = true;
        }
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList fields;
            if (lead)
                fields << piece.department;
            for (int c = 0; c < rows.columnCount(); ++c)
                fields << plainValueText(rows.value(r, c));
            out += csvLine(fields);
        }
    }
    return out;
}

// The checked command line; report is filled in later by run from the layout name.
struct Request {
    QString layout;
    payroll::PayrollReport report = payroll::PayrollReport::Timesheet;
    payroll::ReportSelection selection;
    bool perDepartment = false;
    QString outDir;
};

// The command line read; a message when it is not one.
std::optional<Request> readRequest(const Options& o)
{
    Request q;
    // The layout is word 2, as in "payroll report LAYOUT".
    q.layout = o.command.value(2);
    const auto company = o.intValue(QStringLiteral("company")), year = o.intValue(QStringLiteral("year")),
               month = o.intValue(QStringLiteral("month"));
    q.outDir = o.value(QStringLiteral("out"));
    // Exactly three command words are accepted, so an extra word makes the line unreadable.
    if (o.command.size() != 3 || q.layout.isEmpty() || !company || !year || !month || *month < 1 || *month > 12 || q.outDir.isEmpty())
        return std::nullopt;
    payroll::ReportSelection& s = q.selection;
    s.company = *company;
    s.year = *year;
    s.month = *month;
    if (o.has(QStringLiteral("employee"))) {
        // A given --employee that is not a positive number rejects the line; when absent,
        // s.employee keeps its default.
        const auto employee = o.intValue(QStringLiteral("employee"));
        if (!employee || *employee <= 0)
            return std::nullopt;
        s.employee = *employee;
    }
    s.department = o.value(QStringLiteral("department"));
    s.group = o.value(QStringLiteral("group"));
    // Every --payroll-type value, in the order given.
    s.payrollTypes = o.values(QStringLiteral("payroll-type"));
    s.activeOnly = o.has(QStringLiteral("active-only"));
    q.perDepartment = o.has(QStringLiteral("per-department"));
    return q;
}

std::vector<Piece> datasetsOf(TFSDM& sdm, const Request& q)
{
    std::vector<Piece> pieces;
    if (q.perDepartment) {
        // One piece per department, each with its department code.
        for (payroll::DepartmentSummary& d : payroll::quickSummary(sdm, q.selection))
            pieces.push_back({std::move(d.print), true, d.code});
        // An empty department list is an error rather than an empty output.
        if (pieces.empty())
            throw UserError(QStringLiteral("Tanımlı departman bulunamadı."));
    } else {
        pieces.push_back({payroll::payrollReport(sdm, q.report, q.selection), false, QString()});
    }
    // The layout asked for is printed (the summary would pick its own by a setting).
    for (Piece& p : pieces)
        p.request.layout = q.layout;
    return pieces;
}

reports::PageModel render(TFSDM& sdm, const std::vector<Piece>& pieces, bool checkRight)
{
    // The layout is resolved once from the first piece; there is always one, since datasetsOf adds
    // a piece or throws.
    const reports::NamedLayout named = reports::resolveLayout(sdm, pieces.front().request.layout);
    // The layout right is checked only when running as a user.
    if (checkRight)
        reports::checkLayoutRight(sdm, named.name);
    const reports::Layout layout = reports::loadNamedLayout(sdm, named.family, named.name);
    const bool first = named.family == reports::LayoutFamily::First;
    const QDateTime now = QDateTime::currentDateTime();
    reports::PageModel all;
    for (const Piece& piece : pieces) {
        // Each piece fills a fresh copy, so named-object values do not carry over from one piece
        // to the next.
        reports::Layout filled = layout;
        reports::fillNamedObjects(filled, reports::sessionFill(sdm, QString(), QString(), first));
        const reports::BoundDatasets bound(piece.request);
        const reports::PageModel model = reports::renderLayout(filled, reports::sessionInputs(sdm, bound.slots(), now));
        // The page size comes from the first piece that produces pages.
        if (all.pages.isEmpty()) {
            all.width = model.width;
            all.height = model.height;
        }
        // Pages are appended in piece order, so departments print one after another.
        all.pages += model.pages;
    }
    return all;
}

int run(TFSDM& sdm, const Options& o, Prompter& p)
{
    std::optional<Request> parsed = readRequest(o);
    if (!parsed) {
        p.showError(QString::fromLatin1(kUsageText));
        return kUsage;
    }
    Request& q = *parsed;
    const std::optional<payroll::PayrollReport> report = payroll::reportOfLayout(q.layout);
    // A layout name with no payroll report kind is refused.
    if (!report)
        throw UserError(QStringLiteral("Tanımsız bordro raporu: ") + q.layout);
    q.report = *report;
    // --per-department is accepted only for the monthly summary kind.
    if (q.perDepartment && q.report != payroll::PayrollReport::MonthlySummary) {
        p.showError(QStringLiteral("--per-department yalnızca AYLIKICMAL ve AYLIKICMALB ile kullanılır."));
        return kUsage;
    }
    payroll::ReportSelection& s = q.selection;
    Session& session = sdm.session();
    session.ActiveCompanyId = s.company;
    session.ActiveYear = s.year;
    session.ActiveMonth = s.month;
    // Rights are checked only with --user; without it none of the three checks run.
    const bool asUser = !o.user.isEmpty();
    if (asUser) {
        if (!UserFlag(sdm, QStringLiteral("RAPORLAR")))
            throw UserError(QStringLiteral("Raporlara Giriş Yetkiniz Yok..."));
        if (payroll::reportShowsPay(q.report))
            payroll::requireWageRight(sdm);
        if (!companyAllowed(sdm, s.company))
            throw UserError(QString::number(s.company) + QStringLiteral(" nolu firmaya yetkiniz yok."));
    }
    // Payslips need one employee chosen with --employee.
    if (q.report == payroll::PayrollReport::CardPayslips && s.employee <= 0)
        throw UserError(QStringLiteral("Hesap pusulası için sicil seçiniz (--employee)."));
    // --all-companies widens the selection to every company from userCompanies; otherwise it is
    // only the given company.
    s.companies = o.has(QStringLiteral("all-companies")) ? payroll::userCompanies(sdm) : QList<int>{s.company};

    const std::vector<Piece> pieces = datasetsOf(sdm, q);
    const reports::PageModel model = render(sdm, pieces, asUser);

    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(q.outDir))
        throw UserError(QDir::toNativeSeparators(q.outDir) + QStringLiteral(" klasörü oluşturulamadı."));
    const QDir dir(q.outDir);
    qsizetype slots = 0;
    int rows = 0;
    for (const Piece& piece : pieces) {
        // slots is the largest dataset count of any piece, while rows adds up only the first
        // dataset of each piece: pieces with 2 and 3 datasets whose first sets hold 10 and 4 rows
        // give 3 slots and 14 rows.
        slots = std::max(slots, piece.request.datasets.size());
        rows += piece.request.datasets.isEmpty() ? 0 : piece.request.datasets.first().rows.rowCount();
    }
    std::vector<std::unique_ptr<PendingWrite>> files;
    // Files are numbered from 1: LAYOUT_1.csv, LAYOUT_2.csv and so on.
    for (int slot = 0; slot < slots; ++slot)
        files.push_back(std::make_unique<PendingWrite>(dir.absoluteFilePath(QStringLiteral("%1_%2.csv").arg(q.layout).arg(slot + 1)),
                                                       slotCsv(pieces, slot)));
    // The PDF is written only after every part has been written, so a failed part stops the run
    // before any PDF or final CSV exists.
    const QString pdf = reports::writePdfFile(model, dir.absoluteFilePath(q.layout + QStringLiteral(".pdf")), q.layout);
    for (const auto& f : files) {
        if (!f->commit()) {
            // A failed rename removes the new PDF, and the destructors remove any parts not yet
            // committed.
            QFile::remove(pdf);
            throw UserError(QDir::toNativeSeparators(dir.absolutePath()) + QStringLiteral(" klasörüne yazılamadı."));
        }
    }
    writeOut(QStringLiteral("payroll report: %1 %2 veri kümesi, %3 satır, %4 sayfa")
                 .arg(QDir::toNativeSeparators(pdf))
                 .arg(slots)
                 .arg(rows)
                 .arg(model.pages.size()));
    // stdout is flushed so the summary line is out before the exit code is returned.
    std::fflush(stdout);
    return kOk;
}

}  // namespace

QByteArray csvLine(const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& f : fields) {
        // A field is quoted only when it holds a comma, quote, CR or LF, and its quotes are
        // doubled: He said "hi" becomes "He said ""hi""".
        if (f.contains(u',') || f.contains(u'"') || f.contains(u'\n') || f.contains(u'\r'))
            quoted << u'"' + QString(f).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        else
            quoted << f;
    }
    // Fields are joined with commas and encoded as UTF-8.
    return quoted.join(u',').toUtf8() + "\r\n";
}

int runPayrollReport(TFSDM& sdm, const Options& o, Prompter& p)
{
    // Only UserError is caught; any other exception passes on to the caller.
    try {
        return run(sdm, o, p);
    } catch (const UserError& e) {
        p.showError(e.message());
        const auto* se = dynamic_cast<const SqlError*>(&e);
        // A SqlError with a lost connection returns kUsage; every other error returns kRefused.
        return se && se->connectionLost() ? kUsage : kRefused;
    }
}

}  // namespace morvena::cli
