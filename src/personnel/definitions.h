#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace morvena {

class Database;

// Refusals of deletes that would orphan personnel cards; nothing when the
// row may go.
// A company with cards of any state (inactive ones too).
std::optional<QString> companyDeleteRefusal(Database& db, const QVariant& companyId);
// A position in use, with the number of cards.
std::optional<QString> positionDeleteRefusal(Database& db, const QVariant& positionId);

// The budget total of a position as SQL over its row: P01×M01 + … +
// P12×M12, empty values as 0 (worked out on every read).
QString positionBudgetExpression();

// A standing cost definition as its check reads it.
struct CostDefinition {
    QString workingMode;  // CSEKLI: "Borc", "Alacak", "BorcAlacak"
    double currencyDebit = 0, currencyCredit = 0, debit = 0, credit = 0;
};
// The first reason the definition cannot be saved; empty when it can.
QString checkCostDefinition(const CostDefinition& d);

}  // namespace morvena
