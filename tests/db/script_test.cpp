// The creation script: the file the program ships is its own layout, and a
// database made from it on the server equals one the program makes.
#include "core/sqlerror.h"
#include "db/companydb.h"
#include "db/layout.h"
#include "db/script.h"
#include "support/testdb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

using namespace morvena;
using morvena::test::TestDatabase;

namespace {

// "T" plus the first 12 hex digits of a new UUID, uppercased, gives each run its own database name
// that starts with a letter.
QString uniqueCode() { return QStringLiteral("T") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper(); }

// Connects with the server parameters, which name no company database; IF EXISTS lets it follow a
// run that created nothing, and the quotes keep the name's case.
void dropDatabase(const QString& name)
{
    Database master;
    master.open(TestDatabase::serverParams());
    master.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(name));
}

// Writes the text as UTF-8 to s.sql inside dir; the QFile closes when it goes out of scope, before
// the caller reads the path.
QString writeScript(const QTemporaryDir& dir, const QString& text)
{
    const QString path = dir.filePath(QStringLiteral("s.sql"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return path;
}

}  // namespace

TEST(CreationScript, ShippedFileIsGeneratedFromTheLayout)
{
    QTemporaryDir home;
    TFSDM sdm(InstallDir(home.path()), {});
    // The script file is written under the given install directory and must hold exactly
    // creationScriptText().
    const QString path = db::ensureCreationScriptFile(sdm);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), db::creationScriptText());
    EXPECT_TRUE(path.endsWith(QStringLiteral("DB/dbscript.sql")));
}

TEST(CreationScript, MakesTheSameLayoutAsTheProgram)
{
    QTemporaryDir dir;
    const QString path = writeScript(dir, db::creationScriptText());
    const QString code = uniqueCode();
    // Builds a company database from the script and expects more than 100 as the reported count.
    ASSERT_GT(db::RunCreationScript(path, code, TestDatabase::serverParams(), true), 100);
    ConnectionParams p = TestDatabase::serverParams(code);
    Database made;
    made.open(p);
    // A second PostgreSQL database gets its layout from ensureLayout, so the two catalogues can be
    // compared column by column and view by view.
    TestDatabase reference(Engine::PostgreSQL);
    Database program;
    program.open(reference.params());
    db::ensureLayout(program);
    const db::CatalogSnapshot a = db::CatalogSnapshot::read(made);
    const db::CatalogSnapshot b = db::CatalogSnapshot::read(program);
    EXPECT_EQ(a.columns, b.columns);
    EXPECT_EQ(a.views, b.views);
    EXPECT_TRUE(db::ensureLayout(made).isEmpty());
    // The connection is closed first because PostgreSQL will not drop a database that has open
    // connections.
    made.close();
    dropDatabase(code);
}

TEST(CreationScript, BatchesPlaceholdersAndTheTail)
{
    QTemporaryDir dir;
    const QString code = uniqueCode();
    // Every OTELADI is replaced by the code, even inside string literals, so 'OTELADI/OTELADI'
    // reads back as code/code; text after the last GO never runs.
    const QString path = writeScript(dir, QStringLiteral(
        "CREATE DATABASE \"OTELADI\"\nGO\nUSE OTELADI\nGO\n"
        "-- a comment\nCREATE TABLE A (X VARCHAR(40) DEFAULT 'OTELADI-OTELADI')\nGO\n"
        "INSERT INTO A (X) VALUES ('OTELADI/OTELADI')\nGO\n"
        "CREATE TABLE NEVER (Y INTEGER)\n"));
    db::RunCreationScript(path, code, TestDatabase::serverParams(), true);
    Database made;
    made.open(TestDatabase::serverParams(code));
    EXPECT_EQ(made.scalar(QStringLiteral("SELECT X FROM A")).toString(), code + u'/' + code);
    EXPECT_FALSE(made.tableExists(QStringLiteral("NEVER")));  // after the last GO
    made.close();
    // A failing batch stops a new company; an upgrade goes past it.
    const QString bad = writeScript(dir, QStringLiteral("CREATE DATABASE \"OTELADI\"\nGO\nUSE OTELADI\nGO\nCREATE TABLE\nGO\n"
                                                        "CREATE TABLE B (Y INTEGER)\nGO\n"));
    const QString code2 = uniqueCode();
    // With true (a new company), the malformed CREATE TABLE batch throws SqlError.
    EXPECT_THROW(db::RunCreationScript(bad, code2, TestDatabase::serverParams(), true), SqlError);
    dropDatabase(code2);
    // With false, the run goes past the failing batch and reports 2.
    EXPECT_EQ(db::RunCreationScript(bad, code2, TestDatabase::serverParams(), false), 2);
    dropDatabase(code);
    dropDatabase(code2);
}
