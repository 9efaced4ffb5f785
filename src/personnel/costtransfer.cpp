/*
 * Copies one employee card's costs for the session's active month into PMALIYET.
 * transferFixedCosts takes them from the card's standing definitions (TIP 'SABIT') and
 * transferPayrollCosts from its payroll (TIP 'BORDRO'). Both use ActiveMonth for the month's
 * half-open date range and DONEM text, and hasRows to decide whether to report AlreadyThere. Both
 * call deleteRows to clear old rows of their own kind inside the same transaction that writes the
 * new ones. The expected call order is replace false first, then replace true after the user
 * agrees to AlreadyThere.
 */
#include "personnel/costtransfer.h"

#include "core/database.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"

#include <QDate>

namespace morvena {

namespace {

// The active month as a date range, and its DONEM text ("20093").
struct ActiveMonth {
    // first is day 1 of the active month and next is day 1 of the month after, so TARIH >= first
    // AND TARIH < next covers the whole month; December rolls into January of the following year.
    QDate first, next;
    QString period;

    // The year and month are joined without padding: 2009 and 12 give "200912", while 2009 and 3
    // give "20093".
    explicit ActiveMonth(TFSDM& sdm)
        : first(sdm.session().ActiveYear, sdm.session().ActiveMonth, 1),
          next(first.addMonths(1)),
          period(QString::number(sdm.session().ActiveYear) + QString::number(sdm.session().ActiveMonth))
    {
    }
};

bool hasRows(Database& db, const char* kind, const QVariant& sicilId, const ActiveMonth& m)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM PMALIYET WHERE TIP = ? AND SICILID = ? AND TARIH >= ? AND TARIH < ?"),
                     {QString::fromLatin1(kind), sicilId, m.first, m.next})
               .toInt()
           > 0;
}

// Only rows of the given TIP go, so replacing the fixed costs leaves the month's payroll rows in
// place, and the reverse.
void deleteRows(Database& db, const char* kind, const QVariant& sicilId, const ActiveMonth& m)
{
    db.exec(QStringLiteral("DELETE FROM PMALIYET WHERE TIP = ? AND SICILID = ? AND TARIH >= ? AND TARIH < ?"),
            {QString::fromLatin1(kind), sicilId, m.first, m.next});
}

// Each call draws a fresh number from the PMALIYET counter, so the number of calls decides how
// many ENOs a transfer uses.
QString nextEntryNumber(TFSDM& sdm)
{
    return QString::number(sdm.NextNumber(QStringLiteral("PMALIYET")));
}

}  // namespace

CostTransfer transferFixedCosts(TFSDM& sdm, const QVariant& sicilId, bool replace)
{
    Database& db = sdm.DB();
    // This counts the definitions of every card, not only this one, so it can pass and still leave
    // nothing to insert for this card.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM PSICILMLYTTANIM")).toInt() == 0)
        return CostTransfer::NoDefinitions;
    const ActiveMonth m(sdm);
    // With replace true the check is skipped and the delete below clears whatever is there.
    if (!replace && hasRows(db, "SABIT", sicilId, m))
        return CostTransfer::AlreadyThere;
    Transaction tx(db);
    deleteRows(db, "SABIT", sicilId, m);
    // nextEntryNumber is called once, so every inserted row shares one ENO. Definitions are picked
    // by BITTARIH in the month and inserted in PSICILTNMID order, with KUR 0 and ACIKLAMA made
    // from the ISLEM text (empty when null) plus a fixed suffix. If nothing matches and replace
    // was true, the month's SABIT rows are removed and Transferred is still returned.
    db.exec(QStringLiteral("INSERT INTO PMALIYET (SICILID, TARIH, DTURU, DBORC, DALACAK, ENO, DONEM, KUR, BORC, ALACAK, ISLEM, ACIKLAMA, TIP) "
                           "SELECT SICILID, BITTARIH, DTURU, DBORC, DALACAK, ?, ?, 0, BORC, ALACAK, ISLEM, "
                           "COALESCE(ISLEM, '') || ' Sabit Maliyetlerden Aktarım', 'SABIT' FROM PSICILMLYTTANIM "
                           "WHERE SICILID = ? AND BITTARIH >= ? AND BITTARIH < ? ORDER BY PSICILTNMID"),
            {nextEntryNumber(sdm), m.period, sicilId, m.first, m.next});
    tx.commit();
    return CostTransfer::Transferred;
}

CostTransfer transferPayrollCosts(TFSDM& sdm, const QVariant& sicilId, bool replace)
{
    // The right is checked before any read, so a user without it gets UserError even for a card
    // that has no payroll.
    if (!UserFlag(sdm, QStringLiteral("UCRETY")))
        throw UserError(QStringLiteral("Giriş Yetkiniz Yok..."));
    Database& db = sdm.DB();
    const ActiveMonth m(sdm);
    if (!replace && hasRows(db, "BORDRO", sicilId, m))
        return CostTransfer::AlreadyThere;
    // The join needs the card's PSICIL row as well as its PBORDRO row for the month. Only the
    // first result row is read below.
    const ResultSet p = db.query(QStringLiteral("SELECT B.SSKTOPLAM, B.ISSIZLIKTOPLAM, B.GVTOPLAM, B.DVTOPLAM, S.EKMALIYET "
                                                "FROM PBORDRO B, PSICIL S WHERE S.SICILID = B.SICILID AND B.SICILID = ? "
                                                "AND B.YIL = ? AND B.AY = ?"),
                                 {sicilId, m.first.year(), m.first.month()});
    // This runs after the AlreadyThere check, so a month with old BORDRO rows is reported as
    // AlreadyThere even when its payroll is gone.
    if (p.isEmpty())
        return CostTransfer::NoPayroll;
    // There are five rows. The accrual row has debit 0 and credit EKMALIYET. Each cost row carries
    // the same payroll total on both sides, e.g. SSKTOPLAM 1500 gives a MALIYET row with BORC 1500
    // and ALACAK 1500.
    const struct {
        QVariant debit, credit;
        const char* operation;
        const char* text;
    } rows[] = {
        {0, p.value(0, 4), "TAAHKUK", "Maaş Taahkuku"},
        {p.value(0, 0), p.value(0, 0), "MALIYET", "SSK Maliyeti"},
        {p.value(0, 1), p.value(0, 1), "MALIYET", "Issizlik Maliyeti"},
        {p.value(0, 2), p.value(0, 2), "MALIYET", "Gelir Vergisi Maliyeti"},
        {p.value(0, 3), p.value(0, 3), "MALIYET", "Damga Vergisi Maliyeti"},
    };
    Transaction tx(db);
    deleteRows(db, "BORDRO", sicilId, m);
    // nextEntryNumber is called inside the loop, so the five rows get five different ENOs. All of
    // them are dated day 1 of the month, with DTURU 'YTL' and the currency amounts 0.
    for (const auto& r : rows)
        db.exec(QStringLiteral("INSERT INTO PMALIYET (SICILID, TARIH, DTURU, DBORC, DALACAK, ENO, DONEM, KUR, BORC, ALACAK, ISLEM, "
                               "ACIKLAMA, TIP) VALUES (?, ?, 'YTL', 0, 0, ?, ?, 0, ?, ?, ?, ?, 'BORDRO')"),
                {sicilId, m.first, nextEntryNumber(sdm), m.period, r.debit, r.credit, QString::fromLatin1(r.operation),
                 QString::fromUtf8(r.text)});
    tx.commit();
    return CostTransfer::Transferred;
}

}  // namespace morvena
