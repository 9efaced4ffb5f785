#pragma once

// Shared by the files of the payroll data module.
#include "core/sqlerror.h"
#include "payroll/tfdm.h"

namespace morvena::payroll {

// The employee's month was prepared by another workstation meanwhile.
struct AlreadyPrepared : UserError {
    AlreadyPrepared() : UserError(QStringLiteral("Bu personelin bordrosu başka bir iş istasyonunda hazırlandı.")) {}
};

struct TFDM::Loaded {
    CalcInputs in;
    std::vector<int> storedAdditionIds;
    bool hasDayLines = false;
    const ParamRecord* param = nullptr;
};

}  // namespace morvena::payroll
