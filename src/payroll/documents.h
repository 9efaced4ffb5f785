#pragma once

#include "core/formseams.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace morvena {
class Database;
}

namespace morvena::payroll {

// The employment documents of an employee: 1 warning letter, 2 minutes of
// absence, 3 paid annual leave, 4 unpaid leave.
enum DocumentKind { Warning = 1, Minutes = 2, PaidLeave = 3, UnpaidLeave = 4 };

bool isDocumentKind(int kind);
// "IHTAR", "TUTANAK", "YILLIKIZIN", "UCRETSIZIZIN".
QString documentType(int kind);
// "İhtarname Listesi", …
QString documentListCaption(int kind);
// Whether the leave fields belong to the kind.
bool documentHasLeave(int kind);

// What a new document starts with.
struct DocumentDefaults {
    QString tur;
    QString aciklama;
    QDate tarih;
    QDateTime saat;
    // Leave kinds only.
    QDate izinBas, izinSon;
    int izinGun = 0, izinYili = 0;
};

// The standard text of the kind for the employee, dated `now`.
DocumentDefaults documentDefaults(int kind, const QString& adi, const QString& soyadi, const QString& gorevi, const QDateTime& now);

// The document's layout with its row, the card's company and the card.
PrintRequest documentPrint(Database& db, int kind, int ihtarId);

// "FIhbarKidem_1.FRF" with the employee's stored notice and severance row.
PrintRequest severancePrint(Database& db, int sicilId);

}  // namespace morvena::payroll
