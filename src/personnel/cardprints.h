#pragma once

#include "core/formseams.h"

#include <QString>
#include <QVariant>

namespace morvena {

class Database;

// Datasets the card's layouts share: "Sicil" the card row, "Firma" the
// card's company row.
PrintDataset cardDataset(Database& db, const QVariant& sicilId);
PrintDataset companyDataset(Database& db, const QVariant& sicilId);

// "KIMLIKBILDIRIM.frf": "Sicil", "Duzenleyen" (the card of the registry
// number of the person who issues it), "Firma". Throws UserError when the
// number is empty or names no card.
PrintRequest identityNotificationPrint(Database& db, const QVariant& sicilId, const QString& issuerSicilNo);

// "FSozlesme.FR3": "Sicil".
PrintRequest contractPrint(Database& db, const QVariant& sicilId);

// "POMakbuz": "Sicil" and "Hesap", the card's account movements (PBORCISL)
// by date.
PrintRequest receiptPrint(Database& db, const QVariant& sicilId);

}  // namespace morvena
