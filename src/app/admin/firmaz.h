#pragma once

class QWidget;

namespace morvena {

class TFSDM;
class TFStdDao;

// "FIRMAZ": the company fields the premium declaration requires, on the
// older list form over the companies the user may see.
TFStdDao* makeCompanyDeclarationFields(TFSDM& sdm, QWidget* parent);

}  // namespace morvena
