#pragma once

#include <QString>

namespace morvena {

class TFSDM;

// The service commands of the main menu that work on the data directly.

// Counters after a version upgrade: payroll and card numbers continue 100
// past the largest in use; payrolls without a company get the last company.
void repairCounters(TFSDM& sdm);

// Copies the card's identity fields into every payroll and recounts the
// paid-leave days of each payroll. Returns false when the system password
// was not given.
bool refreshPayrollsFromCards(TFSDM& sdm);

// Copies the criteria of the standard templates into the evaluation forms of
// the employees holding each template's position; returns the rows added, or
// -1 when the user declined.
int createPerformanceForms(TFSDM& sdm);

}  // namespace morvena
