#pragma once

#include <QStringList>

namespace morvena {

// Version of the PostgreSQL compatibility functions; raise it when the list changes.
constexpr int kPostgresCompatVersion = 1;

// CREATE OR REPLACE statements for the functions SQLite gets from
// registerSqliteFunctions, plus round(float8, int).
QStringList postgresCompatStatements();

}  // namespace morvena
