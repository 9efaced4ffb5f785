/*
 * Builds and checks a card's release (ibraname) rows in PIHBAR. addStandardReleaseRows seeds them
 * from every payroll of the card. checkReleaseForm tells whether the form may be printed, and
 * releaseFormPrint assembles the print request from the card, its company and the release rows.
 */
#include "personnel/release.h"

#include "core/database.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "personnel/cardprints.h"

namespace morvena {

namespace {

// This text is both the TUR inserted below and the key of the UPDATE that fills in the totals, so
// the two uses must stay equal.
const QString kEarnedWage = QStringLiteral("Hak edilmiş ücret");

}  // namespace

bool addStandardReleaseRows(TFSDM& sdm, const QVariant& sicilId)
{
    if (!UserFlag(sdm, QStringLiteral("UCRETY")))
        throw UserError(QStringLiteral("Giriş Yetkiniz Yok..."));
    Database& db = sdm.DB();
    Transaction tx(db);
    // The check runs inside the transaction. Returning false leaves without a commit, having
    // written nothing.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM PIHBAR WHERE SICILID = ?"), {sicilId}).toInt() > 0)
        return false;
    for (const QString& kind : {kEarnedWage, QStringLiteral("İhbar Tazminatı"), QStringLiteral("Kıdem Tazminatı")})
        db.exec(QStringLiteral("INSERT INTO PIHBAR (SICILID, TUR) VALUES (?, ?)"), {sicilId, kind});
    // The sums cover every payroll of the card in any year. YASALKESINTI is the summed gap between
    // the SSK base and the net wage.
    const ResultSet sums = db.query(QStringLiteral("SELECT SUM(NETODENEN), SUM(SSKMATRAH), SUM(NETUCRET), SUM(SSKMATRAH - NETUCRET) "
                                                   "FROM PBORDRO WHERE SICILID = ?"),
                                    {sicilId});
    // Only the earned-wage row gets the totals; the two compensation rows keep just SICILID and
    // TUR.
    db.exec(QStringLiteral("UPDATE PIHBAR SET NETODEME = ?, BRUTKAZANC = ?, NETKAZANC = ?, YASALKESINTI = ? WHERE SICILID = ? AND TUR = ?"),
            {sums.value(0, 0), sums.value(0, 1), sums.value(0, 2), sums.value(0, 3), sicilId, kEarnedWage});
    // Each day kind's share of the payroll's month wage, over every payroll.
    db.exec(QStringLiteral("INSERT INTO PIHBAR (SICILID, TUR, BRUTKAZANC) "
                           "SELECT ?, K.MADI, SUM(B.MKAZANC / COALESCE(NULLIF(B.SSKESASGUN, 0), 1) * M.GUN) "
                           "FROM PBORDROMESAI M, PBORDRO B, PMESAI K "
                           "WHERE B.SICILID = ? AND M.BORDROID = B.BORDROID AND M.MESAIID = K.MOTOID GROUP BY K.MADI"),
            {sicilId, sicilId});
    tx.commit();
    return true;
}

QString checkReleaseForm(Database& db, const QVariant& sicilId, bool fromTab)
{
    // The checks run in order: release rows first, then the exit date, then a payroll of the exit
    // month.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM PIHBAR WHERE SICILID = ?"), {sicilId}).toInt() == 0)
        return QStringLiteral("İhbar Kazanç Bilgileri Girilmemiş.Kontrol Ediniz..");
    if (!fromTab)
        return {};
    const QDate exit = db.scalar(QStringLiteral("SELECT ISTENAYRILIS FROM PSICIL WHERE SICILID = ?"), {sicilId}).toDate();
    if (!exit.isValid())
        return QStringLiteral("Personelin Çıkışı Yapılmamış.Kontrol Ediniz..");
    // Only AY is compared, so a payroll of the exit month in any year is enough.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM PBORDRO WHERE SICILID = ? AND AY = ?"), {sicilId, exit.month()}).toInt() == 0)
        return QStringLiteral("Personelin Çıkış Tarihine Göre Bordrosu Yapılmamış.Kontrol Ediniz..");
    return {};
}

PrintRequest releaseFormPrint(Database& db, const QVariant& sicilId)
{
    PrintRequest request;
    request.layout = QStringLiteral("Ibraname.fr3");
    // NETODEME is computed here with nulls treated as 0, not read from the stored column. The rows
    // come in IHBARID order.
    request.datasets << cardDataset(db, sicilId)
                     << companyDataset(db, sicilId)
                     << PrintDataset{QStringLiteral("Ibraname"),
                                     db.query(QStringLiteral("SELECT IHBARID, SICILID, TUR, BRUTKAZANC, YASALKESINTI, OZELKESINTI, "
                                                             "NETKAZANC, COALESCE(NETKAZANC, 0) - COALESCE(OZELKESINTI, 0) AS NETODEME "
                                                             "FROM PIHBAR WHERE SICILID = ? ORDER BY IHBARID"),
                                              {sicilId})};
    return request;
}

}  // namespace morvena
