#pragma once

#include "forms/listexport.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace morvena {

class Database;

// The cost ledger summed by period and department against cost kinds:
// every ledger row with its employee, employees without a department too.
struct CostPivot {
    struct Cell {
        double debit = 0;
        double credit = 0;
    };
    struct Row {
        QString period;  // "yyyymm" of the row's date
        QString department;
        QList<Cell> cells;  // one per kind
    };
    QStringList kinds;
    QList<Row> rows;

    // As a list for the grid and the spreadsheet: "Dönem", "Departman",
    // then "<kind> Borç" and "<kind> Alacak" for each kind.
    ExportTable table() const;
};

CostPivot costPivot(Database& db);

// The "yyyymm" period of a date column, worked out from the date.
QString costPeriodExpression(const QString& dateColumn);

}  // namespace morvena
