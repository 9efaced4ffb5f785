#pragma once

#include "core/fieldkind.h"
#include "core/resultset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace morvena {
class Database;
}

namespace morvena::reports {

// A dataset as the report engines read it: the rows of a finished query and
// the kind of each column. Kinds come from the layout description by column
// name, so both engines print alike; a computed column takes the kind of its
// first non-empty value. Values are held in the kind's natural type.
class ReportData {
public:
    ReportData() = default;
    // Kinds worked out as described above.
    explicit ReportData(const ResultSet& rows);
    ReportData(const ResultSet& rows, const QList<FieldKind>& kinds);

    int rowCount() const { return rows_.rowCount(); }
    int columnCount() const { return rows_.columnCount(); }
    const QStringList& columns() const { return rows_.columns(); }
    QString columnName(int column) const { return rows_.columns().value(column); }
    int indexOf(const QString& column) const { return rows_.indexOf(column); }
    FieldKind kind(int column) const { return kinds_.value(column, FieldKind::Unknown); }
    QVariant value(int row, int column) const { return rows_.value(row, column); }
    QVariant value(int row, const QString& column) const { return rows_.value(row, column); }
    const ResultSet& rows() const { return rows_; }

private:
    ResultSet rows_;
    QList<FieldKind> kinds_;
};

// The kind a column name has in the layout description, else Unknown.
FieldKind describedKind(const QString& column);
// The kind a value read from either engine suggests.
FieldKind kindOfValue(const QVariant& value);

// Runs a SELECT with bound values into report data.
ReportData queryReportData(Database& db, const QString& sql, const QVariantList& params = {});

}  // namespace morvena::reports
