#pragma once

#include "forms/tddset.h"

#include <QString>

namespace morvena {

class TFSDM;
struct Session;

// What the selection strip's month and year boxes hold (empty when nothing
// is selected); the company box writes into the DONEM dataset itself.
struct PeriodBoxes {
    QString month;
    QString year;
};

// The active company and period of the session: the user's DONEM row, the
// company list the strip offers, and the payroll lock of the company.
class ActivePeriod {
public:
    explicit ActivePeriod(TFSDM& sdm);

    TDDSet& donem() { return donem_; }
    TDDSet& companies() { return companies_; }

    // Opens the company list restricted to the session user's companies.
    void openCompanies();
    // Stores the strip's choice as the user's only DONEM row and loads the
    // session's company, period and lock values from it.
    void apply(const PeriodBoxes& boxes = {});
    // Reads the active company's lock into the session.
    void readLockValues();
    bool isLocked() const;

    // "Aktif Dönem ve Öncesindeki Bordroları Kilitle" / "Bordro Kilitlemesini İptal Et".
    void lockPayrolls();
    void unlockPayrolls();

private:
    bool positionCompany(int companyId);

    TFSDM& sdm_;
    TDDSet donem_;
    TDDSet companies_;
};

// The condition of "Aktif Döneme Göre Çalışanlar Listesi": the company's
// employees who entered in or before the active month and did not leave
// before it.
QString activeEmployeesCondition(const Session& s);

}  // namespace morvena
