#pragma once

#include "core/database.h"

#include <QStringList>

namespace morvena {
class TFSDM;
}

namespace morvena::db {

// Other company databases of the server, from the server's own list (never
// the maintenance databases nor the one in use).
QStringList serverDatabases(TFSDM& sdm);

// Connection to a database taken from that list; a name that is not in it
// is refused, so nothing typed reaches a statement or a connection.
ConnectionParams serverSource(TFSDM& sdm, const QString& name);
// Connection to another SQLite file (a file the user chose).
ConnectionParams desktopSource(const QString& file);

// Copies one table from another database into the current one: every
// column both have, keys included; with deleteFirst the current rows go
// first. One transaction: the table is copied whole or left as it was.
int copyTableFromDatabase(TFSDM& sdm, const ConnectionParams& source, const QString& table, bool deleteFirst);

}  // namespace morvena::db
