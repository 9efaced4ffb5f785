/*
 * Decides what preparing a payroll from the personnel card does in the session's active company,
 * year and month, and then carries it out. cardPayrollStep runs its checks in order and returns
 * the first decision. prepareCardPayroll reruns that decision and prepares only when the step is
 * Ask.
 */
#include "personnel/cardpayroll.h"

#include "core/database.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "payroll/tfdm.h"

namespace morvena {

CardPayrollStep cardPayrollStep(TFSDM& sdm, const QVariant& sicilId)
{
    const Session& s = sdm.session();
    // The month as text is used only in the messages.
    const QString month = QString::number(s.ActiveMonth);
    auto refused = [](const QString& why) { return CardPayrollStep{CardPayrollStep::Refused, 0, why}; };
    if (!UserFlag(sdm, QStringLiteral("UCRETY")))
        return refused(QStringLiteral("Giriş Yetkiniz Yok..."));
    payroll::TFDM tfdm(sdm);
    if (tfdm.isLocked(s.ActiveCompanyId, s.ActiveYear, s.ActiveMonth))
        return refused(QStringLiteral("Bordrolar Kilitli Olduğundan İşlem İptal Edildi.!"));
    Database& db = sdm.DB();
    const ResultSet card = db.query(QStringLiteral("SELECT BORDROTIPI, ADI, SOYADI FROM PSICIL WHERE SICILID = ?"), {sicilId});
    const QString type = card.isEmpty() ? QString() : card.value(0, 0).toString();
    // A parameter record must exist for the card's payroll type, company and year, with the active
    // month inside AY..AYBITIS. A missing card leaves the type empty and is checked as such.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM PPARAMETRE WHERE BORDROTIPI = ? AND ? BETWEEN AY AND AYBITIS AND YIL = ? "
                                 "AND FIRMAID = ?"),
                  {type, s.ActiveMonth, s.ActiveYear, s.ActiveCompanyId})
            .toInt()
        == 0)
        return refused(type + QStringLiteral(" BordroTipi İçin ") + month + QStringLiteral(". Aya Ait Parametreler Hazır Değil !"));
    // An existing payroll is matched by month, year and SICILID. It is opened before the
    // employment check runs.
    const QVariant existing =
        db.scalar(QStringLiteral("SELECT BORDROID FROM PBORDRO WHERE AY = ? AND YIL = ? AND SICILID = ?"), {s.ActiveMonth, s.ActiveYear, sicilId});
    if (!existing.isNull())
        return {CardPayrollStep::OpenExisting, existing.toInt(), {}};
    // SICILID is bound first because its placeholder comes before the shared condition's own
    // parameters.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM PSICIL WHERE SICILID = ? AND ") + payroll::preparableCardCondition(),
                  QVariantList{sicilId} + payroll::preparableCardParams(s.ActiveCompanyId, s.ActiveYear, s.ActiveMonth))
            .toInt()
        == 0)
        return refused(QStringLiteral("Seçmiş Olduğunuz Personel Aktif Dönem İçinde Olmadığından Bordro Hazırlanamaz.."));
    return {CardPayrollStep::Ask, 0,
            card.value(0, 1).toString() + u' ' + card.value(0, 2).toString() + QStringLiteral(" İçin ") + month
                + QStringLiteral(". Aya Ait Bordro Hazırlanacaktır ; Emin misiniz ?")};
}

// Rerunning the step means the right, lock, parameter and employment checks hold at the moment of
// preparing, not only when the question was asked.
int prepareCardPayroll(TFSDM& sdm, const QVariant& sicilId)
{
    const CardPayrollStep step = cardPayrollStep(sdm, sicilId);
    if (step.kind == CardPayrollStep::Refused)
        throw UserError(step.message);
    if (step.kind == CardPayrollStep::OpenExisting)
        return step.bordroId;
    payroll::TFDM tfdm(sdm);
    return tfdm.prepareOne(sicilId.toInt());
}

}  // namespace morvena
