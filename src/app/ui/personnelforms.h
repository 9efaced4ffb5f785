#pragma once

namespace morvena {

class TFMain;

// Registers the company, personnel card and definition screens.
void registerPersonnelForms(TFMain& main);

}  // namespace morvena
