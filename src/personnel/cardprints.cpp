/*
 * Builds print requests: a layout name plus named datasets, each one a query result keyed by the
 * card's SICILID. cardDataset and companyDataset are shared by the layouts.
 */
#include "personnel/cardprints.h"

#include "core/database.h"
#include "core/sqlerror.h"

namespace morvena {

PrintDataset cardDataset(Database& db, const QVariant& sicilId)
{
    return {QStringLiteral("Sicil"), db.query(QStringLiteral("SELECT * FROM PSICIL WHERE SICILID = ?"), {sicilId})};
}

PrintDataset companyDataset(Database& db, const QVariant& sicilId)
{
    // The company row is joined through the card's FIRMA. A card with no matching company gives an
    // empty dataset.
    return {QStringLiteral("Firma"),
            db.query(QStringLiteral("SELECT F.* FROM PFIRMA F, PSICIL S WHERE F.FIRMAID = S.FIRMA AND S.SICILID = ?"), {sicilId})};
}

PrintRequest identityNotificationPrint(Database& db, const QVariant& sicilId, const QString& issuerSicilNo)
{
    if (issuerSicilNo.trimmed().isEmpty())
        throw UserError(QStringLiteral("Sicil Nosu Boş Bırakılamaz.Sicil Nosunu Kontrol Ediniz.."));
    // The issuer is looked up by SICILNO as given, and the whole result becomes the "Duzenleyen"
    // dataset.
    const ResultSet issuer = db.query(QStringLiteral("SELECT * FROM PSICIL WHERE SICILNO = ?"), {issuerSicilNo});
    if (issuer.isEmpty())
        throw UserError(QStringLiteral("Girdiğiniz Sicil Nosuna Ait Bilgi Bulunamadı.Sicil Nosunu Kontrol Ediniz.."));
    PrintRequest request;
    request.layout = QStringLiteral("KIMLIKBILDIRIM.frf");
    request.datasets << cardDataset(db, sicilId) << PrintDataset{QStringLiteral("Duzenleyen"), issuer} << companyDataset(db, sicilId);
    return request;
}

PrintRequest contractPrint(Database& db, const QVariant& sicilId)
{
    PrintRequest request;
    request.layout = QStringLiteral("FSozlesme.FR3");
    request.datasets << cardDataset(db, sicilId);
    return request;
}

PrintRequest receiptPrint(Database& db, const QVariant& sicilId)
{
    PrintRequest request;
    request.layout = QStringLiteral("POMakbuz");
    request.datasets << cardDataset(db, sicilId)
                     << PrintDataset{QStringLiteral("Hesap"),
                                     db.query(QStringLiteral("SELECT * FROM PBORCISL WHERE SICILID = ? ORDER BY TARIH, ID"), {sicilId})};
    return request;
}

}  // namespace morvena
