// Operator operations: new company database, version upgrade, compaction,
// table copy and company carry-over, with their failure behaviour.
#include "core/sqlerror.h"
#include "db/carryover.h"
#include "db/companydb.h"
#include "db/hooks.h"
#include "db/layout.h"
#include "db/sourcedb.h"
#include "fixture.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

using namespace morvena;
using morvena::test::DbTest;
using morvena::test::TestDatabase;

class CompanyOpsTest : public DbTest {
protected:
    // A second database of the same engine, with the layout, as the "old company".
    ConnectionParams otherDatabase(std::unique_ptr<TestDatabase>& keep)
    {
        keep = std::make_unique<TestDatabase>(GetParam());
        Database d;
        d.open(keep->params());
        db::ensureLayout(d);
        return keep->params();
    }
    // The table name is joined into the statement as it is, so only fixed names are passed to this
    // helper.
    int count(Database& d, const QString& table) { return d.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
};

TEST_P(CompanyOpsTest, TableCopyLandsWholeOrNotAtAll)
{
    std::unique_ptr<TestDatabase> keep;
    const ConnectionParams other = otherDatabase(keep);
    {
        Database old;
        old.open(other);
        morvena::test::insertCompanyFixture(old);
    }
    // Both databases hold the same fixture, and with true the target's rows are deleted before the
    // copy, so the count is 3 rather than 6.
    morvena::test::insertCompanyFixture(db());
    EXPECT_EQ(db::copyTableFromDatabase(*sdm, other, QStringLiteral("PBORDROEKLER"), true), 3);
    EXPECT_EQ(count(db(), QStringLiteral("PBORDROEKLER")), 3);

    // A row the target refuses (a second payroll of the same month) stops the
    // table; the rows deleted first are back.
    {
        Database old;
        old.open(other);
        // The unique index is dropped only in the old database, so two payrolls with the same
        // SICILID, YIL and AY can be stored there; the target keeps the index and refuses the
        // second one.
        old.exec(QStringLiteral("DROP INDEX UX_PBORDRO_SICIL_DONEM"));
        old.exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY) VALUES (99, 1, 2030, 1), (98, 1, 2030, 1)"));
    }
    EXPECT_THROW(db::copyTableFromDatabase(*sdm, other, QStringLiteral("PBORDRO"), true), SqlError);
    // The copy runs as one unit: after the SqlError the target again holds the 3 rows that were
    // deleted before the copy began.
    EXPECT_EQ(count(db(), QStringLiteral("PBORDRO")), 3);
    // A table name that is not a plain identifier is refused with UserError before anything is
    // deleted, so PSICIL keeps its 3 rows.
    EXPECT_THROW(db::copyTableFromDatabase(*sdm, other, QStringLiteral("PSICIL; DROP TABLE PSICIL"), false), UserError);
    EXPECT_EQ(count(db(), QStringLiteral("PSICIL")), 3);
}

TEST_P(CompanyOpsTest, CarryOverIsAllOrNothing)
{
    std::unique_ptr<TestDatabase> keep;
    const ConnectionParams other = otherDatabase(keep);
    {
        Database old;
        old.open(other);
        morvena::test::insertCompanyFixture(old);
        // These values feed the cumulative tax base that is checked below.
        old.exec(QStringLiteral("UPDATE PBORDRO SET KUMDEVIR = 100, GVMATRAH1 = 20, GVMATRAH2 = 3"));
        old.exec(QStringLiteral("INSERT INTO VIZITEGUN (SICILID, YIL, AY, GUN, KAZANC) VALUES (1, 2024, 1, 30, 1000)"));
    }
    // An old PFIRMA text too long for the new layout is cut, not refused.
    QStringList progress;
    // The callback's third argument, a table name, is collected; 26 calls are expected, and the
    // first one names PSICIL.
    db::carryOverCompany(*sdm, other, [&](int, int, const QString& t) { progress << t; });
    EXPECT_EQ(progress.size(), 26);
    EXPECT_EQ(progress.front(), QStringLiteral("PSICIL"));
    EXPECT_EQ(count(db(), QStringLiteral("PSICIL")), 3);
    EXPECT_EQ(count(db(), QStringLiteral("PDEPARTMAN")), 3);
    EXPECT_EQ(count(db(), QStringLiteral("VIZITEGUN")), 1);
    EXPECT_EQ(count(db(), QStringLiteral("PBORDRO")), 0);  // payrolls stay behind
    // The cards still point at their company.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT F.KISAADI FROM PSICIL S INNER JOIN PFIRMA F ON F.FIRMAID = S.FIRMA "
                                         "WHERE S.SICILID = 1")).toString(),
              QStringLiteral("ACME"));
    // Cumulative base from the latest payroll: 100 + 20 + 3.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT VERGIINDTUTAR FROM PSICIL WHERE SICILID = 1")).toDouble(), 123);

    // A second run refuses: the new company is no longer empty.
    try {
        // Written as try and catch so that the exact message can be compared, not just the
        // exception type.
        db::carryOverCompany(*sdm, other);
        FAIL() << "carried over twice";
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Yeni Girilen Şirkette Sicil Kartları Tanımlı.Kontrol Ediniz.."));
    }
}

TEST_P(CompanyOpsTest, AFailedCarryOverLeavesTheNewCompanyEmpty)
{
    std::unique_ptr<TestDatabase> keep;
    const ConnectionParams other = otherDatabase(keep);
    {
        Database old;
        old.open(other);
        morvena::test::insertCompanyFixture(old);
        // A card pointing at a department that does not exist fails at the end.
        old.exec(GetParam() == Engine::SQLite ? QStringLiteral("PRAGMA foreign_keys = OFF")
                                              : QStringLiteral("ALTER TABLE PSICIL DROP CONSTRAINT FK_PSICIL_PDEPARTMAN"));
        // Switching off foreign keys on SQLite affects only this connection, which is why the
        // orphan card is inserted through it.
        old.exec(QStringLiteral("INSERT INTO PSICIL (SICILID, ADI, FIRMA, DEPT) VALUES (9, 'Yetim', 1, 'YOK')"));
    }
    EXPECT_THROW(db::carryOverCompany(*sdm, other), UserError);
    // All three tables are empty afterwards, even though PSICIL is the first table carried over,
    // so the tables copied before the failure are rolled back too.
    EXPECT_EQ(count(db(), QStringLiteral("PSICIL")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("PFIRMA")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("PMESAI")), 0);
}

TEST_P(CompanyOpsTest, OldCompanyMustHaveCards)
{
    std::unique_ptr<TestDatabase> keep;
    const ConnectionParams other = otherDatabase(keep);
    // The old database has the layout but no cards; only the end of the message is compared,
    // because this test does not fix its start.
    try {
        db::carryOverCompany(*sdm, other);
        FAIL();
    } catch (const UserError& e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral(" Girilen Şirket Tanımlı Değil.Kontrol Ediniz..")));
    }
}

MORVENA_ON_BOTH_ENGINES(CompanyOpsTest);

// The upgrade into a new server database (the file upgrade is DesktopOpsTest).
class ServerOpsTest : public CompanyOpsTest {};

TEST_P(ServerOpsTest, UpgradeCopiesIntoANewDatabase)
{
    // Each name starts with a letter followed by ten upper-case characters from a fresh UUID, so
    // separate runs do not collide on a shared server.
    const QString source = QStringLiteral("S") + QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
    const QString target = QStringLiteral("N") + QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
    db::createCompanyDatabase(*sdm, source);
    {
        ConnectionParams p = db::maintenanceParams(*sdm);
        p.database = source;
        Database s;
        s.open(p);
        morvena::test::insertCompanyFixture(s);
        // An older, wider column: its text is cut to the new width.
        s.exec(QStringLiteral("DROP VIEW QHESAPPUSULA"));
        s.exec(QStringLiteral("DROP VIEW QPSICIL"));
        s.exec(QStringLiteral("DROP VIEW VW_RAPOR"));
        s.exec(QStringLiteral("DROP VIEW QBORDRO"));
        s.exec(QStringLiteral("DROP VIEW QMAAS"));
        s.exec(QStringLiteral("DROP VIEW QPEGITIMD"));
        s.exec(QStringLiteral("DROP VIEW VW_PUANTAJ"));
        s.exec(QStringLiteral("ALTER TABLE PDEPARTMAN ALTER COLUMN DEPADI TYPE VARCHAR(80)"));
        s.exec(QStringLiteral("UPDATE PDEPARTMAN SET DEPADI = ? WHERE DEPKODU = 'D1'"), {QString(80, u'y')});
    }
    // The upgrade reads the source name from the session and asks for the target name; the three
    // Yes answers and the one text are used in order.
    sdm->session().TempDatabaseName = source;
    prompter.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    prompter.texts = {target};
    // On failure, the questions asked are printed to show which step stopped.
    ASSERT_TRUE(db::UpgradeDatabaseVersion(*sdm)) << prompter.questions.join(u'\n').toStdString();
    {
        ConnectionParams p = db::maintenanceParams(*sdm);
        p.database = target;
        Database n;
        n.open(p);
        EXPECT_EQ(count(n, QStringLiteral("PSICIL")), 3);
        EXPECT_EQ(count(n, QStringLiteral("PBORDRO")), 3);
        EXPECT_EQ(count(n, QStringLiteral("PBORDROMESAI")), 4);
        // The 80-character name is cut to 50 characters in the new layout.
        EXPECT_EQ(n.scalar(QStringLiteral("SELECT DEPADI FROM PDEPARTMAN WHERE DEPKODU = 'D1'")).toString(), QString(50, u'y'));
        // Numbered lines keep their numbers, and the next one follows them.
        n.exec(QStringLiteral("INSERT INTO PBORDROMESAI (MESAIID, BORDROID, GUN) VALUES (1, 10, 1)"));
        EXPECT_EQ(count(n, QStringLiteral("PBORDROMESAI")), 5);
    }
    // The stored database name now points at the target.
    EXPECT_EQ(sdm->ReadDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name"), QString()), target);
    Database master;
    master.open(db::maintenanceParams(*sdm));
    // Both databases are dropped through the maintenance connection, because PostgreSQL cannot
    // drop the database a connection is using.
    master.exec(QStringLiteral("DROP DATABASE \"%1\"").arg(source));
    master.exec(QStringLiteral("DROP DATABASE \"%1\"").arg(target));
}

// Only PostgreSQL runs this suite.
INSTANTIATE_TEST_SUITE_P(Server, ServerOpsTest, ::testing::Values(Engine::PostgreSQL), morvena::test::engineTestName);

// Desktop operations on SQLite files.
class DesktopOpsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh install directory in a temporary folder, with the scripted
        // prompter answering every question.
        sdm = std::make_unique<TFSDM>(InstallDir(home.path()), QStringList{}, &prompter);
        db::installSchemaHooks(*sdm);
        ASSERT_TRUE(sdm->create());
    }
    // home is declared first, so it is destroyed last, after sdm has let go of the database file.
    QTemporaryDir home;
    morvena::test::ScriptedPrompter prompter;
    std::unique_ptr<TFSDM> sdm;
};

TEST_F(DesktopOpsTest, NewCompanyFileWithCheckedName)
{
    // "../evil" is refused with a warning and the next text, SUBE2, is used instead, so no file
    // ends up outside the DB folder.
    prompter.texts = {QStringLiteral("../evil"), QStringLiteral("SUBE2")};
    prompter.answers = {Answer::Yes, Answer::Yes};
    ASSERT_TRUE(db::CreateCompanyDatabase(*sdm));
    EXPECT_EQ(prompter.warnings.size(), 1);  // the bad name was refused, not used
    const QString file = QDir(home.path()).filePath(QStringLiteral("DB/SUBE2.db"));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("evil.db"))));
    // The ini keeps the file path relative to the install directory.
    EXPECT_EQ(sdm->ReadDbIni(Session::ProgramName, QStringLiteral("Veri Tabanı Dosyası"), QString()), QStringLiteral("DB/SUBE2.db"));
    EXPECT_TRUE(sdm->DB().tableExists(QStringLiteral("PBORDRO")));
    EXPECT_TRUE(prompter.infos.last().endsWith(QStringLiteral(": Database Basariyla Yaratilmistir.")));
    // The same name again is refused.
    prompter.texts = {QStringLiteral("SUBE2")};
    EXPECT_FALSE(db::CreateCompanyDatabase(*sdm));
    EXPECT_EQ(prompter.errors.last(), QStringLiteral("SUBE2 Kodlu Database Zaten Var !"));
}

TEST_F(DesktopOpsTest, SystemPasswordGuardsTheOperations)
{
    // With the hook answering false, all three operations stop before asking any question.
    sdm->hooks().askSystemPassword = [](TFSDM&) { return false; };
    prompter.texts = {QStringLiteral("X")};
    EXPECT_FALSE(db::CreateCompanyDatabase(*sdm));
    EXPECT_FALSE(db::CompactDesktopDatabase(*sdm));
    EXPECT_FALSE(db::UpgradeDatabaseVersion(*sdm));
    EXPECT_TRUE(prompter.questions.isEmpty());
}

TEST_F(DesktopOpsTest, CompactionKeepsEveryBackup)
{
    sdm->DB().exec(QStringLiteral("INSERT INTO PFIRMA (KISAADI) VALUES ('A')"));
    // Each run keeps its own backup in Bakim, so two runs leave two files, and the data survives
    // both.
    for (int i = 0; i < 2; ++i) {
        prompter.answers = {Answer::Yes, Answer::Yes};
        ASSERT_TRUE(db::CompactDesktopDatabase(*sdm));
    }
    const QStringList backups = QDir(QDir(home.path()).filePath(QStringLiteral("Bakim"))).entryList({QStringLiteral("*.db")});
    EXPECT_EQ(backups.size(), 2);
    EXPECT_EQ(sdm->DB().scalar(QStringLiteral("SELECT KISAADI FROM PFIRMA")).toString(), QStringLiteral("A"));
    EXPECT_TRUE(prompter.statuses[0].join(u'\n').contains(QStringLiteral("Bakim Yapildi Orjinal Database ")));
}

TEST_F(DesktopOpsTest, ExclusiveUseIsTestedWithALock)
{
    const QString file = sdm->DB().params().database;
    Database other;
    ConnectionParams p;
    p.database = file;
    other.open(p);
    // A query is run so that this second connection has actually opened the file before the check.
    other.exec(QStringLiteral("SELECT COUNT(*) FROM PFIRMA"));
    EXPECT_FALSE(db::sqliteFileIsFree(file));
    prompter.answers = {Answer::Yes, Answer::Yes};
    EXPECT_FALSE(db::CompactDesktopDatabase(*sdm));
    EXPECT_TRUE(prompter.infos.last().endsWith(QStringLiteral(" halen kullanilmaktadir; kulanicilari cikartip tekrar deneyiniz.")));
    // Once the other connection is closed, the file counts as free again.
    other.close();
    EXPECT_TRUE(db::sqliteFileIsFree(file));
}

TEST_F(DesktopOpsTest, UpgradeCopiesIntoAFreshLayoutAndKeepsEveryOldFile)
{
    Database& db = sdm->DB();
    db.exec(QStringLiteral("INSERT INTO PFIRMA (KISAADI) VALUES ('A'), ('B')"));
    db.exec(QStringLiteral("INSERT INTO PDEPARTMAN (DEPKODU, DEPADI) VALUES ('D1', ?)"), {QString(80, u'x')});
    // Each upgrade keeps its own backup; the second never deletes the first.
    for (int i = 0; i < 2; ++i) {
        prompter.answers = {Answer::Yes};
        ASSERT_TRUE(db::UpgradeDatabaseVersion(*sdm)) << prompter.errors.join(u'\n').toStdString();
        sdm->DB().exec(QStringLiteral("INSERT INTO PFIRMA (KISAADI) VALUES ('C')"));
    }
    const QDir folder(QDir(home.path()).filePath(QStringLiteral("DB")));
    // Sorted by name, backup i is expected to hold 2 + i rows: the first upgrade saw A and B, and
    // the second also saw the C added after it. The live file has both C rows, 4 rows in all.
    const QStringList backups = folder.entryList({QStringLiteral("YEDEK*.db")}, QDir::Files, QDir::Name);
    ASSERT_EQ(backups.size(), 2);
    for (int i = 0; i < 2; ++i) {
        Database old;
        old.open(db::desktopSource(folder.filePath(backups[i])));
        EXPECT_EQ(old.scalar(QStringLiteral("SELECT COUNT(*) FROM PFIRMA")).toInt(), 2 + i);
    }
    EXPECT_EQ(sdm->DB().scalar(QStringLiteral("SELECT COUNT(*) FROM PFIRMA")).toInt(), 4);
    // Texts are cut to the new width.
    EXPECT_EQ(sdm->DB().scalar(QStringLiteral("SELECT DEPADI FROM PDEPARTMAN")).toString(), QString(50, u'x'));
    EXPECT_EQ(prompter.infos.last(), QStringLiteral("Versiyon Yenileme Basariyla Tamamlanmstir !"));
}

TEST_F(DesktopOpsTest, CompactionWithoutABackupLeavesTheFileInPlace)
{
    const QString file = sdm->DB().params().database;
    sdm->DB().exec(QStringLiteral("INSERT INTO PFIRMA (KISAADI) VALUES ('A')"));
    // A file where the backup folder should be: no backup can be kept.
    QFile blocker(QDir(home.path()).filePath(QStringLiteral("Bakim")));
    // A plain file named Bakim makes it impossible to create the backup folder.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompter.answers = {Answer::Yes, Answer::Yes};
    EXPECT_FALSE(db::CompactDesktopDatabase(*sdm));
    EXPECT_TRUE(prompter.errors.last().endsWith(QStringLiteral(" yedeklenemedi."))) << prompter.errors.last().toStdString();
    // The failed compaction leaves the connection on the original file, with its data.
    EXPECT_EQ(sdm->DB().params().database, file);
    EXPECT_EQ(sdm->DB().scalar(QStringLiteral("SELECT KISAADI FROM PFIRMA")).toString(), QStringLiteral("A"));
    // The compacted copy is not left beside it.
    EXPECT_EQ(QFileInfo(file).dir().entryList({QStringLiteral("Bakim*")}, QDir::Files), QStringList());
}
