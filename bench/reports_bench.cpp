// Reporting at scale: a text list of 100,000 band rows with a group, totals
// and number tokens; and a month's 10,000 payslips of the shipped two-up
// payslip layout read from the database, laid out and written to PDF, with
// pages per second and the peak memory of those steps.
#include "benchcompany.h"
#include "procmemory.h"

#include "core/database.h"
#include "core/tfsdm.h"
#include "payroll/tfdm.h"
#include "reports/defaults.h"
#include "reports/render/layoutpass.h"
#include "reports/render/painter.h"
#include "reports/render/reportoutput.h"
#include "reports/textengine.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace morvena;
using namespace morvena::reports;

namespace {

// Converts the timer's nanoseconds to seconds.
double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// Payroll-list rows of a large company: departments in order, as the
// list's statement sorts them.
ReportData payrollListRows(int rows)
{
    static const char* const departments[] = {"ARGE", "DEPO", "IDARE", "KALITE", "LOJISTIK", "MUHASEBE", "SATIS", "URETIM"};
    std::vector<QVariantList> values;
    values.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i) {
        // dept rises from 0 to 7 as i grows, so rows arrive grouped in department order: with
        // 100,000 rows, i=12,500 starts group 1 and i=99,999 is in group 7.
        const int dept = i * 8 / rows;
        // This uses the same gross-wage formula as insertBenchCompany. The GUN value runs from 27
        // to 30.
        const double gross = 20002.5 + (i % 97) * 1200.0;
        values.push_back({QString::fromLatin1(departments[dept]), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                          QStringLiteral("Ad%1 Soyad%1").arg(i + 1), gross, 30 - i % 4, gross * 0.71 + (i % 13) * 0.37});
    }
    // The column names and field kinds follow the six values of each row in the same order; the
    // template's bracketed tokens name these columns.
    return ReportData(ResultSet({QStringLiteral("DEPT"), QStringLiteral("SICILNO"), QStringLiteral("ADISOYADI"), QStringLiteral("BRUT"),
                                 QStringLiteral("GUN"), QStringLiteral("NET")},
                                std::move(values)),
                      {FieldKind::Text, FieldKind::Text, FieldKind::Text, FieldKind::Float, FieldKind::Int, FieldKind::Float});
}

void TextList(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const ReportData band = payrollListRows(rows);
    const QStringList lines = {
        QStringLiteral("                 ÜCRET LİSTESİ                    Sayfa"),
        QStringLiteral(" Sıra Sicil  Adı Soyadı              Brüt Ücret  Gün       Net Ücret"),
        QStringLiteral(" ---- ------ -------------------- ------------- ---- ---------------"),
        QStringLiteral("{[^DEPT][>#  ] [SICILNO] [ADISOYADI          ] [$BRUT       ] [+GUN] [~2NET         ]}"),
        QStringLiteral(" Düzenleyen                                 Onaylayan"),
    };
    // A fixed date, time, user and heading make every iteration print the same text.
    TextReportContext ctx;
    ctx.templateName = QStringLiteral("UCRETLISTE.LST");
    ctx.today = QDate(2024, 3, 31);
    ctx.now = QTime(17, 0);
    ctx.userCode = QStringLiteral("BENCH");
    ctx.reportHeading = QStringLiteral("BENCH TEKSTİL A.Ş.");
    SilentPrompter prompter(true);
    qsizetype produced = 0;
    for (auto _ : state) {
        const TextReportResult r = buildTextReport(lines, ctx, band, 0, band, prompter);
        // Each band row must yield at least one line; an aborted or short report ends the run.
        if (r.aborted || r.lines.size() < rows) {
            state.SkipWithError("the report did not print every row");
            return;
        }
        produced = r.lines.size();
        // Keeps the produced lines in use so the build cannot be dropped.
        benchmark::DoNotOptimize(r.lines.constData());
    }
    state.counters["rows"] = rows;
    state.counters["lines"] = double(produced);
    // The iteration-invariant rate multiplies rows by the iteration count and divides by the
    // elapsed time: 100,000 rows over 10 iterations in 2 s report 500,000 rows per second.
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

void Payslips(benchmark::State& state, Engine engine)
{
    const int employees = int(state.range(0));
    for (auto _ : state) {
        bench::BenchDatabase bdb(engine);
        if (!bdb.ok()) {
            state.SkipWithError("the database cannot be opened");
            return;
        }
        TFSDM& sdm = bdb.sdm();
        const int pid = bench::openBenchMonth(sdm, employees);
        payroll::TFDM tfdm(sdm);
        // Preparation must produce one payroll per employee before any payslip can be read.
        if (const auto outcome = tfdm.prepareMonth(pid); outcome.prepared != employees) {
            state.SkipWithError("the month's payrolls could not be prepared");
            return;
        }
        if (engine == Engine::PostgreSQL)
            sdm.DB().exec(QStringLiteral("VACUUM ANALYZE"));
        installDefaultReports(sdm.installDir());
        const NamedLayout named = resolveLayout(sdm, QStringLiteral("HESAPPUSULA2.FR3"));
        Layout layout = loadNamedLayout(sdm, named.family, named.name);
        // Loading the layout and filling its named objects from the session happen before the
        // timer starts, so they do not count.
        fillNamedObjects(layout, sessionFill(sdm, QString(), QString(), false));
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("HESAPPUSULA2.pdf"));

        // Resetting after setup makes peak_mb cover only the read, layout and PDF steps; baseMb is
        // the resident size at that point.
        bench::resetPeakMemory();
        const double baseMb = bench::peakMemoryMb();
        QElapsedTimer timer;
        timer.start();
        const ReportData rows = queryReportData(
            sdm.DB(), QStringLiteral("SELECT * FROM QHESAPPUSULA WHERE YIL = 2024 AND AY = 3 ORDER BY DEPKODU, ADI, ADISOYADI"));
        const double read = seconds(timer);
        if (rows.rowCount() != employees) {
            state.SkipWithError("the payslip view does not hold every payroll");
            return;
        }
        timer.restart();
        // The rows go in as the "Master" slot by address, so they must outlive renderLayout. The
        // print time is fixed so every run lays out the same pages.
        const PageModel model = renderLayout(layout, sessionInputs(sdm, {DataSlot{QStringLiteral("Master"), &rows}}, QDateTime(QDate(2024, 3, 31), QTime(17, 0))));
        const double laidOut = seconds(timer);
        timer.restart();
        writePdf(model, pdf, named.name);
        const double written = seconds(timer);
        // The reported time is the sum of the three phases.
        const double total = read + laidOut + written;
        const qint64 bytes = QFileInfo(pdf).size();
        if (model.pages.isEmpty() || bytes == 0) {
            state.SkipWithError("no pages were written");
            return;
        }

        state.SetIterationTime(total);
        state.counters["payslips"] = employees;
        state.counters["pages"] = double(model.pages.size());
        state.counters["read_s"] = read;
        state.counters["layout_s"] = laidOut;
        state.counters["pdf_s"] = written;
        // The read is left out of this rate: for example, 5,000 pages with 4 s of layout and 6 s
        // of writing give 500.
        state.counters["pages_per_s"] = double(model.pages.size()) / (laidOut + written);
        state.counters["payslips_per_s"] = employees / total;
        state.counters["pdf_mb"] = double(bytes) / (1024.0 * 1024.0);
        state.counters["base_mb"] = baseMb;
        state.counters["peak_mb"] = bench::peakMemoryMb();
    }
}

}  // namespace

// TextList repeats with automatic timing, whereas Payslips runs once with manual time because each
// of its iterations builds a database.
BENCHMARK(TextList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Payslips, SQLite, Engine::SQLite)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Payslips, PostgreSQL, Engine::PostgreSQL)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    // Layouts measure text with fonts, which needs a GUI application.
    morvena::bench::offscreenPlatform();
    // Created after offscreenPlatform so that the platform choice takes effect.
    QGuiApplication app(argc, argv);
    return morvena::bench::runBenchmarks(argc, argv);
}
