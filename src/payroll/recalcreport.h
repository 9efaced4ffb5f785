#pragma once

#include "payroll/payrollmodel.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace morvena::payroll {

// One payroll's stored state: the PBORDRO columns the calculation writes
// (in the order of payrollWrittenColumns()) and its lines.
struct PayrollState {
    QVariantList values;
    std::vector<DayLine> dayLines;
    std::vector<AdditionLine> additions;
};

// What one preparation or calculation did to a payroll: the parameter
// record it used, the payroll as loaded and as saved.
struct RecalcReport {
    int bordroId = 0;
    ParamRecord param;
    PayrollState before, after;
    // The day check's message when it failed without stopping the save.
    QString dayCheckMessage;
};

struct FieldChange {
    QString column;
    QVariant before, after;
};

struct LineChange {
    enum Kind { Added, Removed, Changed };
    Kind kind = Changed;
    bool dayLine = true;  // a PBORDROMESAI line, else a PBORDROEKLER line
    int lineId = 0;       // the stored line's key (0 for a line added now)
    int kindId = 0;       // MESAIID or EKID
    // GUN / SAAT of a day line, TUTAR / NETTUTAR of an addition
    double before1 = 0, before2 = 0, after1 = 0, after2 = 0;
};

struct RecalcDifferences {
    std::vector<FieldChange> fields;
    std::vector<LineChange> lines;
    bool isEmpty() const { return fields.empty() && lines.empty(); }
};

// Numbers differ by more than half a kuruş; NULL differs from 0 and from
// the empty text; dates compare as dates whatever text the engine gave.
bool valuesDiffer(const QVariant& before, const QVariant& after);
RecalcDifferences compareRecalc(const RecalcReport& r);

}  // namespace morvena::payroll
