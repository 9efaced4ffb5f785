#pragma once

#include "payroll/recalcreport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace morvena {

// What the "Hesaplama Farkları" panel says of one calculation, built
// without widgets: the parameter record used, each changed field (caption,
// column, old → new, money to the kuruş), each day or addition line added,
// removed or changed, or that nothing changed.
struct RecalcNames {
    // The caption of a PBORDRO column (the column itself when it has none).
    std::function<QString(const QString& column)> caption;
    // The name of a day kind (dayLine) or an addition kind.
    std::function<QString(bool dayLine, int kindId)> kindName;
};

QString recalcText(const payroll::RecalcReport& report, const payroll::RecalcDifferences& diff, const QString& who,
                   const RecalcNames& names);

// A value as the panel shows it: numbers with Turkish separators to the
// kuruş, dates as dd.MM.yyyy, NULL as "(boş)".
QString recalcValueText(const QVariant& v);

// The end of a batch: each payroll that changed and the captions of its
// changed fields.
struct ChangedPayroll {
    QString who;
    QStringList fields;
    int lines = 0;
};
QString recalcBatchText(int calculated, const QList<ChangedPayroll>& changed);

}  // namespace morvena
