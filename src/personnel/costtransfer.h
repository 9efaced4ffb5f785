#pragma once

#include <QVariant>

namespace morvena {

class TFSDM;

// What a cost transfer of one card did for the session's active month.
enum class CostTransfer {
    Transferred,
    // Rows of this kind and month are there: the screen asks "…Silinip
    // Tekrar Aktarılsınmı?" and calls again with replace = true.
    AlreadyThere,
    // No payroll of the month: the card is skipped.
    NoPayroll,
    // No fixed cost definitions at all: "Tanımlı Sabit Maliyet
    // Bulunmadığından İşlem İptal Edildi.." ends the whole run.
    NoDefinitions,
};

// "Sabit Tanımlardan Maliyetleri Aktar" for one card: its definitions whose
// BITTARIH lies in the active month become PMALIYET rows of TIP 'SABIT' under
// one ENO. `replace` deletes the card's SABIT rows of the month first; all in
// one transaction.
CostTransfer transferFixedCosts(TFSDM& sdm, const QVariant& sicilId, bool replace = false);

// "Bordrolardan Maliyetleri Aktar" for one card: from its payroll of the
// active month, the accrual row (EKMALIYET) and the SSK, unemployment, income
// tax and stamp tax rows, TIP 'BORDRO', each with its own ENO. Needs the wage
// right: UserError "Giriş Yetkiniz Yok...".
CostTransfer transferPayrollCosts(TFSDM& sdm, const QVariant& sicilId, bool replace = false);

}  // namespace morvena
