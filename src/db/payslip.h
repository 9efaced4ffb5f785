#pragma once

#include "core/database.h"

namespace morvena::db {

// Payslip rows of a month: at most 10,000 payrolls whose department code,
// employee number and group match the three LIKE patterns ("%" for all),
// ordered by department code, first name and surname.
ResultSet QHesapPusula(Database& db, int month, int year, const QString& depKoduPattern, const QString& sicilIdPattern,
                       const QString& grubuPattern);

}  // namespace morvena::db
