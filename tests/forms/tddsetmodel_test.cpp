// The grid model over a dataset: paging, editing, sorting.
#include "fixture_tables.h"
#include "forms/tddset.h"
#include "forms/tddsetmodel.h"
#include "support/testdb.h"

#include <QSignalSpy>
#include <QTableView>

using namespace morvena;
using morvena::test::DbTest;

// Row i gets ADI "K" with i in three zero-padded digits and ADET 501 - i, so sorting by ADET
// reverses the SICILID order.
class TDDSetModelTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        morvena::test::createFixtureTables(db());
        Transaction tx(db());
        for (int i = 1; i <= 500; ++i)
            db().exec(QStringLiteral("INSERT INTO PSTEST (SICILID, ADI, ADET) VALUES (?, ?, ?)"), {i, QStringLiteral("K%1").arg(i, 3, 10, QChar(u'0')), 501 - i});
        tx.commit();
    }
};

TEST_P(TDDSetModelTest, PagesEditsAndSorts)
{
    TDDSet ds(*sdm);
    ds.setPageSize(50);
    ds.eTableName = QStringLiteral("PSTEST");
    ds.eOrder = QStringLiteral("SICILID");
    TDDSetModel model(ds);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Opening gives exactly one modelReset and no rowsInserted.
    ds.open();
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(inserted.size(), 0);
    // Keyed: every row counts at once, only the pages shown are read.
    EXPECT_EQ(model.rowCount(), 500);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("ADI"));
    QTableView view;
    view.setModel(&model);
    view.resize(400, 300);
    view.show();
    EXPECT_LT(ds.rowsHeld(), 500);

    // Row 3 counting from zero is SICILID 4, hence "K004".
    const QModelIndex adi = model.index(3, ds.fieldIndex(QStringLiteral("ADI")));
    EXPECT_EQ(model.data(adi).toString(), QStringLiteral("K004"));
    // setData puts the dataset into Edit, and submit posts it.
    ASSERT_TRUE(model.setData(adi, QStringLiteral("Değişti")));
    EXPECT_EQ(ds.state(), TDDSet::State::Edit);
    ASSERT_TRUE(model.submit());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ADI FROM PSTEST WHERE SICILID = 4")).toString(), QStringLiteral("Değişti"));

    // ADET ascending puts SICILID 500, with ADET 1, first; descending puts SICILID 1 first.
    model.sort(ds.fieldIndex(QStringLiteral("ADET")), Qt::AscendingOrder);
    EXPECT_EQ(model.data(model.index(0, ds.fieldIndex(QStringLiteral("SICILID")))).toInt(), 500);
    model.sort(ds.fieldIndex(QStringLiteral("ADET")), Qt::DescendingOrder);
    EXPECT_EQ(model.data(model.index(0, ds.fieldIndex(QStringLiteral("SICILID")))).toInt(), 1);

    // Inserting and cancelling a row keeps the model consistent.
    const int before = model.rowCount();
    ASSERT_TRUE(ds.insert());
    EXPECT_EQ(model.rowCount(), before + 1);
    ds.cancel();
    EXPECT_EQ(model.rowCount(), before);
}

TEST_P(TDDSetModelTest, AStatementReadForwardGrowsAsTheViewScrolls)
{
    TDDSet ds(*sdm);
    ds.setPageSize(50);
    ds.commandText = QStringLiteral("SELECT * FROM PSTEST ORDER BY SICILID");
    TDDSetModel model(ds);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    ds.open();
    // The first 50 rows come with the reset, so no rowsInserted is sent for them.
    EXPECT_EQ(inserted.size(), 0);  // the first page is part of the reset
    EXPECT_EQ(model.rowCount(), 50);
    ASSERT_TRUE(model.canFetchMore({}));
    // Each fetchMore adds one page as one rowsInserted signal, here rows 50 through 99.
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 100);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 50);
    EXPECT_EQ(inserted[0][2].toInt(), 99);
    // A view only pulls the rows it needs.
    QTableView view;
    view.setModel(&model);
    view.resize(400, 300);
    // The view asks only for the pages it needs, so fewer than 500 rows are read.
    view.show();
    EXPECT_LT(model.rowCount(), 500);
}

// Every TEST_P of this fixture runs once per engine.
MORVENA_ON_BOTH_ENGINES(TDDSetModelTest);
