/*
 * Save checks, deletion and standard-kind transfer for payroll parameter records, with their
 * day-kind coefficients (PARAMMESAI) and addition amounts (PARAMEKLER). checkParameterRecord
 * returns the first failing message in a fixed order and ends with the tariff limit check.
 * deleteParameterRecord runs in one transaction and refuses while payrolls fall in the record's
 * range. The transfers copy the standard PMESAI and PEKLER rows that the record lacks.
 */
#include "payroll/parameters.h"

#include "core/database.h"
#include "core/sqlerror.h"
#include "payroll/taxtariff.h"

namespace morvena::payroll {

QString checkParameterRecord(Database& db, const ParamRecord& p)
{
    // The minimum-living amount is checked before the required fields, so its message comes first.
    if (p.agiTutar == 0)
        return QStringLiteral("Asgari Geçim Hesaplamasında Kullanılacak Tutarı Giriniz...");
    // Checked top to bottom, and the first empty field's message is returned.
    const struct {
        bool empty;
        const char* message;
    } required[] = {
        {p.firmaId == 0, "FİRMA Bilgisi Girilmelidir."},
        {p.bordroTipi.trimmed().isEmpty(), "BORDROTİPİ Bilgisi Girilmelidir."},
        {p.yil == 0, "YIL Bilgisi Girilmelidir."},
        {p.ay == 0, "AY Başlangıç Bilgisi Girilmelidir."},
        {p.ayBitis == 0, "AY Bitiş Bilgisi Girilmelidir."},
        {p.sskTaban == 0, "SSKTABAN Bilgisi Girilmelidir."},
        {p.sskTavan == 0, "SSKTAVAN Bilgisi Girilmelidir."},
        {p.calGunu == 0, "ÇALIŞMA GÜNÜ Bilgisi Girilmelidir."},
        {p.calSaati == 0, "ÇALIŞMA SAATİ Bilgisi Girilmelidir."},
    };
    for (const auto& r : required)
        if (r.empty)
            return QString::fromUtf8(r.message);
    // Month 3 to month 2 is rejected, as is a start of 0 or an end of 13.
    if (p.ay < 1 || p.ay > p.ayBitis || p.ayBitis > 12)
        return QStringLiteral("Başlangıç ayı 1 ile 12 arasında olmalı ve bitiş ayından büyük olmamalıdır.");
    // Any intersecting range counts, an enclosing one too.
    const int overlapping = db.scalar(QStringLiteral("SELECT COUNT(*) FROM PPARAMETRE WHERE YIL = ? AND BORDROTIPI = ? "
                                                     "AND FIRMAID = ? AND PARAMETREID <> ? AND AY <= ? AND AYBITIS >= ?"),
                                      {p.yil, p.bordroTipi, p.firmaId, p.parametreId, p.ayBitis, p.ay})
                                .toInt();
    if (overlapping > 0)
        return QStringLiteral("Başlangıç ve Bitiş Ayı Aralıkları Daha Önceden Tanımlanan Aralıklar Arasında.Kontrol Ediniz..");
    // The tariff check has the last word, and its empty result means the record passes.
    return tariffLimitProblem(p);
}

void deleteParameterRecord(Database& db, int parametreId)
{
    // The check and the delete see the same payrolls.
    Transaction tx(db);
    // An id with no record returns without deleting anything.
    const ResultSet r = db.query(QStringLiteral("SELECT YIL, AY, AYBITIS, BORDROTIPI FROM PPARAMETRE WHERE PARAMETREID = ?"),
                                 {parametreId});
    if (r.isEmpty())
        return;
    // Payrolls are matched by the year, by a month inside AY..AYBITIS, and by the payroll type on
    // the employee's card.
    const bool used = !db.query(QStringLiteral("SELECT 1 FROM PBORDRO INNER JOIN PSICIL ON PSICIL.SICILID = PBORDRO.SICILID "
                                               "WHERE PBORDRO.AY BETWEEN ? AND ? AND PBORDRO.YIL = ? AND PSICIL.BORDROTIPI = ? LIMIT 1"),
                                {r.value(0, 1), r.value(0, 2), r.value(0, 0), r.value(0, 3)})
                           .isEmpty();
    if (used)
        throw UserError(QStringLiteral("Bu Parametreler İle Hazırlanmış Bordrolar Olduğundan Silinemez.."));
    // The day kinds and additions go first, then the record itself.
    db.exec(QStringLiteral("DELETE FROM PARAMMESAI WHERE PARAMETREID = ?"), {parametreId});
    db.exec(QStringLiteral("DELETE FROM PARAMEKLER WHERE PARAMETREID = ?"), {parametreId});
    db.exec(QStringLiteral("DELETE FROM PPARAMETRE WHERE PARAMETREID = ?"), {parametreId});
    tx.commit();
}

int transferStandardDayKinds(Database& db, int parametreId)
{
    // The IS NOT NULL filter matters: a NULL in a NOT IN list makes the condition unknown for
    // every row, and then nothing would be copied. Running the transfer again adds nothing.
    return db.exec(QStringLiteral("INSERT INTO PARAMMESAI (MESAIID, PARAMETREID, KATSAYI) SELECT MOTOID, ?, KATSAYI FROM PMESAI "
                                  "WHERE MOTOID NOT IN (SELECT MESAIID FROM PARAMMESAI WHERE PARAMETREID = ? AND MESAIID IS NOT NULL)"),
                   {parametreId, parametreId});
}

int transferStandardAdditions(Database& db, int parametreId)
{
    // Kinds already there are skipped, as with the day kinds.
    return db.exec(QStringLiteral("INSERT INTO PARAMEKLER (EKID, PARAMETREID, TUTAR) SELECT EKOTOID, ?, TUTAR FROM PEKLER "
                                  "WHERE EKOTOID NOT IN (SELECT EKID FROM PARAMEKLER WHERE PARAMETREID = ? AND EKID IS NOT NULL)"),
                   {parametreId, parametreId});
}

}  // namespace morvena::payroll
