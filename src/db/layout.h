#pragma once

#include "core/database.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace morvena::db {

// Tables, views and their columns of the connected database, read in one
// statement (names upper case).
struct CatalogSnapshot {
    QHash<QString, QSet<QString>> columns;  // table or view -> columns
    QSet<QString> views;
    QSet<QString> functions;                // PostgreSQL: the company schema's own

    static CatalogSnapshot read(Database& db);
    bool hasTable(const QString& t) const { return columns.contains(t.toUpper()) && !views.contains(t.toUpper()); }
    bool hasView(const QString& v) const { return views.contains(v.toUpper()); }
    bool hasColumn(const QString& t, const QString& c) const
    {
        auto it = columns.constFind(t.toUpper());
        return it != columns.constEnd() && it->contains(c.toUpper());
    }
};

// What ensureLayout changed.
struct LayoutChanges {
    QStringList tables;
    QStringList columns;  // "TABLE.COLUMN"
    QStringList views;
    QStringList functions;
    bool isEmpty() const { return tables.isEmpty() && columns.isEmpty() && views.isEmpty() && functions.isEmpty(); }
};

// Brings a database to the layout: missing tables (with keys, indexes and
// foreign keys), missing columns of existing tables, the layout's functions
// and missing views. Existing objects are left as they are.
LayoutChanges ensureLayout(Database& db);

// Creates or replaces one view from its definition.
void createView(Database& db, const QString& name);
// The PostgreSQL layout functions (no-op on SQLite).
void createLayoutFunctions(Database& db);

}  // namespace morvena::db
