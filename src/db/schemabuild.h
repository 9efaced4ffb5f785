#pragma once

#include "core/database.h"

namespace morvena::db {

// Creates every table of the layout that the database lacks (with its
// indexes and, on PostgreSQL, its foreign keys). Returns the tables created.
QStringList createMissingTables(Database& db);

}  // namespace morvena::db
