// A keyed dataset over 2,000 rows with small pages and a small cache, on
// both engines: every order walks each row once, jumps read only the pages
// they land on, edits, inserts and deletes keep the keys, rows another
// workstation changes never crash the view or show twice, search and
// walking every row hold no more than the cache.
#include "core/sqlerror.h"
#include "fixture_tables.h"
#include "forms/listexport.h"
#include "forms/tddset.h"
#include "forms/tddsetmodel.h"
#include "support/testdb.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace morvena;
using morvena::test::DbTest;

namespace {

// Tests TDDSet paging over 2,000 PSTEST rows with 50-row pages and a cache of four pages, on both
// engines. The open helper sets the page size and cache limit before opening. expectedKeys asks
// the database directly for the same order with SICILID breaking ties, and the keys it returns are
// what each walk, jump and search is checked against. The tests also wrap the dataset in
// TDDSetModel, change rows through a second Database connection and stream an export, watching
// rowsHeld to see how many rows are kept in memory.
constexpr int kRows = 2000;
constexpr int kPage = 50;
constexpr int kPages = 4;
// 50 × (4 + 1) = 250 rows.
constexpr int kHeldAtMost = kPage * (kPages + 1);  // the cache and the page being read

}  // namespace

class TDDSetPagingTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        morvena::test::createFixtureTables(db());
        // The 2,000 inserts are committed once at the end rather than one by one.
        Transaction tx(db());
        // ADET repeats every seven rows, so ordering by it alone would leave ties.
        for (int i = 1; i <= kRows; ++i)
            db().exec(QStringLiteral("INSERT INTO PSTEST (SICILID, ADI, ADET, TUTAR) VALUES (?, ?, ?, ?)"),
                      {i, QStringLiteral("K%1").arg(i, 4, 10, QChar(u'0')), i % 7, i * 1.5});
        tx.commit();
    }
    std::unique_ptr<TDDSet> open(const QString& order, const QString& top = {})
    {
        // Page size and cache limit are set before open, which reads the first page.
        auto ds = std::make_unique<TDDSet>(*sdm);
        ds->setPageSize(kPage);
        ds->setCacheLimit(kPages);
        ds->eTableName = QStringLiteral("PSTEST");
        ds->eOrder = order;
        ds->eTop = top;
        ds->open();
        return ds;
    }
    // The keys as the database orders them, the key breaking ties.
    QList<int> expectedKeys(const QString& order, int limit = 0)
    {
        // A limit above zero mirrors eTop, so the case with a top of 130 expects only the first
        // 130 keys.
        const ResultSet r = db().query(QStringLiteral("SELECT SICILID FROM PSTEST ORDER BY ")
                                       + (order.isEmpty() ? QString() : order + QStringLiteral(", ")) + QStringLiteral("SICILID")
                                       + (limit > 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString()));
        QList<int> keys;
        for (int i = 0; i < r.rowCount(); ++i)
            keys << r.value(i, 0).toInt();
        return keys;
    }
    static int key(const TDDSet& ds) { return ds.value(QStringLiteral("SICILID")).toInt(); }
};

TEST_P(TDDSetPagingTest, EveryOrderWalksEachRowOnceWithinTheCache)
{
    struct Case {
        const char* order;
        const char* top;
    };
    // Cases: one column with ties, descending with a second column, a bracketed column name, no
    // order at all, an order that already ends in the key, and a top of 130.
    const Case cases[] = {{"ADET", ""}, {"ADET DESC, ADI", ""}, {"[ADET] DESC", ""}, {"", ""}, {"ADET, SICILID", ""}, {"ADET", "130"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        const QString order = QString::fromLatin1(c.order);
        const int top = QString::fromLatin1(c.top).toInt();
        auto ds = open(order, QString::fromLatin1(c.top));
        ASSERT_TRUE(ds->isKeyed());
        const QList<int> expected = expectedKeys(order, top);
        EXPECT_EQ(ds->rowCount(), expected.size());
        EXPECT_EQ(ds->countAll(), expected.size());
        QList<int> walked;
        int held = 0;
        for (ds->first(); !ds->eof(); ds->next()) {
            walked << key(*ds);
            held = qMax(held, ds->rowsHeld());
        }
        EXPECT_EQ(walked, expected);
        EXPECT_LE(held, kHeldAtMost);
        // Back across page boundaries.
        ASSERT_TRUE(ds->moveTo(kPage + 3));
        for (int row = kPage + 3; row > kPage - 3; --row) {
            EXPECT_EQ(key(*ds), expected.at(row));
            ds->prior();
        }
    }
}

TEST_P(TDDSetPagingTest, JumpsReadOnlyThePagesTheyLandOn)
{
    auto ds = open(QStringLiteral("ADET DESC"));
    const QList<int> expected = expectedKeys(QStringLiteral("ADET DESC"));
    // Opening reads only the first page, although the model already reports all 2,000 rows and
    // asks for no further fetching.
    EXPECT_EQ(ds->rowsHeld(), kPage);  // the first page only
    TDDSetModel model(*ds);
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_FALSE(model.canFetchMore({}));

    ds->last();
    EXPECT_EQ(ds->recNo(), kRows - 1);
    EXPECT_EQ(key(*ds), expected.last());
    // last() reads the final page on top of the first. Row 1000 starts page 20, which makes three
    // pages, and row 1001 is on that same page, so reading it through the model adds no fourth.
    EXPECT_EQ(ds->rowsHeld(), 2 * kPage);
    ASSERT_TRUE(ds->moveTo(kRows / 2));
    EXPECT_EQ(key(*ds), expected.at(kRows / 2));
    EXPECT_EQ(model.data(model.index(kRows / 2 + 1, 0)).toInt(), expected.at(kRows / 2 + 1));
    EXPECT_EQ(ds->rowsHeld(), 3 * kPage);
    // Row 2000 is one past the last index, so the move fails.
    EXPECT_FALSE(ds->moveTo(kRows));
}

TEST_P(TDDSetPagingTest, EditInsertAndDeleteKeepTheKeys)
{
    auto ds = open(QStringLiteral("ADI"));
    TDDSetModel model(*ds);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // The list is ordered by ADI, and after posting the new name the row is still found at 1234,
    // so an edit does not move a row within the stored keys.
    const int row = 1234;
    ASSERT_TRUE(ds->moveTo(row));
    const int edited = key(*ds);
    ASSERT_TRUE(ds->setValue(QStringLiteral("ADI"), QStringLiteral("Değişti")));
    ds->post();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ADI FROM PSTEST WHERE SICILID = ?"), {edited}).toString(), QStringLiteral("Değişti"));
    ds->last();
    ds->moveTo(row);
    EXPECT_EQ(ds->value(QStringLiteral("ADI")).toString(), QStringLiteral("Değişti"));

    // A new row goes where the cursor is and joins the keys once posted.
    ASSERT_TRUE(ds->insert());
    EXPECT_EQ(model.rowCount(), kRows + 1);
    EXPECT_EQ(ds->recNo(), row);
    EXPECT_EQ(key(*ds), kRows + 1);  // numbered past the table
    ds->setValue(QStringLiteral("ADI"), QStringLiteral("Yeni"));
    ds->post();
    EXPECT_EQ(ds->keyAt(row).toInt(), kRows + 1);
    EXPECT_EQ(ds->keyAt(row + 1).toInt(), edited);
    EXPECT_EQ(ds->rowsOfKeys({kRows + 1, edited}), (QList<int>{row, row + 1}));
    EXPECT_EQ(ds->value(QStringLiteral("ADI")).toString(), QStringLiteral("Yeni"));
    EXPECT_EQ(inserted.size(), 1);

    ASSERT_TRUE(ds->moveTo(row + 1));
    // The cursor index stays at 1235 after the remove, and the key of the removed row is gone from
    // both the list and the table.
    ASSERT_TRUE(ds->remove());
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_EQ(ds->recNo(), row + 1);
    EXPECT_TRUE(ds->rowsOfKeys({edited}).isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSTEST WHERE SICILID = ?"), {edited}).toInt(), 0);
    // Cancelling a new row takes it out again.
    ASSERT_TRUE(ds->insert());
    ds->cancel();
    EXPECT_EQ(ds->rowCount(), kRows);
    EXPECT_EQ(removed.size(), 2);
}

TEST_P(TDDSetPagingTest, RowsOthersChangeNeverCrashOrShowTwice)
{
    auto ds = open(QStringLiteral("ADET"));
    const QList<int> expected = expectedKeys(QStringLiteral("ADET"));
    // A second connection deletes the row at position 700 and adds key 9000 after the dataset has
    // fixed its list of keys.
    Database other;
    other.open(tdb->params());
    const int gone = expected.at(700);
    other.exec(QStringLiteral("DELETE FROM PSTEST WHERE SICILID = ?"), {gone});
    other.exec(QStringLiteral("INSERT INTO PSTEST (SICILID, ADI, ADET) VALUES (?, ?, ?)"), {9000, QStringLiteral("Başka"), 0});

    ASSERT_TRUE(ds->moveTo(700));
    // The vanished row reads as null and cannot be edited; forEachRow skips it, does not include
    // 9000, and yields 1,999 distinct keys.
    EXPECT_TRUE(ds->value(QStringLiteral("ADI")).isNull());
    EXPECT_FALSE(ds->edit());
    QSet<int> seen;
    int rows = 0;
    ds->forEachRow([&](int, const QVariantList& values) {
        seen.insert(values.value(0).toInt());
        ++rows;
        return true;
    });
    EXPECT_EQ(rows, kRows - 1);  // the deleted row is left out
    EXPECT_EQ(seen.size(), rows);
    EXPECT_FALSE(seen.contains(9000));
    // Deleting it only takes it off the list.
    EXPECT_TRUE(ds->remove());
    EXPECT_EQ(ds->rowCount(), kRows - 1);
    // After reopen the list holds 1,999 old rows plus 9000, and only 9000 of the two keys is
    // found.
    ds->reopen();
    EXPECT_EQ(ds->rowCount(), kRows);
    EXPECT_EQ(ds->rowsOfKeys({9000, gone}).size(), 1);
}

TEST_P(TDDSetPagingTest, SearchFindsTheFirstRowAsShown)
{
    auto ds = open(QStringLiteral("ADET DESC"));
    const QList<int> expected = expectedKeys(QStringLiteral("ADET DESC"));
    const int adi = ds->fieldIndex(QStringLiteral("ADI"));
    const int id = ds->fieldIndex(QStringLiteral("SICILID"));
    const int amount = ds->fieldIndex(QStringLiteral("TUTAR"));
    // What the grid shows of a row with this key.
    auto shown = [&](int column, int key) {
        if (column == adi)
            return QStringLiteral("K%1").arg(key, 4, 10, QChar(u'0'));
        if (column == id)
            return QString::number(key);
        return displayValue(key * 1.5, FieldKind::Float).toString();
    };
    struct Case {
        int column;
        const char* text;
        int from;
    };
    const Case cases[] = {
        {adi, "k1500", 0},    // case-insensitive
        {adi, "K1", 0},       // the first in the list's order
        {adi, "K1", 300},     // the first past a row
        {adi, "K0%", 0},      // wildcards are plain characters: none
        {adi, "K0_01", 0},    // none either
        {id, "199", 0},       // numbers as text
        {amount, "2.998,5", 0},  // amounts as the grid shows them
        {adi, "X", 0},        // none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        int want = -1;
        // A case-insensitive prefix match that starts at `from` and keeps the first hit, or -1
        // when nothing matches.
        for (int r = c.from; r < expected.size() && want < 0; ++r)
            if (shown(c.column, expected.at(r)).startsWith(text, Qt::CaseInsensitive))
                want = r;
        EXPECT_EQ(ds->findRow(c.column, text, c.from), want);
    }
    // Searching reads no rows into the list.
    EXPECT_EQ(ds->rowsHeld(), kPage);
}

TEST_P(TDDSetPagingTest, ExportIsWrittenWhileReadWithTheEditedRow)
{
    auto ds = open(QStringLiteral("SICILID"));
    ASSERT_TRUE(ds->moveTo(10));
    ds->setValue(QStringLiteral("ADI"), QStringLiteral("Düzenleniyor"));
    ExportTable t;
    t.headers = {QStringLiteral("No"), QStringLiteral("Adı")};
    int held = 0;
    // The export pulls rows through forEachRow and hands each one to the sink while the walk is
    // still going.
    t.source = [&](const ExportTable::RowSink& sink) {
        ds->forEachRow([&](int, const QVariantList& values) {
            held = qMax(held, ds->rowsHeld());
            sink({values.value(0), values.value(1)});
            return true;
        });
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.txt"));
    exportTable(t, ExportFormat::Text, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), kRows + 1);
    EXPECT_EQ(lines.at(1), QStringLiteral("1\tK0001"));
    EXPECT_EQ(lines.at(11), QStringLiteral("11\tDüzenleniyor"));
    EXPECT_EQ(lines.last(), QStringLiteral("2000\tK2000"));
    EXPECT_LE(held, kPage);  // walking every row leaves the cache as it was
}

TEST_P(TDDSetPagingTest, OtherStatementsReadForward)
{
    struct Case {
        const char* what;
        std::function<void(TDDSet&)> set;
    };
    // A caller's own statement, DISTINCT, and ordering by a computed column each leave the dataset
    // unkeyed.
    const Case cases[] = {
        {"caller's statement", [](TDDSet& ds) { ds.commandText = QStringLiteral("SELECT * FROM PSTEST ORDER BY SICILID"); }},
        {"distinct", [](TDDSet& ds) { ds.eDistinct = true; }},
        {"order by a listed column", [](TDDSet& ds) {
             ds.eColumns = QStringLiteral("SICILID, ADI || '*' AS YILDIZLI");
             ds.eOrder = QStringLiteral("YILDIZLI");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDDSet ds(*sdm);
        ds.setPageSize(kPage);
        ds.eTableName = QStringLiteral("PSTEST");
        c.set(ds);
        ds.open();
        EXPECT_FALSE(ds.isKeyed());
        // An unkeyed set holds only the pages read so far: one page after open, still one after
        // countAll, and all 2,000 rows once last() has read forward to the end.
        EXPECT_EQ(ds.rowCount(), kPage);
        EXPECT_EQ(ds.countAll(), kRows);  // counted, not read
        EXPECT_EQ(ds.rowCount(), kPage);
        ds.last();
        EXPECT_EQ(ds.rowCount(), kRows);
    }
}

MORVENA_ON_BOTH_ENGINES(TDDSetPagingTest);
