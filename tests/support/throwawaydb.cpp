/*
 * Creates a throwaway test database for each engine and removes it afterwards: SQLite gets a file
 * in a temporary folder, and PostgreSQL gets a freshly named schema on the server named by
 * MORVENA_TEST_PG, made current through the connection's search_path option and dropped with
 * CASCADE in the destructor.
 */
#include "support/throwawaydb.h"

#include <QUuid>
#include <stdexcept>

namespace morvena::test {

namespace {

ConnectionParams serverFromEnvironment()
{
    const QString conninfo = qEnvironmentVariable("MORVENA_TEST_PG");
    // A missing setting throws, so the test fails instead of being skipped.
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
    // The name is "t_" followed by the first 16 hex digits of a random UUID.
    schema_ = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    Database admin;
    admin.open(params_);
    admin.exec(QStringLiteral("CREATE SCHEMA ") + schema_);
    // The new schema comes first on the search path and public after it, for every later
    // connection made with these parameters.
    params_.options = QStringLiteral("-c search_path=") + schema_ + QStringLiteral(",public");
}

TestDatabase::~TestDatabase()
{
    // An empty schema name means SQLite, whose file goes away with the temporary folder.
    if (schema_.isEmpty())
        return;
    try {
        Database admin;
        ConnectionParams p = params_;
        // The drop runs on a connection without the search_path option.
        p.options.clear();
        admin.open(p);
        // Any failure during the drop is swallowed, so the destructor never throws.
        admin.exec(QStringLiteral("DROP SCHEMA ") + schema_ + QStringLiteral(" CASCADE"));
    } catch (...) {
        // The server is thrown away after the run anyway.
    }
}

}  // namespace morvena::test
