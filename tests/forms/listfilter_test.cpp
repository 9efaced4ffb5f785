// Filters typed into lists run as bound values on both engines: they filter
// as a clerk expects and never change what the statement does.
#include "fixture_tables.h"
#include "forms/listfilter.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

// Builds the fixture tables and six PSTEST rows on the engine under test.
class ListFilterTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        test::createFixtureTables(db());
        // The rows cover Turkish and mixed-case names, a NULL ADET (row 4), quote and comment text
        // (row 5), '%' and '_' in a name (row 6), times within a day, and a NULL TARIH (row 5).
        const char* const rows[] = {
            "(1, 'Ali', 5, 10.5, 1, '2024-01-05 08:30:00', 1)",
            "(2, 'alican', 7, 20, 1, '2024-01-05 17:00:00', 0)",
            "(3, 'İsmail', 10, 30, 2, '2024-01-06 09:00:00', 1)",
            "(4, 'ışık', NULL, 40, 2, '2024-02-01 00:00:00', 0)",
            "(5, 'O''Neil; DROP TABLE PSTEST --', 3, 50, 3, NULL, 1)",
            "(6, 'Yüzde %10_a', 4, 60, 3, '2024-01-31 23:59:00', 0)",
        };
        for (const char* r : rows)
            db().exec(QStringLiteral("INSERT INTO PSTEST (SICILID, ADI, ADET, TUTAR, SUBEID, TARIH, AKTIF) VALUES ") + QString::fromUtf8(r));
    }
    // The keys of the rows a condition selects.
    QList<int> select(const std::optional<SqlCondition>& c)
    {
        // The condition text goes after WHERE and its params are bound. A missing or empty
        // condition selects every row.
        QString sql = QStringLiteral("SELECT SICILID FROM PSTEST");
        QVariantList params;
        if (c && !c->isEmpty()) {
            sql += QStringLiteral(" WHERE ") + c->text;
            params = c->params;
        }
        const ResultSet r = db().query(sql + QStringLiteral(" ORDER BY SICILID"), params);
        QList<int> ids;
        for (int i = 0; i < r.rowCount(); ++i)
            ids << r.value(i, 0).toInt();
        return ids;
    }
    static FilterColumn column(const char* field, FieldKind kind, bool hasTime = false)
    {
        FilterColumn c;
        c.field = QString::fromLatin1(field);
        c.kind = kind;
        c.hasTime = hasTime;
        return c;
    }
};

TEST_P(ListFilterTest, FilterRowTexts)
{
    struct Case {
        const char* field;
        FieldKind kind;
        const char* typed;
        QList<int> ids;  // empty list with `none` = no condition
        bool none = false;
    };
    // Text filters match from the start, in any case, including Turkish İ and ı. "<>Ali" drops
    // only the exact "Ali", so "alican" stays. "<20,5" takes a comma as the decimal mark and keeps
    // 10.5 and 20. A bare date matches the whole day; ">31.01.2024" starts after that day, so
    // 23:59 on the 31st is left out; "<=" takes the whole day in. The NULL date matches no date
    // filter, not even "<>". Input that cannot become a value gives no condition at all.
    const Case cases[] = {
        {"ADI", FieldKind::Text, "ali", {1, 2}},                 // starts with, any case
        {"ADI", FieldKind::Text, "İS", {3}},                     // Turkish capitals
        {"ADI", FieldKind::Text, "IŞ", {4}},                     // dotless i
        {"ADI", FieldKind::Text, "%can", {2}},                   // wildcard kept
        {"ADI", FieldKind::Text, "<>Ali", {2, 3, 4, 5, 6}},
        {"ADI", FieldKind::Text, "O'Neil; DROP", {5}},           // hostile text only filters
        {"ADI", FieldKind::Text, "x' OR '1'='1", {}},
        {"ADI", FieldKind::Text, "--", {}},
        {"ADI", FieldKind::Text, "/*", {}},
        {"ADI", FieldKind::Text, "Yüzde %1", {6}},
        {"ADI", FieldKind::Text, "%", {1, 2, 3, 4, 5, 6}},
        {"ADET", FieldKind::Int, ">=5", {1, 2, 3}},
        {"ADET", FieldKind::Int, "7", {2}},
        {"ADET", FieldKind::Int, "abc", {}, true},
        {"ADET", FieldKind::Int, "1; DELETE FROM PSTEST", {}, true},
        {"TUTAR", FieldKind::Float, "<20,5", {1, 2}},
        {"TUTAR", FieldKind::Float, ">nan", {}, true},           // no value a statement may bind
        {"AKTIF", FieldKind::Bit, "1", {1, 3, 5}},
        {"TARIH", FieldKind::DateTime, "05.01.2024", {1, 2}},    // by day on a column with times
        {"TARIH", FieldKind::DateTime, ">31.01.2024", {4}},
        {"TARIH", FieldKind::DateTime, "<=31.01.2024", {1, 2, 3, 6}},
        {"TARIH", FieldKind::DateTime, "<>05.01.2024", {3, 4, 6}},
        {"TARIH", FieldKind::DateTime, "32.01.2024", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<SqlCondition> cond = columnFilterCondition(column(c.field, c.kind, true), QString::fromUtf8(c.typed));
        if (c.none) {
            EXPECT_FALSE(cond.has_value());
            continue;
        }
        ASSERT_TRUE(cond.has_value());
        EXPECT_EQ(select(cond), c.ids);
    }
    // After every case the table still holds six rows, so no typed text changed the data.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSTEST")).toInt(), 6);
}

TEST_P(ListFilterTest, FilterBoxCriteria)
{
    FilterGroup g;
    // Equal on a text column acts as starts-with in any case, so "ali" gives rows 1 and 2.
    g.criteria.push_back({column("ADI", FieldKind::Text), FilterOp::Equal, QStringLiteral("ali")});
    EXPECT_EQ(select(gridFilterCondition(g)), (QList<int>{1, 2}));

    // A boolean becomes 1/0 only in a boolean column; "True" in a text stays text.
    g.criteria = {{column("AKTIF", FieldKind::Bit), FilterOp::Equal, true}};
    EXPECT_EQ(select(gridFilterCondition(g)), (QList<int>{1, 3, 5}));
    g.criteria = {{column("ADI", FieldKind::Text), FilterOp::Equal, QStringLiteral("True")}};
    EXPECT_TRUE(select(gridFilterCondition(g)).isEmpty());

    // Null tests, ranges and OR lists.
    g.criteria = {{column("ADET", FieldKind::Int), FilterOp::IsNull, {}}};
    EXPECT_EQ(select(gridFilterCondition(g)), (QList<int>{4}));
    g.criteria = {{column("TARIH", FieldKind::DateTime, true), FilterOp::Between, QDate(2024, 1, 1), QDate(2024, 1, 31)}};
    EXPECT_EQ(select(gridFilterCondition(g)), (QList<int>{1, 2, 3, 6}));
    FilterGroup either;
    either.orList = true;
    either.criteria = {{column("ADET", FieldKind::Int), FilterOp::Less, 4}, {column("SUBEID", FieldKind::Int), FilterOp::Equal, 2}};
    g.criteria = {{column("TUTAR", FieldKind::Float), FilterOp::Greater, 15}};
    g.groups = {either};
    // TUTAR > 15 gives rows 2 to 6. The OR group (ADET < 4 or SUBEID = 2) gives 3, 4 and 5. AND of
    // the two is {3, 4, 5}.
    EXPECT_EQ(select(gridFilterCondition(g)), (QList<int>{3, 4, 5}));
    g.negated = true;
    // negated wraps the whole group in NOT, which gives the rest of the rows: {1, 2, 6}.
    EXPECT_EQ(select(gridFilterCondition(g)), (QList<int>{1, 2, 6}));
}

TEST_P(ListFilterTest, TabsDatesAndBranches)
{
    // An "&0 HEPSI" tab comes first. Each caption is then numbered from 1 with an '&' prefix.
    EXPECT_EQ(filterTabCaptions({QStringLiteral("1 :: Merkez"), QStringLiteral("Ankara")}),
              (QStringList{QStringLiteral("&0 HEPSI"), QStringLiteral("&1 1 :: Merkez"), QStringLiteral("&2 Ankara")}));
    // The HEPSI tab gives no condition.
    EXPECT_FALSE(filterTabCondition(QStringLiteral("SUBEID"), QStringLiteral("&0 HEPSI")).has_value());
    // The "&n " prefix is dropped, and " :: " cuts the value, so "&2 2 :: İkinci" compares SUBEID
    // with 2. A tab value must match exactly, so "Ali" does not take "alican", and row 5's text
    // matches only itself.
    EXPECT_EQ(select(filterTabCondition(QStringLiteral("SUBEID"), QStringLiteral("&2 2 :: İkinci"))), (QList<int>{3, 4}));
    EXPECT_EQ(select(filterTabCondition(QStringLiteral("ADI"), QStringLiteral("&3 Ali"))), (QList<int>{1}));
    EXPECT_EQ(select(filterTabCondition(QStringLiteral("ADI"), QStringLiteral("&4 O'Neil; DROP TABLE PSTEST --"))), (QList<int>{5}));

    // Without an end date no range condition is made.
    EXPECT_FALSE(dateRangeCondition(QStringLiteral("TARIH"), QDate(2024, 1, 1), QDate(), true).has_value());
    // The whole last day counts for a column that holds times.
    EXPECT_EQ(select(dateRangeCondition(QStringLiteral("TARIH"), QDate(2024, 1, 5), QDate(2024, 1, 31), true)),
              (QList<int>{1, 2, 3, 6}));

    // ADI is rewritten as comma-framed code lists for the branch checks, and row 3 is set to NULL.
    db().exec(QStringLiteral("UPDATE PSTEST SET ADI = ',01,03,' WHERE SICILID = 1"));
    db().exec(QStringLiteral("UPDATE PSTEST SET ADI = ',02,' WHERE SICILID = 2"));
    db().exec(QStringLiteral("UPDATE PSTEST SET ADI = NULL WHERE SICILID = 3"));
    EXPECT_FALSE(branchCodeListCondition(QStringLiteral("ADI"), QString()).has_value());
    // A row matches if its list holds any of the given codes. A NULL list matches too, which is
    // why row 3 is selected.
    EXPECT_EQ(select(branchCodeListCondition(QStringLiteral("ADI"), QStringLiteral("01,03"))), (QList<int>{1, 3}));
    // An empty list gives " 1=1 ", which every row passes.
    EXPECT_EQ(branchIdCondition(QString()).text, QStringLiteral(" 1=1 "));
    db().exec(QStringLiteral("INSERT INTO SUBELER (SUBEID, SUBEKODU, SUBEADI) VALUES (2, 'IST', 'İstanbul'), (3, 'ANK', 'Ankara')"));
    // The code ANK maps to SUBEID 3 through SUBELER, which selects rows 5 and 6.
    EXPECT_EQ(select(branchIdCondition(QStringLiteral(",ANK,"))), (QList<int>{5, 6}));
}

// Each TEST_P of the fixture runs once per database engine.
MORVENA_ON_BOTH_ENGINES(ListFilterTest);
