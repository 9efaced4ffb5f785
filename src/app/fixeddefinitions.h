#pragma once

#include <QString>

namespace morvena {

class TFSDM;

// Definition commands that offer the fixed rows when their table is empty.
// Returns true when the rows were inserted.
bool offerFixedDefinitions(TFSDM& sdm, const QString& table);

// "Parametreleri Otomatik Oluştur": replaces the declaration code tables with
// their fixed rows after the question. True when done.
bool createDeclarationParameters(TFSDM& sdm);

}  // namespace morvena
