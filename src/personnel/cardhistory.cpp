/*
 * Copies the card's current row into PSICESKI as a history row, unless a history row of the same
 * card already holds the same compared values. The copy is behind a user right and runs in a
 * transaction. sameAsCard builds the NOT EXISTS condition from the compared column lists, and
 * kHistoryColumns names what is copied.
 */
#include "personnel/cardhistory.h"

#include "core/database.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"

#include <QStringList>

namespace morvena {

namespace {

// Every column a history row keeps.
const char* const kHistoryColumns[] = {
    "SICILID", "BORDROTIPI", "ADI", "SOYADI", "GOREVI", "GRUBU", "UCRET", "UCRETDVZ", "UCRETTIPI", "UCRETSTATUSU", "ISEGIRIS",
    "ISTENAYRILIS", "UNVANID", "DEPT", "EBICN", "EBGG", "EBCG", "EK2ICN", "ISKURICN", "ADRES1", "ADRES2", "ADRES3", "ADRESIL",
    "ACILKISI1", "ACILTEL1", "ACILKISI2", "ACILTEL2", "TEL1", "TEL2", "FAX", "CEP", "TCKIMLIKNO", "BABAADI", "ANAADI", "KANGRUBU",
    "UYRUGU", "MEDENIHALI", "ONCEKISOYADI", "GOREVYERI", "GOREVALANI", "SEZISBASTARIH", "VIZBASTARIH", "VIZBITISTARIH", "ITVNEDEN",
    "ITBASTARIH", "ITBITTARIH"};

// The columns whose change makes a new history row; the rest ride along.
const char* const kComparedNumbers[] = {"ISEGIRIS", "ISTENAYRILIS", "UCRET", "UNVANID"};
// Columns copied but listed in neither compared list, such as EBCG, SEZISBASTARIH or the visa
// dates, are stored but do not by themselves start a new row.
const char* const kComparedTexts[] = {"BORDROTIPI", "ADI", "SOYADI", "GOREVI", "GRUBU", "UCRETDVZ", "UCRETTIPI", "UCRETSTATUSU", "DEPT",
                                      "EBICN", "EBGG", "EK2ICN", "ISKURICN", "ADRES1", "ADRES2", "ADRES3", "ADRESIL", "ACILKISI1",
                                      "ACILTEL1", "ACILKISI2", "ACILTEL2", "TEL1", "TEL2", "FAX", "CEP", "TCKIMLIKNO", "BABAADI",
                                      "ANAADI", "KANGRUBU", "UYRUGU", "MEDENIHALI", "ONCEKISOYADI", "GOREVYERI", "GOREVALANI",
                                      "ITVNEDEN"};

// Number and date columns match when equal or both NULL. Text columns match after COALESCE to '',
// so NULL and '' count as equal; for ADI this gives "COALESCE(E.ADI, '') = COALESCE(S.ADI, '')".
// The terms are joined with AND after the SICILID match.
QString sameAsCard()
{
    QStringList terms{QStringLiteral("E.SICILID = S.SICILID")};
    for (const char* c : kComparedNumbers)
        terms << QStringLiteral("(E.%1 = S.%1 OR (E.%1 IS NULL AND S.%1 IS NULL))").arg(QString::fromLatin1(c));
    for (const char* c : kComparedTexts)
        terms << QStringLiteral("COALESCE(E.%1, '') = COALESCE(S.%1, '')").arg(QString::fromLatin1(c));
    return terms.join(QStringLiteral(" AND "));
}

}  // namespace

HistoryCopy copyCardHistory(TFSDM& sdm, const QVariant& sicilId)
{
    // The right is checked before any database work.
    if (!UserFlag(sdm, QStringLiteral("IKPY")))
        throw UserError(QStringLiteral("Yetkiniz Yok..."));
    QStringList columns;
    for (const char* c : kHistoryColumns)
        columns << QString::fromLatin1(c);
    const QString list = columns.join(QStringLiteral(", "));
    Database& db = sdm.DB();
    Transaction tx(db);
    // The target list and the S.-prefixed select list come from the same columns in the same
    // order. An id with no card selects nothing, so the result is Unchanged.
    const int written = db.exec(QStringLiteral("INSERT INTO PSICESKI (%1) SELECT %2 FROM PSICIL S WHERE S.SICILID = ? "
                                               "AND NOT EXISTS (SELECT 1 FROM PSICESKI E WHERE %3)")
                                    .arg(list, QStringLiteral("S.") + columns.join(QStringLiteral(", S.")), sameAsCard()),
                                {sicilId});
    tx.commit();
    return written > 0 ? HistoryCopy::Written : HistoryCopy::Unchanged;
}

QString historyCopyMessage(HistoryCopy outcome)
{
    return outcome == HistoryCopy::Written
               ? QStringLiteral("Üzerinde Değişiklik Yaptığınız Bilgiler Eski Çalışma Bilgilerine Yedeklendi..")
               : QStringLiteral("Değişiklik Yapılmadığından İşlemler Aktarılmadı..");
}

}  // namespace morvena
