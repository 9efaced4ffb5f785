#pragma once

#include "core/fieldkind.h"
#include "forms/sheetreader.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <span>

namespace morvena {

class Database;
class TFSDM;

// The table a worksheet may be copied into, as the catalogue names it:
// an existing table (any case), never one holding users, rights,
// configuration, form designs, menus, the logs or the counters. Throws
// UserError with the message to show.
QString checkImportTable(Database& db, const QString& typed);

// A cell as the value of a field of a kind; nullopt when it does not fit
// (letters in a number field, a fraction in an integer field, text longer
// than the field's width, a number in a date field).
std::optional<QVariant> fieldValueOfCell(const SheetCell& cell, FieldKind kind, int width);

struct SheetImportCounts {
    int copied = 0;
    int skipped = 0;
};

// Copies the rows of a worksheet into a table, each sheet column into the
// field of its name: one transaction, a save point per row, so a failing
// row (a value that does not fit, a constraint) is skipped alone and listed
// in the action log `errorList`. Auto-increment fields are never written,
// empty cells leave the field to the dataset's rules, and a SKODU field gets
// `branchCode`. `afterRow` runs after every row. Throws UserError (nothing
// written) when the table cannot take the rows.
SheetImportCounts importSheet(TFSDM& sdm, const QString& table, const QStringList& columns, std::span<const SheetRow> rows,
                              const QString& branchCode, const QString& errorList,
                              const std::function<void(const SheetImportCounts&)>& afterRow = {});

}  // namespace morvena
