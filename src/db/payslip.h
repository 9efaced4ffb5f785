#pragma once

#include "core/database.h"

#include <QList>
#include <optional>

namespace morvena::db {

// Payslip rows of a month: at most 10,000 payrolls whose department code,
// employee number and group match the three LIKE patterns ("%" for all),
// ordered by department code, first name and surname; with `companies`,
// only payrolls of those companies.
ResultSet QHesapPusula(Database& db, int month, int year, const QString& depKoduPattern, const QString& sicilIdPattern,
                       const QString& grubuPattern, const std::optional<QList<int>>& companies = std::nullopt);

}  // namespace morvena::db
