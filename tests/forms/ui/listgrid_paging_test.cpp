// A grid over a keyed list of 2,000 rows with small pages: End, Ctrl+Home
// and the scroll bar reach any row reading only what is shown, a selection
// of several rows survives a reopen by key, and an export of every row is
// handed over while read; both engines.
#include "listformfixture.h"

#include "forms/listexport.h"
#include "forms/ui/listgrid.h"

#include <QScrollBar>

using namespace morvena;
using namespace morvena::test;

namespace {

constexpr int kRows = 2000;
constexpr int kPage = 50;
constexpr int kPages = 4;

}  // namespace

class ListGridPagingTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        createListTables(db());
        Transaction tx(db());
        for (int i = 1; i <= kRows; ++i)
            db().exec(QStringLiteral("INSERT INTO LFTEST (KAYITID, KODU, ADI) VALUES (?, ?, ?)"),
                      {i, QStringLiteral("K%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("Ad %1").arg(i)});
        tx.commit();
        ds = std::make_unique<TDDSet>(*sdm);
        ds->setPageSize(kPage);
        ds->setCacheLimit(kPages);
        ds->eTableName = QStringLiteral("LFTEST");
        ds->eOrder = QStringLiteral("KAYITID");
        ds->open();
        grid = std::make_unique<ListGrid>();
        grid->setDataset(ds.get());
        grid->resize(500, 400);
        grid->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        grid.reset();
        ds.reset();
        DbTest::TearDown();
    }
    int shownKey(int row) { return grid->model()->index(row, 0).data().toInt(); }

    std::unique_ptr<TDDSet> ds;
    std::unique_ptr<ListGrid> grid;
};

TEST_P(ListGridPagingTest, AnyRowIsReachedReadingOnlyWhatIsShown)
{
    ASSERT_TRUE(ds->isKeyed());
    EXPECT_EQ(grid->model()->rowCount(), kRows);
    QTest::keyClick(grid.get(), Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(grid->currentIndex().row(), kRows - 1);
    EXPECT_EQ(ds->recNo(), kRows - 1);
    EXPECT_EQ(ds->value(QStringLiteral("KAYITID")).toInt(), kRows);
    EXPECT_LE(ds->rowsHeld(), kPage * kPages);

    QTest::keyClick(grid.get(), Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(ds->recNo(), 0);

    // The scroll bar dragged to the middle shows the middle rows.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
    grid->viewport()->repaint();
    const int middle = grid->rowAt(grid->viewport()->height() / 2);
    EXPECT_NEAR(middle, kRows / 2, 50);
    EXPECT_EQ(shownKey(middle), middle + 1);
    EXPECT_LE(ds->rowsHeld(), kPage * kPages);

    QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(ds->recNo(), kRows - 1);
}

TEST_P(ListGridPagingTest, ASelectionOfSeveralRowsIsKeptByKey)
{
    const QList<int> chosen{5, 6, 1500};
    QItemSelection selection;
    for (int row : chosen)
        selection.select(grid->model()->index(row, 0), grid->model()->index(row, 0));
    grid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Reversed, the same rows sit elsewhere.
    ds->eOrder = QStringLiteral("KAYITID DESC");
    ds->reopen();
    QList<int> keys;
    for (int row : grid->selectedRowNumbers())
        keys << ds->keyAt(row).toInt();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<int>{6, 7, 1501}));
    EXPECT_TRUE(grid->selectedRowNumbers().contains(ds->recNo()));

    // One selected row is only the current one: not carried over.
    grid->goToRow(10);
    ds->reopen();
    EXPECT_EQ(grid->selectedRowNumbers(), QList<int>{0});
}

TEST_P(ListGridPagingTest, EveryRowIsExportedWhileRead)
{
    const ExportTable t = grid->exportTable(QStringLiteral("Liste"));
    EXPECT_TRUE(t.rows.empty());
    int rows = 0;
    int held = 0;
    QVariantList last;
    t.forEachRow([&](const QVariantList& row) {
        ++rows;
        last = row;
        held = qMax(held, ds->rowsHeld());
    });
    EXPECT_EQ(rows, kRows);
    EXPECT_EQ(last.value(grid->visibleColumns().indexOf(ds->fieldIndex(QStringLiteral("KODU")))).toString(), QStringLiteral("K2000"));
    EXPECT_LE(held, kPage * kPages);
}

MORVENA_ON_BOTH_ENGINES(ListGridPagingTest);
