#pragma once

#include "core/database.h"

#include <QString>

namespace morvena {
class TFSDM;
}

namespace morvena::db {

// A company code typed for a new database: letters, digits and underscore.
bool isValidCompanyCode(const QString& code);

// The server's maintenance connection (PostgreSQL "postgres") built from
// the current location.
ConnectionParams maintenanceParams(TFSDM& sdm);

// Makes the database of a company code with the whole layout: on the server
// a new database through the creation script, otherwise "DB/<code>.db".
// Returns the database name or file path. Throws UserError.
QString createCompanyDatabase(TFSDM& sdm, const QString& code);

// The operator commands, asking what they need through the prompter and
// guarded by the system password. They return false when stopped.
bool CreateCompanyDatabase(TFSDM& sdm);
bool UpgradeDatabaseVersion(TFSDM& sdm);
bool CompactDesktopDatabase(TFSDM& sdm);

// Whether no other connection uses a SQLite file: the journal mode can only
// be switched while nobody else has the file open.
bool sqliteFileIsFree(const QString& path);

}  // namespace morvena::db
