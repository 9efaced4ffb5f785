#pragma once

#include "core/resultset.h"
#include "payroll/payrollmodel.h"

#include <QStringList>
#include <QVariantList>

namespace morvena::payroll {

// Reading the payroll tables into their structs and writing them back.

Payroll payrollFromRow(const ResultSet& r, int row);
// Columns of PBORDRO the preparation and the calculation write, and the
// record's values for them in the same order.
const QStringList& payrollWrittenColumns();
QVariantList payrollWrittenValues(const Payroll& p);

Card cardFromRow(const ResultSet& r, int row);
ParamRecord paramFromRow(const ResultSet& r, int row);
DayKind dayKindFromRow(const ResultSet& r, int row);
AdditionKind additionKindFromRow(const ResultSet& r, int row);

}  // namespace morvena::payroll
