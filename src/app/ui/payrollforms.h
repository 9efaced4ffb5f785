#pragma once

namespace morvena {

class TFMain;

// The payroll's forms: parameters, payroll records and the quick timesheet.
void registerPayrollForms(TFMain& main);

}  // namespace morvena
