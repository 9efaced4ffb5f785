#pragma once

#include "cli/options.h"

namespace morvena {
class Prompter;
class TFSDM;
}

namespace morvena::cli {

// payroll prepare|calc --company N --year Y --month M [--parameter ID] [--diff],
// payroll report LAYOUT …
int runPayrollCommand(TFSDM& sdm, const Options& o, Prompter& prompter);

// The company named on the command line must be one the user may work with.
void requireCompanyAllowed(TFSDM& sdm, int company);

}  // namespace morvena::cli
