#pragma once

#include "core/database.h"

#include <QString>
#include <vector>

namespace morvena::db {

// A view of the layout: one SELECT both engines read.
struct ViewDef {
    QString name;
    QString version;  // kept current by EnsureView when set
    QString select;
};

// Every view, in an order where a view only reads views before it.
const std::vector<ViewDef>& viewDefinitions();
const ViewDef* viewDefinition(const QString& name);

// "CASE column WHEN 1 THEN 'Ocak' … END": the month names written out.
QString monthNameCase(const QString& column);

// DROP (when present) and CREATE statements of a view.
QStringList recreateViewStatements(const ViewDef& v, Engine e);

}  // namespace morvena::db
