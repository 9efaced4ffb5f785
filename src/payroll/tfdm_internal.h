#pragma once

// Shared by the files of the payroll data module.
#include "core/sqlerror.h"
#include "payroll/tfdm.h"

#include <QHash>
#include <optional>
#include <utility>

namespace morvena::payroll {

// The employee's month was prepared by another workstation meanwhile.
struct AlreadyPrepared : UserError {
    AlreadyPrepared() : UserError(QStringLiteral("Bu personelin bordrosu başka bir iş istasyonunda hazırlandı.")) {}
};

// What a month's payrolls read of other months, per card: the income-tax
// bases of the year's earlier months, and the premium-base excess of the
// month before (two months back, one month back; January reads December of
// the year before). Every card of the month, or the one card given.
QHash<int, double> priorTaxBases(Database& db, int year, int month, std::optional<int> sicilId = std::nullopt);
QHash<int, std::pair<double, double>> premiumCarries(Database& db, int year, int month, std::optional<int> sicilId = std::nullopt);

struct TFDM::Loaded {
    CalcInputs in;
    PayrollState before;  // as read, for the report
    std::vector<int> storedAdditionIds;
    bool hasDayLines = false;
    const ParamRecord* param = nullptr;
};

}  // namespace morvena::payroll
