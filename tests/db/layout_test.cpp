// A new database holds the whole layout on both engines, and the layout
// repairs what an older database lacks.
#include "db/layout.h"
#include "db/schema.h"
#include "support/testdb.h"

#include <QFile>

using namespace morvena;
using morvena::test::DbTest;

namespace {

// Holds the expected layout: each table name maps to its column names, and views and functions are
// plain name lists.
struct Expected {
    QMap<QString, QStringList> tables;
    QStringList views, functions;
};

// Parses the file named by EXPECTED_LAYOUT_FILE, one "NAME: item item" per line; for example,
// "PSICIL: SICILID ADI" gives tables["PSICIL"] = {SICILID, ADI}.
Expected readExpected()
{
    Expected e;
    QFile f(QStringLiteral(EXPECTED_LAYOUT_FILE));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("expected layout file missing");
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // Blank lines and lines starting with '#' carry no names.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Without a colon, indexOf gives -1, left(-1) returns the whole line and mid(0) splits the
        // whole line, so such a line becomes a table whose columns are its own words.
        const int colon = line.indexOf(u':');
        const QString name = line.left(colon);
        // SkipEmptyParts drops the empty pieces that repeated or leading spaces would give.
        const QStringList items = line.mid(colon + 1).split(u' ', Qt::SkipEmptyParts);
        if (name == u"VIEWS")
            e.views = items;
        else if (name == u"FUNCTIONS")
            e.functions = items;
        else
            e.tables.insert(name, items);
    }
    return e;
}

}  // namespace

class LayoutTest : public DbTest {};

TEST_P(LayoutTest, NewDatabaseHasEveryExpectedObject)
{
    const Expected expected = readExpected();
    // The lower bound keeps an empty or cut-off expectation file from passing with no checks at
    // all.
    ASSERT_GT(expected.tables.size(), 100);
    const db::CatalogSnapshot snap = db::CatalogSnapshot::read(db());
    for (auto it = expected.tables.cbegin(); it != expected.tables.cend(); ++it) {
        EXPECT_TRUE(snap.hasTable(it.key())) << it.key().toStdString();
        for (const QString& c : it.value())
            EXPECT_TRUE(snap.hasColumn(it.key(), c)) << QString(it.key() + u'.' + c).toStdString();
    }
    for (const QString& v : expected.views)
        EXPECT_TRUE(snap.hasView(v)) << v.toStdString();
    // The functions answer on both engines.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT FN_AYISMI(2)")).toString(), QStringLiteral("Şubat"));
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT FN_AYISMI(13)")).isNull());
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT PARAYUVARLA(2.345)")).toDouble(), 2.35);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT PARAYUVARLA(-2.345)")).toDouble(), -2.35);
    // On a database without parameter rows, the minimum wage lookup gives NULL.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT FN_ASGARIUCRETBUL(2024, 1, 1)")).isNull());
}

TEST_P(LayoutTest, CatalogueMatchesTheDescriptionExactly)
{
    const db::CatalogSnapshot snap = db::CatalogSnapshot::read(db());
    for (const db::Table& t : db::Schema::instance().tables()) {
        ASSERT_TRUE(snap.hasTable(t.name)) << t.name.toStdString();
        QSet<QString> described;
        for (const db::Column& c : t.columns)
            described.insert(c.name.toUpper());
        EXPECT_EQ(snap.columns.value(t.name.toUpper()), described) << t.name.toStdString();
    }
    // Declared kinds reach the catalogue (widths on the server).
    const TableInfo psicil = db().tableInfo(QStringLiteral("PSICIL"));
    EXPECT_EQ(psicil.primaryKey(), QStringList{QStringLiteral("SICILID")});
    EXPECT_FALSE(psicil.column(QStringLiteral("SICILID"))->identity);
    EXPECT_TRUE(db().tableInfo(QStringLiteral("PFIRMA")).column(QStringLiteral("FIRMAID"))->identity);
    // Widths and field kinds are compared only on PostgreSQL.
    if (GetParam() == Engine::PostgreSQL) {
        EXPECT_EQ(psicil.column(QStringLiteral("TCKIMLIKNO"))->width, 11);
        EXPECT_EQ(psicil.column(QStringLiteral("ISEGIRIS"))->kind, FieldKind::DateTime);
        EXPECT_EQ(psicil.column(QStringLiteral("UCRET"))->kind, FieldKind::Float);
    }
}

TEST_P(LayoutTest, RepairsWhatAnOlderDatabaseLacksAndNothingMore)
{
    // A new database needs no repair, so the first call reports nothing.
    EXPECT_TRUE(db::ensureLayout(db()).isEmpty());
    db().exec(QStringLiteral("DROP VIEW QMUHTASAR"));
    db().exec(QStringLiteral("DROP TABLE KARALISTE"));
    db().exec(QStringLiteral("ALTER TABLE PEKLER DROP COLUMN IHBAR"));
    // The row inserted after the column is dropped shows that the repair keeps existing data.
    db().exec(QStringLiteral("INSERT INTO PEKLER (EKOTOID, EKADI) VALUES (1, 'PRİM')"));
    const db::LayoutChanges c = db::ensureLayout(db());
    EXPECT_EQ(c.tables, QStringList{QStringLiteral("KARALISTE")});
    EXPECT_EQ(c.columns, QStringList{QStringLiteral("PEKLER.IHBAR")});
    EXPECT_EQ(c.views, QStringList{QStringLiteral("QMUHTASAR")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT EKADI FROM PEKLER WHERE EKOTOID = 1")).toString(), QStringLiteral("PRİM"));
    // A second repair finds nothing left to do.
    EXPECT_TRUE(db::ensureLayout(db()).isEmpty());
}

// Runs every TEST_P in this suite once per engine, and GetParam() gives the engine.
MORVENA_ON_BOTH_ENGINES(LayoutTest);
