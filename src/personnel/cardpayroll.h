#pragma once

#include <QString>
#include <QVariant>

namespace morvena {

class TFSDM;

// What "Bordro Hazırla" does for a card in the session's active month.
struct CardPayrollStep {
    enum Kind {
        OpenExisting,  // the card has its payroll: open `bordroId`
        Ask,           // `message` is the question; on yes prepareCardPayroll
        Refused,       // `message` says why
    } kind = Refused;
    int bordroId = 0;
    QString message;
};

// Wage right, lock, parameter record, existing payroll, employed in the
// month: the first that decides.
CardPayrollStep cardPayrollStep(TFSDM& sdm, const QVariant& sicilId);

// Prepares and calculates the card's payroll of the active month as the
// month batch does; returns its BORDROID. UserError with the step's message
// when it is refused; the existing payroll's number when there is one.
int prepareCardPayroll(TFSDM& sdm, const QVariant& sicilId);

}  // namespace morvena
