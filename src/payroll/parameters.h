#pragma once

#include "payroll/payrollmodel.h"

#include <QString>

namespace morvena {
class Database;
}

namespace morvena::payroll {

// The save checks of a parameter record, in their order: the message of
// the first that fails, or empty. Ranges of one company, payroll type and
// year may not intersect at all.
QString checkParameterRecord(Database& db, const ParamRecord& p);

// Deletes a parameter record with its day kinds and additions; refused
// (UserError) while payrolls of its months and payroll type exist.
void deleteParameterRecord(Database& db, int parametreId);

// "Standart Mesaileri Aktar" / "Standart Ekleri Aktar": the kinds the
// record lacks, with their standard coefficient or amount. Return the rows added.
int transferStandardDayKinds(Database& db, int parametreId);
int transferStandardAdditions(Database& db, int parametreId);

}  // namespace morvena::payroll
