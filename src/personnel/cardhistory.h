#pragma once

#include <QString>
#include <QVariant>

namespace morvena {

class TFSDM;

enum class HistoryCopy { Written, Unchanged };

// "Kart Üzerindeki Değişiklikleri Yedekle": the card's employment, address
// and identity columns copied to PSICESKI, unless a row with the same values
// is there already (NULL and empty count as equal, so a second press writes
// nothing). Needs the personnel-management right: UserError "Yetkiniz Yok...".
HistoryCopy copyCardHistory(TFSDM& sdm, const QVariant& sicilId);
// What the screen says after the copy.
QString historyCopyMessage(HistoryCopy outcome);

}  // namespace morvena
