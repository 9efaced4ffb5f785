#pragma once

#include "core/fieldkind.h"
#include "forms/lookups.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace morvena {

// A screen declared as data: its table, order and columns; the list-form
// base builds the grid columns, the record page's editors and the SELECT.
struct ScreenColumn {
    enum Place { ListAndRecord, ListOnly, RecordOnly };

    QString field;
    QString caption;        // on the record page (and the list, unless listCaption)
    QString listCaption{};  // the list column's own title
    QString group{};        // the record page's heading above the editor
    QString page{};         // the record page's tab of the editor (none: no tabs)
    int width = 80;
    Place place = ListAndRecord;
    // The record editor is a drop-down of this list.
    Lookup lookup = Lookup::None;
    // A list column read from another table: `result` of the `table` row
    // whose `key` equals this row's `keyField`.
    QString keyField = {};
    QString table = {};
    QString key = {};
    QString result = {};
    // A calculated list column: an SQL expression worked out on every read.
    QString expression = {};
    FieldKind kind = FieldKind::Unknown;
    // Fixed values of the record editor (stored value = shown text).
    QStringList values = {};

    bool isLookupColumn() const { return !table.isEmpty(); }
    bool isCalculated() const { return !expression.isEmpty(); }
    bool stored() const { return !isLookupColumn() && !isCalculated(); }
};

struct ScreenDef {
    QString table;
    QString order;
    QList<ScreenColumn> columns;

    // The columns of the table itself (what must exist in its layout).
    QStringList storedFields() const;
    // The select list when read or calculated columns are there; else empty.
    QString selectColumns() const;
};

}  // namespace morvena
