#pragma once

#include "forms/listexport.h"
#include "reports/reportdata.h"

#include <QDateTime>
#include <QString>

namespace morvena::reports {

// The program's own spreadsheet of a list or a report: "Morvena" and title
// line 1 at the top left, date and time at the top right, the title merged
// across row 3, column titles at row 5, the rows from row 6 and a row of
// the sums of the numeric columns.
struct SpreadsheetLook {
    QString sheetName = QStringLiteral("Morvena");  // cut to 30 characters
    QString titleLine1;
    bool backgroundColours = true;  // off: data, title and sum rows on white
    QDateTime now;
};

// A report's rows as a table for the spreadsheet, every column shown.
ExportTable exportTableOf(const ReportData& data, const QString& title);

// Throws UserError when the file cannot be written.
void writeReportSpreadsheet(const ExportTable& table, const SpreadsheetLook& look, const QString& path);

}  // namespace morvena::reports
