// A list form over a big table: the time to show its first page, the time to
// lift the row limit with a typed filter (the count and the first page again),
// and the time to go to the last row with the End key. Two tables: the wide
// employee cards and the narrow audit log.
#include "benchcompany.h"

#include "core/database.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "forms/ui/filterrow.h"
#include "forms/ui/listgrid.h"
#include "forms/ui/tfstddev.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

using namespace morvena;

namespace {

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// 100,000 audit-log rows of a year's work, in one transaction.
void insertLogRows(Database& db, int rows)
{
    Transaction t(db);
    for (int i = 1; i <= rows; ++i)
        db.exec(QStringLiteral("INSERT INTO [LOG] (TARIH, SAAT, [TABLE], [USER], ISLEM, KAYITNO, DEGISIKLIK) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {QDate(2024, 1, 1).addDays(i % 366), QStringLiteral("%1:%2:00").arg(8 + i % 10, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                 QStringLiteral("PSICIL"), QStringLiteral("AYSE (PC%1)").arg(i % 7), i % 3 ? QStringLiteral("YENILE") : QStringLiteral("EKLE"),
                 QString::number(i), QStringLiteral("ADI, SOYADI, UCRET")});
    t.commit();
}

struct BigTable {
    const char* table;
    const char* order;
    const char* filterColumn;
    bool cards;  // employee cards, else audit-log rows
};

void BigList(benchmark::State& state, Engine engine, BigTable big)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        bench::BenchDatabase bdb(engine);
        if (!bdb.ok()) {
            state.SkipWithError("the database cannot be opened");
            return;
        }
        TFSDM& sdm = bdb.sdm();
        if (big.cards)
            bench::insertBenchCompany(sdm, rows);
        else
            insertLogRows(sdm.DB(), rows);
        sdm.session().CurrentUserCode = QStringLiteral("BENCH");
        sdm.session().CurrentUserLevel = 7;

        QElapsedTimer timer;
        timer.start();
        TFStdDev form(sdm, QStringLiteral("FBENCH"), QStringLiteral("Liste"));
        form.showTable(QString::fromLatin1(big.table));
        form.listDataset().eOrder = QString::fromLatin1(big.order);
        form.resize(1200, 800);
        form.show();
        QCoreApplication::processEvents();
        const double open = seconds(timer);
        ListGrid* grid = form.listGrid();

        // "%" lifts the row limit: every row counts, one page is read.
        QLineEdit* filter = form.filterRow()->edit(QString::fromLatin1(big.filterColumn));
        if (!filter) {
            state.SkipWithError("the filter row lacks the column");
            return;
        }
        timer.restart();
        filter->setText(QStringLiteral("%"));
        QTest::keyClick(filter, Qt::Key_Return);
        QCoreApplication::processEvents();
        const double unlimited = seconds(timer);
        const int firstRead = form.listDataset().rowCount();
        if (form.totalRows() != rows) {
            state.SkipWithError("the count line does not count every row");
            return;
        }

        timer.restart();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End);
        QCoreApplication::processEvents();
        const double toEnd = seconds(timer);
        if (grid->currentIndex().row() != rows - 1) {
            state.SkipWithError("the End key did not reach the last row");
            return;
        }

        state.SetIterationTime(open);
        state.counters["rows"] = rows;
        state.counters["columns"] = form.listDataset().fieldCount();
        state.counters["open_s"] = open;
        state.counters["unlimited_s"] = unlimited;
        state.counters["first_read_rows"] = firstRead;
        state.counters["to_end_s"] = toEnd;
    }
}

constexpr BigTable kCards{"PSICIL", "[SICILID]", "ADI", true};
constexpr BigTable kLog{"LOG", "[LOGID]", "ISLEM", false};

}  // namespace

BENCHMARK_CAPTURE(BigList, Cards/SQLite, Engine::SQLite, kCards)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BigList, Cards/PostgreSQL, Engine::PostgreSQL, kCards)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BigList, Log/SQLite, Engine::SQLite, kLog)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BigList, Log/PostgreSQL, Engine::PostgreSQL, kLog)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
