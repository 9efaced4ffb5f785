// The version upgrade keeps every row with its keys and links, or stops and
// leaves the old database working: the desktop file upgrade on SQLite, the
// new server database on PostgreSQL.
#include "core/sqlerror.h"
#include "db/companydb.h"
#include "db/datacopy.h"
#include "support/testdb.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <functional>

using namespace morvena;
using morvena::test::DbTest;

namespace {

using Rows = QList<QStringList>;

// Every row of a table, values in column-name order, rows sorted.
Rows rowsOf(Database& d, const QString& table)
{
    // Sorting the bracketed column names makes the value order independent of the order in which a
    // table declares its columns, so source and target rows compare equal even if the upgraded
    // table lays its columns out differently.
    QStringList columns;
    for (const ColumnInfo& c : d.tableInfo(table).columns)
        columns << u'[' + c.name + u']';
    columns.sort();
    // The SELECT has no ORDER BY; the rows are sorted after reading instead, so the engine's
    // return order never affects the comparison.
    const ResultSet r = d.query(QStringLiteral("SELECT %1 FROM [%2]").arg(columns.join(u','), table));
    Rows out;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList row;
        for (int c = 0; c < columns.size(); ++c)
            row << (r.value(i, c).isNull() ? QStringLiteral("<null>") : r.value(i, c).toString());
        out << row;
    }
    // This is a plain string sort ("100" comes before "20"), which is enough because rows are only
    // ever compared for equality.
    std::sort(out.begin(), out.end());
    return out;
}

// The result is keyed by table name, so comparing two snapshots with == checks every listed
// table's rows at once.
QMap<QString, Rows> snapshot(Database& d, const QStringList& tables)
{
    QMap<QString, Rows> out;
    for (const QString& t : tables)
        out[t] = rowsOf(d, t);
    return out;
}

// Numbers given by the database with the first and last deleted, and keys
// the program gave with gaps: a copy that numbers rows again re-links them.
void insertRowsWithGaps(Database& d)
{
    // On an empty table, A to D take the numbers 1 to 4. Deleting A and D leaves B=2 and C=3,
    // which later rows link to. The expected next number, 5, shows that numbering must go on past
    // the deleted 4 rather than from the surviving 3.
    d.exec(QStringLiteral("INSERT INTO PFIRMA (KISAADI) VALUES ('A'), ('B'), ('C'), ('D')"));
    d.exec(QStringLiteral("DELETE FROM PFIRMA WHERE KISAADI IN ('A', 'D')"));
    // The four rows take 1 to 4, and deleting the years other than 2024 leaves 2 and 3. PARAMMESAI
    // links to these two, and the next expected number is 5.
    d.exec(QStringLiteral("INSERT INTO PPARAMETRE (FIRMAID, YIL, AY, AYBITIS) VALUES (2, 2023, 1, 12), (2, 2024, 1, 6), "
                          "(3, 2024, 1, 12), (3, 2025, 1, 12)"));
    d.exec(QStringLiteral("DELETE FROM PPARAMETRE WHERE YIL <> 2024"));
    // The three rows take 1 to 3, and deleting the first leaves 2 and 3, so this gap sits at the
    // start, not the end.
    d.exec(QStringLiteral("INSERT INTO PARAMMESAI (MESAIID, PARAMETREID, KATSAYI) VALUES (9, 2, 1), (1, 2, 1.5), (1, 3, 2)"));
    d.exec(QStringLiteral("DELETE FROM PARAMMESAI WHERE MESAIID = 9"));
    // These keys are given by the program with gaps (10, 20, 30), and FIRMA points at the
    // surviving companies 2 and 3.
    d.exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, FIRMA) VALUES (10, '010', 'Ali', 2), "
                          "(20, '020', 'Ayşe', 3), (30, '030', 'Can', 3)"));
    // Each payroll links to a card through SICILID and to a company through PFIRMAID. Key 107
    // becomes the highest BORDRO key, which the counter check later relies on.
    d.exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, PFIRMAID, AYLIKBRUT) VALUES "
                          "(100, 10, 2024, 1, 2, 20002.5), (105, 20, 2024, 1, 3, 30000), (107, 30, 2024, 2, 3, 25000)"));
    // The five rows take 1 to 5, and deleting MESAIID 9 leaves 2 to 5. The BORDROID values link to
    // the three payrolls above.
    d.exec(QStringLiteral("INSERT INTO PBORDROMESAI (MESAIID, BORDROID, GUN) VALUES (9, 100, 1), (1, 100, 30), (1, 105, 28), "
                          "(2, 105, 2), (1, 107, 29)"));
    d.exec(QStringLiteral("DELETE FROM PBORDROMESAI WHERE MESAIID = 9"));
    d.exec(QStringLiteral("INSERT INTO DONEM (DONEMAY, DONEMYIL, FIRMAID, USERK) VALUES (1, 2024, 3, 'A'), (2, 2024, 2, 'B')"));
    // Counters behind their tables, and one ahead of it.
    d.exec(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME], SIRANO) VALUES ('BORDRO', 50), ('SICIL', 25), ('PFIRMA', 900)"));
}

// These are the tables filled above, whose rows and keys must come out of the upgrade unchanged.
const QStringList kLinkedTables = {QStringLiteral("PFIRMA"),  QStringLiteral("PPARAMETRE"),   QStringLiteral("PARAMMESAI"),
                                   QStringLiteral("PSICIL"),  QStringLiteral("PBORDRO"),      QStringLiteral("PBORDROMESAI"),
                                   QStringLiteral("DONEM")};

// A file that cannot be opened gives an empty array, so a configuration file that is missing both
// before and after still compares equal.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// On SQLite, sourceName and targetName stay empty, and both the source and the target are the test
// database itself.
class UpgradeTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The empty names on SQLite are also what tells TearDown that there is no server database
        // to drop.
        if (GetParam() != Engine::PostgreSQL)
            return;
        // On the server the upgrade reads the database of the session and makes a new one.
        sourceName = QStringLiteral("S") + QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
        targetName = QStringLiteral("N") + QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
        db::createCompanyDatabase(*sdm, sourceName);
        sdm->session().TempDatabaseName = sourceName;
    }
    void TearDown() override
    {
        if (!sourceName.isEmpty()) {
            Database master;
            master.open(db::maintenanceParams(*sdm));
            // IF EXISTS is used because a failed upgrade may never create the target, and the
            // fault test drops it itself.
            for (const QString& name : {sourceName, targetName})
                master.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(name));
        }
        DbTest::TearDown();
    }
    // This uses the maintenance connection settings with only the database name replaced.
    ConnectionParams serverDatabase(const QString& name)
    {
        ConnectionParams p = db::maintenanceParams(*sdm);
        p.database = name;
        return p;
    }
    // The old database; on SQLite also where the upgraded one ends up.
    ConnectionParams sourceParams() { return sourceName.isEmpty() ? tdb->params() : serverDatabase(sourceName); }
    ConnectionParams targetParams() { return sourceName.isEmpty() ? tdb->params() : serverDatabase(targetName); }
    void withSource(const std::function<void(Database&)>& f)
    {
        // Each call opens its own connection, separate from the one the upgrade uses through sdm.
        Database d;
        d.open(sourceParams());
        f(d);
    }
    bool upgrade()
    {
        // Every question answered yes (the desktop asks one, the server three,
        // and two more when a table fails).
        prompter.answers = {Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes};
        // The single text answer is the name for the new database; on SQLite it is empty.
        prompter.texts = {targetName};
        return db::UpgradeDatabaseVersion(*sdm);
    }
    QString iniFile() { return sdm->installDir().path(QStringLiteral("Database.Ini")); }

    QString sourceName, targetName;
};

TEST_P(UpgradeTest, EveryRowKeepsItsKeysAndNumberingGoesOnPastThem)
{
    QMap<QString, Rows> before;
    withSource([&](Database& d) {
        insertRowsWithGaps(d);
        // The snapshot is taken on the same connection that inserted the rows.
        before = snapshot(d, kLinkedTables);
    });
    ASSERT_TRUE(upgrade()) << prompter.errors.join(u'\n').toStdString();
    EXPECT_EQ(prompter.infos.last(), QStringLiteral("Versiyon Yenileme Basariyla Tamamlanmstir !"));
    Database n;
    n.open(targetParams());
    // Because keys and link columns are part of every row, equality proves each row kept its key
    // and still points at the same parent.
    EXPECT_EQ(snapshot(n, kLinkedTables), before);

    // Counters hand out numbers past the copied keys; one already past stays.
    const struct {
        const char* counter;
        int next;
    } counters[] = {{"BORDRO", 108}, {"SICIL", 31}, {"PFIRMA", 900}};
    // BORDRO was at 50 with the highest key at 107, so the expected next is 108. SICIL was at 25
    // with the highest at 30, so it is 31. PFIRMA at 900 is already past the highest company, 3,
    // so it stays 900.
    for (const auto& c : counters)
        EXPECT_EQ(n.scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME] = ?"), {QString::fromLatin1(c.counter)})
                      .toInt(),
                  c.next)
            << c.counter;

    // Numbers the database gives go on past the deleted ones too.
    const struct {
        const char* insert;
        const char* table;
        const char* key;
        int next;
    } identities[] = {
        {"INSERT INTO PFIRMA (KISAADI) VALUES ('E')", "PFIRMA", "FIRMAID", 5},
        {"INSERT INTO PPARAMETRE (FIRMAID, YIL, AY) VALUES (2, 2026, 1)", "PPARAMETRE", "PARAMETREID", 5},
        {"INSERT INTO PARAMMESAI (MESAIID, PARAMETREID) VALUES (2, 2)", "PARAMMESAI", "PARAMMESAIID", 4},
        {"INSERT INTO PBORDROMESAI (MESAIID, BORDROID, GUN) VALUES (2, 100, 1)", "PBORDROMESAI", "PBORDROMESAI", 6},
    };
    // After one insert, the highest key is the number the database just gave. For example, PFIRMA
    // gives 5 because its numbers 1 to 4 were used before, even though only 2 and 3 survive.
    for (const auto& i : identities) {
        n.exec(QString::fromLatin1(i.insert));
        EXPECT_EQ(n.scalar(QStringLiteral("SELECT MAX([%1]) FROM [%2]").arg(QString::fromLatin1(i.key), QString::fromLatin1(i.table)))
                      .toInt(),
                  i.next)
            << i.table;
    }
}

TEST_P(UpgradeTest, AFailedTableStopsTheUpgradeAndTheOldDatabaseStaysInUse)
{
    // Each fault is injected into the source, must make the upgrade fail, and is then undone by
    // its repair statement before the next one.
    const struct {
        const char* name;
        const char* table;  // the one the message names
        bool midway;        // fails while copying, not at the final link check
        std::function<void(Database&)> inject;
        const char* repair;
    } faults[] = {
        {"second payroll of a month", "PBORDRO", true,
         [](Database& d) {
             // Dropping the unique index lets card 10 get a second payroll for January 2024, which
             // then fails while being copied.
             d.exec(QStringLiteral("DROP INDEX UX_PBORDRO_SICIL_DONEM"));
             d.exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, PFIRMAID) VALUES (108, 10, 2024, 1, 2)"));
         },
         "DELETE FROM PBORDRO WHERE BORDROID = 108"},
        {"card of a missing company", "PSICIL", false,
         [](Database& d) {
             // With the foreign key off, the card can point at company 9, which does not exist,
             // and this is only caught by the link check after copying.
             d.exec(d.engine() == Engine::SQLite ? QStringLiteral("PRAGMA foreign_keys = OFF")
                                                 : QStringLiteral("ALTER TABLE PSICIL DROP CONSTRAINT FK_PSICIL_PFIRMA"));
             d.exec(QStringLiteral("INSERT INTO PSICIL (SICILID, ADI, FIRMA) VALUES (40, 'Yetim', 9)"));
         },
         "DELETE FROM PSICIL WHERE SICILID = 40"},
    };
    // The base rows are inserted once; each repair removes only the row its fault added.
    withSource(insertRowsWithGaps);
    // Writing a value gives the configuration file content, which must stay byte for byte the same
    // after every failed upgrade.
    sdm->WriteDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name"), QStringLiteral("ESKI"));
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        QMap<QString, Rows> before;
        withSource([&](Database& d) {
            fault.inject(d);
            // Here all user tables are snapshotted, not just the linked ones, so no table anywhere
            // may change.
            before = snapshot(d, db::userTables(d));
        });
        const QByteArray ini = fileBytes(iniFile());
        // Clearing the prompter makes the last error and the collected questions and infos belong
        // to this attempt only.
        prompter.clear();
        EXPECT_FALSE(upgrade());
        ASSERT_FALSE(prompter.errors.isEmpty());
        const QString message = prompter.errors.last();
        EXPECT_TRUE(message.contains(QString::fromLatin1(fault.table), Qt::CaseInsensitive)) << message.toStdString();
        if (fault.midway) {
            // Only a failure during the copy has this "<TABLE> tablosu aktarılamadı." first line;
            // a link-check failure only has to name the table.
            EXPECT_TRUE(message.startsWith(QString::fromLatin1(fault.table) + QStringLiteral(" tablosu aktarılamadı.\n")))
                << message.toStdString();
        }
        // The server asks to try again, then whether to stop.
        const bool retried = fault.midway && GetParam() == Engine::PostgreSQL;
        const QString questions = prompter.questions.join(u'\n');
        // The equality runs both ways: the retry questions, including the failed INSERT statement,
        // appear on the server midway fault and are absent in every other case.
        EXPECT_EQ(questions.contains(QStringLiteral("\nSQL: INSERT INTO ")) && questions.contains(QStringLiteral("\nTekrar Denensin mi ?"))
                      && questions.contains(QStringLiteral("Yine Hata Oluştu; Durdurulsun mu ?\n Hata")),
                  retried);
        EXPECT_EQ(prompter.infos.contains(QStringLiteral("Aktarım Durduruldu")), retried);

        // Old database unchanged and still the one in use; configuration unchanged.
        EXPECT_EQ(fileBytes(iniFile()), ini);
        if (GetParam() == Engine::SQLite) {
            // The program still uses the original file, its data is intact, and no Upgrade.db is
            // left beside it.
            EXPECT_EQ(sdm->DB().params().database, tdb->params().database);
            EXPECT_EQ(snapshot(sdm->DB(), before.keys()), before);
            EXPECT_FALSE(QFileInfo::exists(QFileInfo(tdb->params().database).absolutePath() + QStringLiteral("/Upgrade.db")));
        } else {
            // The session still names the old database, so the program keeps working on it.
            EXPECT_EQ(sdm->session().TempDatabaseName, sourceName);
            withSource([&](Database& d) { EXPECT_EQ(snapshot(d, before.keys()), before); });
            {
                // Nothing of the old data reached the new database.
                Database n;
                n.open(targetParams());
                // The target may exist, but its PFIRMA table must be empty.
                EXPECT_EQ(n.scalar(QStringLiteral("SELECT COUNT(*) FROM PFIRMA")).toInt(), 0);
            }
            Database master;
            master.open(db::maintenanceParams(*sdm));
            // The target is dropped because the next fault's upgrade is given the same targetName.
            master.exec(QStringLiteral("DROP DATABASE \"%1\"").arg(targetName));
        }
        // The repair runs on a fresh source connection after the checks, so the next fault starts
        // from the base rows plus only its own change.
        withSource([&](Database& d) { d.exec(QString::fromLatin1(fault.repair)); });
    }
}

MORVENA_ON_BOTH_ENGINES(UpgradeTest);
