#pragma once

namespace morvena {

class TFMain;

// Reporting in the program: the shipped definitions, the "report:" kind,
// "Raporla", the user report menu, the print seam and what the list forms
// hand over to reports.
void registerReportForms(TFMain& main);

}  // namespace morvena
