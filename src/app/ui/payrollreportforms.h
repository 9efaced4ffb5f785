#pragma once

namespace morvena {

class TFMain;

// The payroll's reports, severance calculator and employment documents:
// their forms, dialogs and menu commands.
void registerPayrollReportForms(TFMain& main);

}  // namespace morvena
