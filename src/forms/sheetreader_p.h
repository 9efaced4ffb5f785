#pragma once

// What the readers of each spreadsheet format share.
#include "forms/sheetreader.h"

namespace morvena::sheet {

// The one message of a file that cannot be read.
[[noreturn]] void failBroken(const QString& path);
[[noreturn]] void failTooLarge(const SheetLimits& limits);
[[noreturn]] void failTooManyCells(const SheetLimits& limits);
// Index of a sheet by its exact name, else the same letters in any case.
int sheetIndex(const QStringList& names, const QString& name);
// Puts a cell at a 0-based place, growing the rows; refuses places past the limits.
void placeCell(std::vector<SheetRow>& rows, qint64 row, qint64 column, SheetCell cell, const SheetLimits& limits);
// A spreadsheet's day number (days and fractions since its epoch) as a date.
QDateTime dateFromSerial(double serial, bool date1904);

QStringList xlsxSheetNames(const QString& path, const SheetLimits& limits);
std::vector<SheetRow> readXlsxSheet(const QString& path, const QString& name, const SheetLimits& limits);
QStringList xlsSheetNames(const QString& path, const SheetLimits& limits);
std::vector<SheetRow> readXlsSheet(const QString& path, const QString& name, const SheetLimits& limits);
std::vector<SheetRow> readCsv(const QString& path, const SheetLimits& limits);

}  // namespace morvena::sheet
