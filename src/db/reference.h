#pragma once

#include <QStringList>

namespace morvena {
class TFSDM;
}

namespace morvena::db {

// The code tables that have fixed rows, in the order they are filled.
QStringList referenceTables();

// Inserts the fixed rows of one table (each row its own statement, all in
// one transaction). PMESAI and PEKLER take their keys from the counters of
// the same name. The caller decides whether the table must be empty first.
// Returns the number of rows inserted; throws UserError on failure.
int insertReferenceRows(TFSDM& sdm, const QString& table);

// Fills every reference table that has no rows; returns the tables filled.
QStringList fillEmptyReferenceTables(TFSDM& sdm);

}  // namespace morvena::db
