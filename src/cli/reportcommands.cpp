/*
 * Runs stored reports and layouts from the command line. runReportCommand loads a named report
 * definition, checks the reporting password and picks the output type. It then runs the definition
 * and writes the result to a file or a CUPS printer. runLayoutCommand renders a named layout,
 * behind the system password, from SQL typed as options and writes it to a PDF. Both commands
 * first set the session period through applyPeriod. runReportCommand also sets an answer hook on
 * the console prompter, so its questions are answered without a person.
 */
#include "cli/reportcommands.h"

#include "cli/console.h"

#include "cli/consoleprompter.h"
#include "core/login.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "reports/render/painter.h"
#include "reports/render/reportoutput.h"
#include "reports/outputtype.h"
#include "reports/rprrun.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace morvena::cli {

namespace {

// Questions that would carry on with a broken report are answered no.
bool answerForReports(const QString& question)
{
    // Any question containing either phrase, in any case, is answered false; every other question
    // is answered true.
    return !(question.contains(QLatin1String("Devam Edilsin mi"), Qt::CaseInsensitive)
             || question.contains(QLatin1String("hatali"), Qt::CaseInsensitive));
}

// The period of the options, else the one the user last chose.
bool applyPeriod(TFSDM& sdm, const Options& o)
{
    Session& s = sdm.session();
    const auto company = o.intValue(QStringLiteral("company")), year = o.intValue(QStringLiteral("year")),
               month = o.intValue(QStringLiteral("month"));
    // Giving any one of the three options makes all three required, so a partial period fails
    // instead of being mixed with the stored one.
    if (o.has(QStringLiteral("company")) || o.has(QStringLiteral("year")) || o.has(QStringLiteral("month"))) {
        if (!company || !year || !month || *month < 1 || *month > 12)
            return false;
        s.ActiveCompanyId = *company;
        s.ActiveYear = *year;
        s.ActiveMonth = *month;
        return true;
    }
    // With none of the three given, the period comes from activePeriod.
    const reports::ActivePeriod p = reports::activePeriod(sdm);
    s.ActiveCompanyId = p.company;
    s.ActiveYear = p.year;
    s.ActiveMonth = p.month;
    return true;
}

std::optional<reports::FilterRow> filterRow(const QString& text)
{
    const int eq = text.indexOf(u'=');
    // Text with no '=', or with '=' first, has no field name and is rejected.
    if (eq <= 0)
        return std::nullopt;
    reports::FilterRow row;
    // The field name is trimmed but the values are not.
    row.field = text.left(eq).trimmed();
    const QString values = text.mid(eq + 1);
    // The bounds are split at the first ".."; without "..", both bounds are the whole value.
    // "SICIL=100..200" gives 100 and 200, while "DEP=05" gives 05 and 05.
    const int dots = values.indexOf(QLatin1String(".."));
    row.first = dots < 0 ? values : values.left(dots);
    row.last = dots < 0 ? values : values.mid(dots + 2);
    return row;
}

QString defaultExtension(int type)
{
    switch (type) {
    case int(reports::OutputType::Spreadsheet): return QStringLiteral(".xlsx");
    case int(reports::OutputType::TextFile): return QStringLiteral(".txt");
    case int(reports::OutputType::Xml): return QStringLiteral(".xml");
    // Any other type, including printer output, gets ".pdf".
    default: return QStringLiteral(".pdf");
    }
}

}  // namespace

int runReportCommand(TFSDM& sdm, const Options& o, ConsolePrompter& prompter)
{
    const QString name = o.command.value(1);
    // More than two command words, or a bad period, gives usage.
    if (name.isEmpty() || o.command.size() > 2 || !applyPeriod(sdm, o)) {
        writeErr(QStringLiteral("usage: morvena-cli ... --user CODE report NAME [--type T] [--filter FIELD=FIRST..LAST]... "
                           "[--company N --year Y --month M] [--out FILE] [--printer P]"));
        return kUsage;
    }
    reports::RprRunRequest request;
    // Each --filter becomes a row in the order given; the first unreadable one stops the command.
    for (const QString& f : o.values(QStringLiteral("filter"))) {
        const auto row = filterRow(f);
        if (!row) {
            writeErr(QStringLiteral("--filter ALAN=İLK..SON biçiminde olmalı: ") + f);
            return kUsage;
        }
        request.rows << *row;
    }
    // The hook is set before the report is checked and run.
    prompter.answer = answerForReports;
    if (!reports::mayRunReport(sdm, name)) {
        writeErr(QStringLiteral("Raporlama şifresi verilmedi ya da hatalı."));
        return kRefused;
    }
    // Whether the database engine is PostgreSQL is passed on when the definition is loaded.
    const bool server = sdm.DB().engine() == Engine::PostgreSQL;
    reports::RprDefinition def = reports::loadRprDefinition(sdm.installDir(), name, server);
    // The definition's own output type is used unless --type overrides it; a non-numeric --type is
    // refused.
    int type = def.outputType;
    if (o.has(QStringLiteral("type"))) {
        const auto t = o.intValue(QStringLiteral("type"));
        if (!t) {
            writeErr(QStringLiteral("--type bir sayı olmalı."));
            return kUsage;
        }
        type = *t;
    }
    // The design output type is refused here.
    if (type == int(reports::OutputType::Design)) {
        writeErr(QStringLiteral("Grafik çıktısı ekransız alınamaz; başka bir çıktı türü seçiniz."));
        return kRefused;
    }
    if (type == int(reports::OutputType::Printer) && o.value(QStringLiteral("printer")).isEmpty()) {
        writeErr(QStringLiteral("Yazıcıya çıktı için --printer gerekli."));
        return kUsage;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const reports::RprRun run = reports::runRprDefinition(sdm, def, request, now.date());
    // A run that returns no query is reported as executed as a command, and nothing is written.
    if (!run.query) {
        writeOut(QStringLiteral("report: %1 komut olarak çalıştırıldı").arg(name));
        return kOk;
    }
    reports::ReportOutputRequest req;
    req.type = type;
    req.outPath = o.value(QStringLiteral("out"));
    if (req.outPath.isEmpty())
        req.outPath = QDir::current().filePath(SafeFileName(def.baseName()) + defaultExtension(type));
    req.printer = o.value(QStringLiteral("printer"));
    req.now = now;
    // The printer system is created for every output type, not only for printing.
    const std::unique_ptr<reports::PrinterSystem> printers = reports::makeCupsPrinterSystem();
    const reports::ReportOutputResult r = reports::writeReportOutput(sdm, run, req, *printers, prompter);
    writeOut(QStringLiteral("report: %1 %2 satır%3")
            .arg(QDir::toNativeSeparators(r.path))
            .arg(r.rows)
            .arg(r.pages > 0 ? QStringLiteral(" %1 sayfa").arg(r.pages) : QString()));
    return kOk;
}

int runLayoutCommand(TFSDM& sdm, const Options& o, ConsolePrompter& prompter)
{
    const QString name = o.command.value(1);
    const QString master = o.value(QStringLiteral("master"));
    const QString outPath = o.value(QStringLiteral("out"));
    if (name.isEmpty() || master.isEmpty() || outPath.isEmpty() || !applyPeriod(sdm, o)) {
        writeErr(QStringLiteral("usage: morvena-cli ... layout NAME --master SQL [--detail SQL] [--slot N=SQL]... --out F.pdf"));
        return kUsage;
    }
    // The master statement always fills slot 1.
    QMap<int, QString> statements{{1, master}};
    if (o.has(QStringLiteral("detail")))
        statements.insert(2, o.value(QStringLiteral("detail")));
    for (const QString& s : o.values(QStringLiteral("slot"))) {
        const int eq = s.indexOf(u'=');
        bool ok = false;
        const int slot = s.left(eq).toInt(&ok);
        // --slot accepts 2..6; since --slot entries are inserted after --detail, "--slot 2=..."
        // replaces the detail statement.
        if (eq <= 0 || !ok || slot < 2 || slot > 6) {
            writeErr(QStringLiteral("--slot N=SQL biçiminde olmalı (N 2..6): ") + s);
            return kUsage;
        }
        statements.insert(slot, s.mid(eq + 1));
    }
    // Typed SQL runs only behind the system password.
    if (!AskSystemPassword(sdm)) {
        writeErr(QStringLiteral("Sistem şifresi verilmedi ya da hatalı."));
        return kRefused;
    }
    const reports::NamedLayout named = reports::resolveLayout(sdm, name);
    reports::Layout layout = reports::loadNamedLayout(sdm, named.family, named.name);
    // The highest slot number sets the count, so gaps are left empty: a master plus "--slot 4=..."
    // gives 4 slots, with 2 and 3 empty but still bound.
    const int slotCount = statements.lastKey();
    // The vector is sized once, up front, so the pointers taken into it below stay valid.
    std::vector<reports::ReportData> data(static_cast<size_t>(slotCount));
    QList<reports::DataSlot> slots;
    for (int slot = 1; slot <= slotCount; ++slot) {
        if (statements.contains(slot))
            data[size_t(slot - 1)] = reports::queryReportData(sdm.DB(), statements.value(slot));
        slots << reports::DataSlot{reports::slotPositionName(slot), &data[size_t(slot - 1)]};
    }
    reports::fillNamedObjects(layout, reports::sessionFill(sdm, QString(), QString(), named.family == reports::LayoutFamily::First));
    const reports::PageModel model = reports::renderLayout(layout, reports::sessionInputs(sdm, slots, QDateTime::currentDateTime()));
    const QString target = reports::writePdfFile(model, outPath, named.name);
    // The row count printed is the master's.
    writeOut(QStringLiteral("layout: %1 %2 satır %3 sayfa").arg(QDir::toNativeSeparators(target)).arg(data[0].rowCount()).arg(model.pages.size()));
    return kOk;
}

}  // namespace morvena::cli
