// The database layer on both engines: dialect, bound values, dates,
// compatibility functions, transactions, catalogue.
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "support/testdb.h"

#include <QDateTime>
#include <QUuid>

using namespace morvena;
using morvena::test::DbTest;

// Every test gets a fresh DBT table. Its TARIH column is TEXT on SQLite and TIMESTAMP on the
// server, and one column has the bracketed name [USER].
class DatabaseTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("CREATE TABLE DBT (ID INTEGER PRIMARY KEY, ADI VARCHAR(40), TUTAR DOUBLE PRECISION, "
                                 "TARIH %1, [USER] VARCHAR(15))")
                      .arg(GetParam() == Engine::SQLite ? QStringLiteral("TEXT") : QStringLiteral("TIMESTAMP")));
    }
};

TEST_P(DatabaseTest, BracketedNamesAndIsNullWorkOnBothEngines)
{
    db().exec(QStringLiteral("INSERT INTO DBT (ID, ADI, [USER]) VALUES (1, NULL, 'u')"));
    // ISNULL and bracketed names are rewritten for each engine. Result columns keep the case of
    // the alias, but lookup by name ignores case, so "a" finds column A.
    const ResultSet r = db().query(QStringLiteral("SELECT ISNULL(ADI, 'yok') AS A, [USER] FROM DBT WHERE ID = 1"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.columns(), (QStringList{QStringLiteral("A"), QStringLiteral("USER")}));
    EXPECT_EQ(r.value(0, QStringLiteral("a")).toString(), QStringLiteral("yok"));
    EXPECT_EQ(r.value(0, QStringLiteral("USER")).toString(), QStringLiteral("u"));
    // Text inside literals is left alone by the rewrite.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT '[USER] ISNULL(x) ?'")).toString(), QStringLiteral("[USER] ISNULL(x) ?"));
}

// Each text holds quotes, comment markers, a '?' or backslashes. It must come back unchanged and
// match itself exactly once, which holds only when values are bound rather than pasted into the
// SQL.
TEST_P(DatabaseTest, HostileTextsAreBoundNotPasted)
{
    const QStringList hostile = {QStringLiteral("O'Neil"), QStringLiteral("x'; DROP TABLE DBT; --"),
                                 QStringLiteral("/* yorum */ ' OR 1=1 --"), QStringLiteral("Şükrü Çağlar İĞDE ı ?"),
                                 QStringLiteral("a\\b\"c")};
    for (int i = 0; i < hostile.size(); ++i)
        db().exec(QStringLiteral("INSERT INTO DBT (ID, ADI) VALUES (?, ?)"), {i + 1, hostile[i]});
    for (int i = 0; i < hostile.size(); ++i) {
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT ADI FROM DBT WHERE ID = ?"), {i + 1}).toString(), hostile[i]);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM DBT WHERE ADI = ?"), {hostile[i]}).toInt(), 1);
    }
    // Had any of the texts run as SQL, DBT would be gone or would hold a different number of rows.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM DBT")).toInt(), hostile.size());
}

// BracketName must escape closing brackets and quotes inside a name so that the whole name stays
// one identifier, even when it ends with a statement of its own.
TEST_P(DatabaseTest, ANameCannotEndItsQuotingEarly)
{
    // Names as a design file or another database may bring them.
    const QStringList names = {QStringLiteral("A]B"), QStringLiteral("C\"D"), QStringLiteral("E]] F\"\"; DROP TABLE DBT; --")};
    QStringList columns;
    for (const QString& n : names)
        columns << BracketName(n) + QStringLiteral(" VARCHAR(40)");
    // The table name itself contains ']', so table and column names are both escaped.
    db().exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(BracketName(QStringLiteral("T]1")), columns.join(u',')));
    for (const QString& n : names) {
        db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(BracketName(QStringLiteral("T]1")), BracketName(n)), {n});
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(BracketName(QStringLiteral("T]1")), BracketName(n)), {n})
                      .toInt(),
                  1)
            << n.toStdString();
    }
    // DBT still existing shows that the DROP TABLE hidden in the third name never ran.
    EXPECT_TRUE(db().tableExists(QStringLiteral("DBT")));
}

TEST_P(DatabaseTest, DatesRoundTripAndCompareAsDates)
{
    const QDateTime noon(QDate(2010, 3, 5), QTime(12, 30, 15));
    // A date, a date with a time of day, and a bare time are bound into TARIH so that their
    // storage and comparison can be checked on both engines.
    db().exec(QStringLiteral("INSERT INTO DBT (ID, TARIH) VALUES (1, ?)"), {QDate(2010, 3, 5)});
    db().exec(QStringLiteral("INSERT INTO DBT (ID, TARIH) VALUES (2, ?)"), {noon});
    db().exec(QStringLiteral("INSERT INTO DBT (ID, TARIH) VALUES (3, ?)"), {QTime(8, 0)});
    // A bound date finds the row written as a date; a literal does too.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ID FROM DBT WHERE TARIH = ?"), {QDate(2010, 3, 5)}).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ID FROM DBT WHERE TARIH = '2010-03-05'")).toInt(), 1);
    // The half-open range from the day to the next day catches the date row and the noon row, but
    // not the time-only row, giving 2.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM DBT WHERE TARIH >= ? AND TARIH < ?"),
                          {QDate(2010, 3, 5), QDate(2010, 3, 6)})
                  .toInt(),
              2);
    // YEAR, MONTH, DAY, HOUR and MINUTE must work on both engines. A row written as a bare date
    // reads hour 0.
    const ResultSet r = db().query(QStringLiteral("SELECT YEAR(TARIH), MONTH(TARIH), DAY(TARIH), HOUR(TARIH), MINUTE(TARIH) "
                                                  "FROM DBT ORDER BY ID"));
    ASSERT_EQ(r.rowCount(), 3);
    EXPECT_EQ(r.value(0, 0).toInt(), 2010);
    EXPECT_EQ(r.value(0, 1).toInt(), 3);
    EXPECT_EQ(r.value(0, 2).toInt(), 5);
    EXPECT_EQ(r.value(0, 3).toInt(), 0);
    EXPECT_EQ(r.value(1, 3).toInt(), 12);
    EXPECT_EQ(r.value(1, 4).toInt(), 30);
    EXPECT_EQ(r.value(2, 0).toInt(), 1899);  // times of day live on 30.12.1899
    EXPECT_EQ(r.value(2, 3).toInt(), 8);
    // valueFromDb with FieldKind::DateTime turns the raw column value back into the bound
    // date-time, exact to the second.
    EXPECT_EQ(valueFromDb(db().scalar(QStringLiteral("SELECT TARIH FROM DBT WHERE ID = 2")), FieldKind::DateTime).toDateTime(), noon);
}

TEST_P(DatabaseTest, CompatibilityFunctions)
{
    // TRUPPER and TRLOWER follow Turkish casing of the dotted and dotless i. LEN ignores trailing
    // spaces, so 'abc  ' gives 3.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TRUPPER('istanbul ılık çığ')")).toString(), QStringLiteral("İSTANBUL ILIK ÇIĞ"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TRLOWER('İSTANBUL ILIK')")).toString(), QStringLiteral("istanbul ılık"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT LEN('abc  ')")).toInt(), 3);
    // Rounding the double 2.345 to one decimal must give 2.3 on both engines.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT round(CAST(2.345 AS DOUBLE PRECISION), 1)")).toDouble(), 2.3);
    const QDateTime now = valueFromDb(db().scalar(QStringLiteral("SELECT GETDATE()")), FieldKind::DateTime).toDateTime();
    // GETDATE is compared with local time, with two minutes of slack.
    EXPECT_LT(qAbs(now.secsTo(QDateTime::currentDateTime())), 120);
    // Turkish case-insensitive search, the way filters compare.
    db().exec(QStringLiteral("INSERT INTO DBT (ID, ADI) VALUES (1, 'Işıl İnce')"));
    // Upper-casing both the column and the pattern lets '%ışıl i%' match 'Işıl İnce' regardless of
    // case.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM DBT WHERE TRUPPER(ADI) LIKE TRUPPER(?)"),
                          {QStringLiteral("%ışıl i%")})
                  .toInt(),
              1);
}

// Nested Transaction objects act as save points: leaving a scope without commit undoes only that
// scope, and commit on the outer one keeps the rest.
TEST_P(DatabaseTest, TransactionsNestAndRollBack)
{
    {
        Transaction outer(db());
        db().exec(QStringLiteral("INSERT INTO DBT (ID) VALUES (1)"));
        {
            Transaction inner(db());
            db().exec(QStringLiteral("INSERT INTO DBT (ID) VALUES (2)"));
            // Leaving without commit undoes only the inner part.
        }
        // A failing statement inside a save point leaves the outer usable.
        try {
            Transaction inner(db());
            // ID 1 was already inserted by the outer part, so this insert must throw SqlError,
            // which unwinds the inner save point.
            db().exec(QStringLiteral("INSERT INTO DBT (ID) VALUES (1)"));
            FAIL() << "duplicate key accepted";
        } catch (const SqlError&) {
        }
        db().exec(QStringLiteral("INSERT INTO DBT (ID) VALUES (3)"));
        outer.commit();
    }
    // Rows 1 and 3 remain; row 2 went with the inner rollback, and the duplicate was never stored.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM DBT")).toInt(), 2);
    {
        Transaction t(db());
        // Without a commit, the delete is undone when t leaves its scope.
        db().exec(QStringLiteral("DELETE FROM DBT"));
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM DBT")).toInt(), 2);
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_P(DatabaseTest, ErrorsCarryTheStatementAndRefuseBadNumbers)
{
    try {
        // A missing table makes exec throw SqlError. The error keeps the statement text, but the
        // quoted literal's value must not appear in it, and the error is not reported as a lost
        // connection.
        db().exec(QStringLiteral("SELECT * FROM YOKTABLO WHERE SIFRESI = 'gizli'"));
        FAIL() << "no error";
    } catch (const SqlError& e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_TRUE(e.statement().contains(QStringLiteral("YOKTABLO")));
        EXPECT_FALSE(e.statement().contains(QStringLiteral("gizli")));
        EXPECT_FALSE(e.connectionLost());
    }
    // NaN and infinity are refused with UserError, and the count of zero shows that neither
    // reached the table.
    EXPECT_THROW(db().exec(QStringLiteral("INSERT INTO DBT (ID, TUTAR) VALUES (1, ?)"), {qQNaN()}), UserError);
    EXPECT_THROW(db().exec(QStringLiteral("INSERT INTO DBT (ID, TUTAR) VALUES (1, ?)"), {qInf()}), UserError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM DBT")).toInt(), 0);
}

TEST_P(DatabaseTest, CatalogueKnowsKeysAndIdentity)
{
    // tableInfo accepts a bracketed name and finds columns in any case. CONFIGID is an identity
    // column and the only primary key.
    const TableInfo config = db().tableInfo(QStringLiteral("[CONFIG]"));
    ASSERT_TRUE(config.exists);
    EXPECT_FALSE(config.isView);
    ASSERT_NE(config.column(QStringLiteral("configid")), nullptr);
    EXPECT_TRUE(config.column(QStringLiteral("CONFIGID"))->identity);
    EXPECT_EQ(config.primaryKey(), QStringList{QStringLiteral("CONFIGID")});
    const TableInfo dbt = db().tableInfo(QStringLiteral("DBT"));
    EXPECT_EQ(dbt.primaryKey(), QStringList{QStringLiteral("ID")});
    EXPECT_FALSE(dbt.column(QStringLiteral("ID"))->identity);  // numbered by the program, not the engine
    // tableExists and columnExists must also find names such as USER and table that clash with SQL
    // keywords.
    EXPECT_TRUE(db().tableExists(QStringLiteral("USER")));
    EXPECT_FALSE(db().tableExists(QStringLiteral("YOKTABLO")));
    EXPECT_TRUE(db().columnExists(QStringLiteral("LOG"), QStringLiteral("table")));
}

TEST_P(DatabaseTest, ReconnectsThroughTheOwnerWhenClosed)
{
    // After close, the next query is expected to reopen the connection by itself, and the
    // connection must be open again afterwards.
    db().close();
    // TFSDM's before-connect opens it again from the known location.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt(), 0);
    EXPECT_TRUE(db().isOpen());
}

MORVENA_ON_BOTH_ENGINES(DatabaseTest);

// A fresh database and a login role that owns nothing make the server refuse to create the
// compatibility functions. open must then throw SqlError with the program's prefix and the
// server's reason, and leave the connection closed.
TEST(PostgresCompatibility, AServerThatRefusesTheFunctionsIsToldAtConnect)
{
    // PostgreSQL 15 lets only the owner create in "public" of a new database.
    const QString suffix = QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString database = QStringLiteral("compat_") + suffix, role = QStringLiteral("kisitli_") + suffix;
    Database admin;
    admin.open(test::TestDatabase::serverParams());
    admin.exec(QStringLiteral("CREATE DATABASE ") + database);
    admin.exec(QStringLiteral("CREATE ROLE ") + role + QStringLiteral(" LOGIN"));
    ConnectionParams p = test::TestDatabase::serverParams(database);
    p.user = role;
    Database db;
    try {
        db.open(p);
        ADD_FAILURE() << "the connection opened without its functions";
    } catch (const SqlError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Sunucuda uyumluluk işlevleri kurulamadı: "))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("public"))) << "the server's reason is kept";
    }
    EXPECT_FALSE(db.isOpen());
    db.close();
    admin.exec(QStringLiteral("DROP DATABASE ") + database);
    admin.exec(QStringLiteral("DROP ROLE ") + role);
}
