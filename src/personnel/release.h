#pragma once

#include "core/formseams.h"

#include <QString>
#include <QVariant>

namespace morvena {

class Database;
class TFSDM;

// "Standart İhbar Bilgilerini Aktar": the release rows "Hak edilmiş ücret"
// (summed over every payroll of the employee), "İhbar Tazminatı", "Kıdem
// Tazminatı" and one row per day kind, in one transaction. Only for a card
// without release rows (false then, nothing written). Needs the wage right:
// UserError "Giriş Yetkiniz Yok...".
bool addStandardReleaseRows(TFSDM& sdm, const QVariant& sicilId);

// Why the release form cannot be printed; empty when it can. From the tab
// (`fromTab`) the exit date and a payroll of the exit month (any year) are
// required too.
QString checkReleaseForm(Database& db, const QVariant& sicilId, bool fromTab);

// "Ibraname.fr3": "Sicil" the card row, "Firma" its company, "Ibraname" the
// release rows (NETODEME as NETKAZANC − OZELKESINTI).
PrintRequest releaseFormPrint(Database& db, const QVariant& sicilId);

}  // namespace morvena
