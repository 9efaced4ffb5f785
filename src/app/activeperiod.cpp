/*
 * Keeps the user's working company, year and month. apply rewrites the user's one DONEM row from
 * the period boxes, falling back to the stored values and to the first allowed company. It then
 * copies the period into the Session and reads the payroll lock for that company and year.
 * isLocked reads only those session values, so it reflects the last apply or lock change. The lock
 * and unlock methods ask for a password and a confirmation, write the lock, then read it back.
 * activeEmployeesCondition turns the session period into a filter for the employee table.
 */
#include "app/activeperiod.h"

#include "core/companyrestriction.h"
#include "core/login.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/schemarepair.h"
#include "payroll/payrolllock.h"

namespace morvena {

ActivePeriod::ActivePeriod(TFSDM& sdm) : sdm_(sdm), donem_(sdm), companies_(sdm)
{
    donem_.eTableName = QStringLiteral("DONEM");
    // USERK is declared as text of width 15, and the month as a small integer.
    donem_.declaredFields = {{QStringLiteral("USERK"), FieldKind::Text, 15},
                             {QStringLiteral("FIRMAID"), FieldKind::Int},
                             {QStringLiteral("DONEMAY"), FieldKind::SmallInt},
                             {QStringLiteral("DONEMYIL"), FieldKind::Int}};
    companies_.eTableName = QStringLiteral("PFIRMA");
    companies_.eOrder = QStringLiteral("FIRMAID");
}

void ActivePeriod::openCompanies()
{
    companies_.close();
    companies_.commandText.clear();
    // Only companies the restriction allows are listed, so positionCompany and apply's fallback
    // company come from allowed companies only.
    companies_.eFilter = companyRestrictionCondition(sdm_);
    companies_.open();
    companies_.fetchAll();
}

bool ActivePeriod::positionCompany(int companyId)
{
    // This is a linear search of the fetched rows. An id missing from the filtered list returns
    // false and leaves the current row where it was.
    for (int row = 0; row < companies_.rowCount(); ++row)
        if (companies_.rowValue(row, companies_.fieldIndex(QStringLiteral("FIRMAID"))).toInt() == companyId)
            return companies_.moveTo(row);
    return false;
}

void ActivePeriod::apply(const PeriodBoxes& boxes)
{
    Session& s = sdm_.session();
    // The company is taken from the row still open from the last apply; on the first call nothing
    // is open and it is 0.
    int company = donem_.isOpen() ? donem_.value(QStringLiteral("FIRMAID")).toInt() : 0;

    donem_.close();
    donem_.commandText.clear();
    donem_.eFilter = QStringLiteral("USERK = ?");
    donem_.eFilterParams = {s.CurrentUserCode};
    try {
        donem_.open();
    } catch (const SqlError&) {
        RepairDatasetSchema(donem_);
    }
    donem_.fetchAll();
    openCompanies();

    // These stored values are kept as fallbacks for boxes that do not parse; with no stored row
    // they are 0.
    const int storedMonth = donem_.isEmpty() ? 0 : donem_.value(QStringLiteral("DONEMAY")).toInt();
    const int storedYear = donem_.isEmpty() ? 0 : donem_.value(QStringLiteral("DONEMYIL")).toInt();
    // A company the user may not work with never becomes active, whatever a
    // stored row or the box says: the first allowed company takes its place.
    if (company >= 1 && !companyAllowed(sdm_, company))
        company = 0;
    if (company < 1 && !donem_.isEmpty())
        positionCompany(donem_.value(QStringLiteral("FIRMAID")).toInt());

    // All of this user's rows are removed and one is inserted inside a single transaction, so
    // after the commit the user has exactly one DONEM row.
    Transaction t(sdm_.DB());
    donem_.first();
    while (!donem_.isEmpty())
        donem_.remove();
    donem_.insert();
    bool ok = false;
    // " 2024 " parses as 2024 after trimming, while an empty or non-numeric box keeps the stored
    // year; the month is handled the same way and is not range-checked.
    const int year = boxes.year.trimmed().toInt(&ok);
    donem_.setValue(QStringLiteral("DONEMYIL"), ok ? year : storedYear);
    const int month = boxes.month.trimmed().toInt(&ok);
    donem_.setValue(QStringLiteral("DONEMAY"), ok ? month : storedMonth);
    donem_.setValue(QStringLiteral("FIRMAID"),
                    company >= 1 ? company : (companies_.isEmpty() ? 0 : companies_.value(QStringLiteral("FIRMAID")).toInt()));
    donem_.setValue(QStringLiteral("USERK"), s.CurrentUserCode);
    donem_.post();
    t.commit();

    // The session is read back from the posted row, so it matches what was stored.
    s.ActiveMonth = donem_.value(QStringLiteral("DONEMAY")).toInt();
    s.ActiveYear = donem_.value(QStringLiteral("DONEMYIL")).toInt();
    s.ActiveCompanyId = donem_.value(QStringLiteral("FIRMAID")).toInt();
    // Lock values follow the company and year just made active.
    readLockValues();
}

void ActivePeriod::readLockValues()
{
    Session& s = sdm_.session();
    const payroll::PayrollLock lock = payroll::readPayrollLock(sdm_.DB(), s.ActiveCompanyId, s.ActiveYear);
    s.PayrollLockYear = lock.year;
    s.PayrollLockMonth = lock.month;
}

bool ActivePeriod::isLocked() const
{
    const Session& s = sdm_.session();
    return payroll::PayrollLock{s.PayrollLockYear, s.PayrollLockMonth}.locks(s.ActiveYear, s.ActiveMonth);
}

void ActivePeriod::lockPayrolls()
{
    // Both the password and the confirmation must pass, or nothing is written.
    if (!AskFeaturePassword(sdm_, QStringLiteral("Bordro Kilitleme Sifresi")))
        return;
    if (!sdm_.AskYesNo(QStringLiteral("Bu işlem İle Çalışılan Firmada Aktif Dönem ve Öncesine Ait Tüm Bordrolar Kilitlenecektir.Emin misiniz? ")))
        return;
    const Session& s = sdm_.session();
    const bool written = payroll::writePayrollLock(sdm_, s.ActiveCompanyId, s.ActiveYear, s.ActiveMonth);
    // The lock is read back even when writing failed, so the session shows what is actually
    // stored.
    readLockValues();
    if (written)
        sdm_.ShowInfo(QStringLiteral("Seçili Firma Bordroları Aktif Döneme Göre Kilitlendi.."));
}

void ActivePeriod::unlockPayrolls()
{
    if (!AskFeaturePassword(sdm_, QStringLiteral("Bordro Kilitleme Sifresi")))
        return;
    if (!sdm_.AskYesNo(QStringLiteral("Bu işlem İle Çalışılan Firmada Aktif Dönem ve Öncesine Ait Tüm Bordro Kilitleri İptal Edilecektir.Emin misiniz? ")))
        return;
    const Session& s = sdm_.session();
    // Writing month 0 as the lock month is how the lock is cleared here.
    const bool written = payroll::writePayrollLock(sdm_, s.ActiveCompanyId, s.ActiveYear, 0);
    readLockValues();
    if (written)
        sdm_.ShowInfo(QStringLiteral("Seçili Firma Bordroları Aktif Hale Getirildi."));
}

QString activeEmployeesCondition(const Session& s)
{
    // Each subquery text is replaced with the session's numbers. For month 3 of 2024 the filter
    // keeps cards that joined by March 2024 (or in an earlier year) and that never left, left in
    // or after March 2024, or left in a later year.
    QString period = QStringLiteral(
        "( ( MONTH(ISEGIRIS)<= (SELECT MAX(DONEMAY) FROM DONEM)  AND YEAR(ISEGIRIS)= (SELECT MAX(DONEMYIL) FROM DONEM)  ) OR "
        "(YEAR(ISEGIRIS)< (SELECT MAX(DONEMYIL) FROM DONEM) )  ) AND (  (ISTENAYRILIS IS NULL) OR ( MONTH(ISTENAYRILIS)>= "
        "(SELECT MAX(DONEMAY) FROM DONEM)  AND YEAR(ISTENAYRILIS)= (SELECT MAX(DONEMYIL) FROM DONEM)  ) OR (YEAR(ISTENAYRILIS)> "
        "(SELECT MAX(DONEMYIL) FROM DONEM) ) ) ");
    period.replace(QStringLiteral("(SELECT MAX(DONEMAY) FROM DONEM)"), QString::number(s.ActiveMonth), Qt::CaseInsensitive);
    period.replace(QStringLiteral("(SELECT MAX(DONEMYIL) FROM DONEM)"), QString::number(s.ActiveYear), Qt::CaseInsensitive);
    // The company comes first, giving for example "FIRMA=1 AND ( ( MONTH(ISEGIRIS)<= 3 …".
    return QStringLiteral("FIRMA=") + QString::number(s.ActiveCompanyId) + QStringLiteral(" AND ") + period;
}

}  // namespace morvena
