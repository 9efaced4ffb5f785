#pragma once

#include "core/database.h"

#include <QStringList>
#include <functional>

namespace morvena::db {

struct CopyOptions {
    // Identity values are copied too (then the target's numbering is moved
    // past them and past every number the source gave out); otherwise the
    // target numbers the rows itself.
    bool copyIdentity = false;
    // Only these columns (empty: every column both tables have).
    QStringList columns;
    // Columns left out even when both tables have them.
    QStringList except;
};

// Copies the rows of a table from one database into the same table of
// another, column by column by name, in key order; texts longer than the
// target column are cut to its width. Runs in the caller's transaction on
// the target. Returns the number of rows copied.
int copyTableRows(Database& source, Database& target, const QString& table, const CopyOptions& options = {});

// Tables (not views) of a database, upper case, in name order.
QStringList userTables(Database& db);

// Tables in the order the layout makes them, so that rows a table refers
// to are copied before it; tables the layout does not know come last.
QStringList copyOrder(const QStringList& tables);

// Within a transaction: foreign keys are checked at its end (or at
// checkDeferredForeignKeys), so rows may come before what they point at.
void deferForeignKeys(Database& db);
// Checks the deferred foreign keys now; throws UserError naming the table.
void checkDeferredForeignKeys(Database& db);

// Moves every SAYACLAR counter past the largest key of the table it numbers,
// so rows copied with their keys are never numbered again.
void moveCountersPastKeys(Database& db);

}  // namespace morvena::db
