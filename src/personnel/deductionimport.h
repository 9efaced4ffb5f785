#pragma once

#include "forms/sheetreader.h"

#include <QString>
#include <functional>
#include <vector>

namespace morvena {

class TFSDM;

// One row of a deduction sheet (telephone bills and the like): the amount
// goes to the payroll of that employee, company and month.
struct DeductionRow {
    int line = 0;  // the sheet's own line number, for messages
    int year = 0;
    int month = 0;
    int company = 0;
    QString registryNo;
    double amount = 0;
};

// The payroll column the import fills (CONFIG "Bordro" / "Excelden Telefon
// Aktarim Kullanilacak Alan"); only the advance and deduction columns are
// accepted. Throws UserError naming a setting that is not one of them.
QString deductionTargetColumn(TFSDM& sdm);

// The rows of a sheet whose first row names YIL, AY, FIRMANO, SICILNO and
// ONCEKIAVANS; rows without an amount are left out. Throws UserError naming
// the missing column or the row whose number cannot be read.
std::vector<DeductionRow> deductionRows(const std::vector<SheetRow>& sheet);

// Writes the amounts into the month's payrolls whose target column is still
// empty or 0, all or nothing. Before any write: the wage right, the user's
// companies, one row per payroll, each row's period open (not locked) and
// the first row's month prepared. Returns how many payrolls took an amount;
// throws UserError with the message to show.
int importDeductions(TFSDM& sdm, const std::vector<DeductionRow>& rows,
                     const std::function<void(int done, int total)>& progress = {});

}  // namespace morvena
