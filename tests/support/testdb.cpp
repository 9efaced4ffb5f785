#include "support/testdb.h"

#include "db/hooks.h"
#include "db/layout.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QUuid>

namespace morvena::test {

namespace {

ConnectionParams serverFromEnvironment()
{
    const QString conninfo = qEnvironmentVariable("MORVENA_TEST_PG");
    if (conninfo.isEmpty())
        throw std::runtime_error("MORVENA_TEST_PG is not set: run the tests through scripts/test "
                                 "(or scripts/with-postgres), which starts the PostgreSQL test server");
    return ConnectionParams::fromConninfo(conninfo);
}

}  // namespace

ConnectionParams TestDatabase::serverParams(const QString& database)
{
    ConnectionParams p = serverFromEnvironment();
    p.database = database;
    return p;
}

TestDatabase::TestDatabase(Engine e)
{
    if (e == Engine::SQLite) {
        dir_ = std::make_unique<QTemporaryDir>();
        params_.engine = Engine::SQLite;
        params_.database = dir_->filePath(QStringLiteral("test.db"));
        return;
    }
    params_ = serverFromEnvironment();
    schema_ = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    Database admin;
    admin.open(params_);
    admin.exec(QStringLiteral("CREATE SCHEMA ") + schema_);
    params_.options = QStringLiteral("-c search_path=") + schema_ + QStringLiteral(",public");
}

TestDatabase::~TestDatabase()
{
    if (schema_.isEmpty())
        return;
    try {
        Database admin;
        ConnectionParams p = params_;
        p.options.clear();
        admin.open(p);
        admin.exec(QStringLiteral("DROP SCHEMA ") + schema_ + QStringLiteral(" CASCADE"));
    } catch (...) {
        // The server is thrown away after the run anyway.
    }
}

std::string engineTestName(const ::testing::TestParamInfo<Engine>& info)
{
    return engineName(info.param).toStdString();
}

void DbTest::SetUp()
{
    tdb = std::make_unique<TestDatabase>(GetParam());
    home = std::make_unique<QTemporaryDir>();
    sdm = std::make_unique<TFSDM>(InstallDir(home->path()), QStringList{}, &prompter);
    db::installSchemaHooks(*sdm);
    sdm->setDirectConnection(tdb->params());
    ASSERT_TRUE(sdm->ConnectDatabase());
    db::ensureLayout(sdm->DB());
}

void DbTest::TearDown()
{
    sdm.reset();
    tdb.reset();
}

}  // namespace morvena::test
