#pragma once

#include "core/database.h"

#include <QString>
#include <functional>

namespace morvena {
class TFSDM;
}

namespace morvena::db {

// The creation script of a company database on the server: every table,
// key, function and view of the layout, "OTELADI" standing for the company
// code, batches ended by "GO" lines, and "USE OTELADI" switching from the
// server's maintenance database to the new one.
QString creationScriptText();

// Writes "DB/dbscript.sql" under the installation folder when it is missing.
QString ensureCreationScriptFile(TFSDM& sdm);

// Runs a creation script for a company code. Batches before "USE" run on
// the maintenance connection, the rest on the new database. Lines after the
// last "GO" are not run. With stopOnError a failing batch throws SqlError;
// otherwise it is skipped. Returns the number of batches run.
int RunCreationScript(const QString& scriptPath, const QString& companyCode, const ConnectionParams& maintenance,
                      bool stopOnError);

}  // namespace morvena::db
