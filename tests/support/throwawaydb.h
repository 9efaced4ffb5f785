#pragma once

#include "core/database.h"

#include <QTemporaryDir>
#include <memory>

namespace morvena::test {

// A throwaway database: a temporary SQLite file, or a fresh schema on the
// PostgreSQL test server named by MORVENA_TEST_PG (started by
// scripts/with-postgres). A missing server fails the test; it never skips.
class TestDatabase {
public:
    explicit TestDatabase(Engine e);
    ~TestDatabase();
    const ConnectionParams& params() const { return params_; }
    Engine engine() const { return params_.engine; }
    // Parameters of the server's maintenance database (for creating databases).
    static ConnectionParams serverParams(const QString& database = QStringLiteral("postgres"));

private:
    ConnectionParams params_;
    QString schema_;
    std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace morvena::test
