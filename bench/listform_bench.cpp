// A list form over a big table: the time to show its first page, the time to
// lift the row limit with a typed filter (the count and the first page of
// every row), to go to the last row with the End key and to jump to the
// middle of the list; with the rows the list holds and the peak memory of
// those steps. Two tables: the wide employee cards and the narrow audit log.
#include "benchcompany.h"
#include "procmemory.h"

#include "core/database.h"
#include "core/sqlliterals.h"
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
#include <QScrollBar>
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
        // A server's table in use has its statistics and visibility map; a
        // table filled a moment ago would pay for them in the first scan.
        if (engine == Engine::PostgreSQL)
            sdm.DB().exec(QStringLiteral("VACUUM ANALYZE ") + BracketName(QString::fromLatin1(big.table)));
        sdm.session().CurrentUserCode = QStringLiteral("BENCH");
        sdm.session().CurrentUserLevel = 7;

        const double setupMb = bench::peakMemoryMb();
        bench::resetPeakMemory();
        const double baseMb = bench::peakMemoryMb();  // resident when the list opens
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
        const int firstRead = form.listDataset().rowsHeld();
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

        // The scroll bar dragged to the middle, then that row made current.
        timer.restart();
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
        grid->viewport()->repaint();
        grid->goToRow(rows / 2);
        QCoreApplication::processEvents();
        const double toMiddle = seconds(timer);
        if (grid->currentIndex().row() != rows / 2 || !form.listDataset().value(0).isValid()) {
            state.SkipWithError("the jump did not reach the middle row");
            return;
        }

        state.SetIterationTime(open);
        state.counters["rows"] = rows;
        state.counters["columns"] = form.listDataset().fieldCount();
        state.counters["open_s"] = open;
        state.counters["unlimited_s"] = unlimited;
        state.counters["first_read_rows"] = firstRead;
        state.counters["to_end_s"] = toEnd;
        state.counters["to_middle_s"] = toMiddle;
        state.counters["rows_held"] = form.listDataset().rowsHeld();
        state.counters["keyed"] = form.listDataset().isKeyed() ? 1 : 0;
        state.counters["setup_peak_mb"] = setupMb;
        state.counters["base_mb"] = baseMb;
        state.counters["list_peak_mb"] = bench::peakMemoryMb();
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
    morvena::bench::offscreenPlatform();
    QApplication app(argc, argv);
    return morvena::bench::runBenchmarks(argc, argv);
}
