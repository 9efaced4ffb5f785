#pragma once

namespace morvena {

class FormOpener;
class TFMain;

// Fills the seams every list form starts with: help, column chooser, rights
// form, log list, languages, text editor, calculator and the spreadsheet
// export of the program.
void installListFormSeams(TFMain& main, FormOpener& forms);

}  // namespace morvena
