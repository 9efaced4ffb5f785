// One month of payroll for a large company: the batch preparation (which
// calculates each payroll), a recalculation of the month, and for scale the
// time to insert the same rows with no calculation at all.
#include "benchcompany.h"

#include "core/database.h"
#include "core/tfsdm.h"
#include "payroll/recalcreport.h"
#include "payroll/reportdata.h"
#include "payroll/tfdm.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace morvena;

namespace {

// Copies of the three payroll tables, taken before they are emptied so that insertPlain can write
// the same rows again.
struct MonthRows {
    ResultSet payrolls, dayLines, additions;
};

// The rows the preparation wrote, without their identity numbers.
MonthRows takeMonthRows(Database& db)
{
    MonthRows m;
    // All three queries are sorted by BORDROID, which lets insertPlain walk the lines alongside
    // their payrolls with one forward cursor each.
    m.payrolls = db.query(QStringLiteral("SELECT * FROM PBORDRO ORDER BY BORDROID"));
    m.dayLines = db.query(QStringLiteral("SELECT BORDROID, MESAIID, GUN, SAAT FROM PBORDROMESAI ORDER BY BORDROID"));
    m.additions = db.query(QStringLiteral("SELECT BORDROID, EKID, TUTAR, NETTUTAR FROM PBORDROEKLER ORDER BY BORDROID"));
    // The line tables are emptied before PBORDRO, all in one transaction, so the later plain
    // insert writes into empty tables with the same ids.
    Transaction t(db);
    db.exec(QStringLiteral("DELETE FROM PBORDROEKLER"));
    db.exec(QStringLiteral("DELETE FROM PBORDROMESAI"));
    db.exec(QStringLiteral("DELETE FROM PBORDRO"));
    t.commit();
    return m;
}

QString insertStatement(const QString& table, const QStringList& columns)
{
    // For the table T with columns {A, B} this gives "INSERT INTO T (A, B) VALUES (?, ?)". The
    // columns keep the result set's order, so rowValues lines up with the placeholders.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

QVariantList rowValues(const ResultSet& r, int row)
{
    // Values are taken in column order, one for each placeholder of insertStatement.
    QVariantList v;
    v.reserve(r.columnCount());
    for (int c = 0; c < r.columnCount(); ++c)
        v << r.value(row, c);
    return v;
}

// Inserts the same rows again the way the preparation does (one transaction
// and prepared statements per employee), with no calculation.
void insertPlain(Database& db, const MonthRows& m)
{
    // Each statement text is built once and reused for every row.
    const QString payrollSql = insertStatement(QStringLiteral("PBORDRO"), m.payrolls.columns());
    const QString daySql = insertStatement(QStringLiteral("PBORDROMESAI"), m.dayLines.columns());
    const QString addSql = insertStatement(QStringLiteral("PBORDROEKLER"), m.additions.columns());
    // day and add persist across payrolls in a merge walk. Column 0 of a payroll row is taken as
    // its id. A line whose BORDROID does not match the current payroll stops that loop until a
    // payroll with that id comes up, so the walk relies on every line following its payroll in the
    // same order.
    int day = 0, add = 0;
    for (int p = 0; p < m.payrolls.rowCount(); ++p) {
        const int id = m.payrolls.value(p, 0).toInt();
        // One transaction per employee, matching the shape of the preparation's writes.
        Transaction t(db);
        db.exec(payrollSql, rowValues(m.payrolls, p));
        for (; day < m.dayLines.rowCount() && m.dayLines.value(day, 0).toInt() == id; ++day)
            db.exec(daySql, rowValues(m.dayLines, day));
        for (; add < m.additions.rowCount() && m.additions.value(add, 0).toInt() == id; ++add)
            db.exec(addSql, rowValues(m.additions, add));
        t.commit();
    }
}

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

void PayrollMonth(benchmark::State& state, Engine engine)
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

        QElapsedTimer timer;
        timer.start();
        // The timed span includes constructing TFDM as well as prepareMonth.
        payroll::TFDM tfdm(sdm);
        const payroll::TFDM::PrepareOutcome outcome = tfdm.prepareMonth(pid);
        const double prepare = seconds(timer);
        // Success needs no failures and exactly one prepared payroll per employee. When only the
        // count is short, failures.value(0) is an empty string and the message is just the prefix.
        if (!outcome.failures.isEmpty() || outcome.prepared != employees) {
            state.SkipWithError(QString(QStringLiteral("preparation failed: ") + outcome.failures.value(0)).toStdString().c_str());
            return;
        }

        timer.restart();
        QStringList failures;
        // Company 1, 2024, month 3 are the values openBenchMonth put in the session.
        const int recalculated = tfdm.recalculateMonth(1, 2024, 3, failures);
        const double recalc = seconds(timer);
        if (recalculated != employees) {
            state.SkipWithError(QString(QStringLiteral("recalculation failed: ") + failures.value(0)).toStdString().c_str());
            return;
        }

        // The same again, each payroll's differences worked out and kept as the panel does.
        timer.restart();
        failures.clear();
        size_t changedFields = 0;
        // The callback adds up the changed fields of every report it receives, so the extra time
        // over recalc is the cost of the comparisons.
        tfdm.recalculateMonth(1, 2024, 3, failures, {}, [&](const payroll::RecalcReport& r) {
            changedFields += payroll::compareRecalc(r).fields.size();
        });
        const double recalcDiff = seconds(timer);
        // Keeps the sum in use so the comparison work cannot be dropped as unused.
        benchmark::DoNotOptimize(changedFields);

        // The month's summary and payslips, as their layouts receive them.
        const payroll::ReportSelection month = payroll::activeSelection(sdm);
        timer.restart();
        const PrintRequest summary = payroll::monthlySummary(sdm, month);
        const double summarySeconds = seconds(timer);
        timer.restart();
        const PrintRequest payslips = payroll::periodPayslips(sdm, month);
        const double payslipSeconds = seconds(timer);
        // The payslips' first dataset must hold one row per employee, and the summary must hold
        // six datasets.
        if (payslips.datasets.isEmpty() || payslips.datasets.first().rows.rowCount() != employees || summary.datasets.size() != 6) {
            state.SkipWithError("the report datasets are incomplete");
            return;
        }

        // Untimed: the rows are copied out and the tables emptied before the plain insert is
        // timed.
        const MonthRows rows = takeMonthRows(sdm.DB());
        timer.restart();
        insertPlain(sdm.DB(), rows);
        const double plain = seconds(timer);

        // Only the preparation is the reported time; the other phases appear as counters. For
        // example, 10,000 payrolls prepared in 20 s give prepare_per_s = 500.
        state.SetIterationTime(prepare);
        state.counters["payrolls"] = employees;
        state.counters["prepare_s"] = prepare;
        state.counters["prepare_per_s"] = employees / prepare;
        state.counters["recalc_s"] = recalc;
        state.counters["recalc_per_s"] = employees / recalc;
        state.counters["recalc_diff_s"] = recalcDiff;
        state.counters["diff_vs_recalc"] = recalcDiff / recalc;
        state.counters["summary_s"] = summarySeconds;
        state.counters["payslips_s"] = payslipSeconds;
        state.counters["plain_insert_s"] = plain;
        // For example, a 20 s preparation against a 4 s plain insert gives 5, the share of the
        // time that is calculation rather than writing.
        state.counters["prepare_vs_insert"] = prepare / plain;
    }
}

}  // namespace

// Each iteration builds a whole database and company, so one iteration is run and timed by hand.
BENCHMARK_CAPTURE(PayrollMonth, SQLite, Engine::SQLite)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PayrollMonth, PostgreSQL, Engine::PostgreSQL)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    // No window is drawn here, so a core application is enough; it must exist before the
    // benchmarks run.
    QCoreApplication app(argc, argv);
    return morvena::bench::runBenchmarks(argc, argv);
}
