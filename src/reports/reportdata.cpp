/*
 * Turns finished query rows into report data whose values are converted to one kind per column. A
 * column's kind comes first from the schema description by column name; only when that is Unknown
 * do its values decide, and a column still Unknown after every row is treated as text.
 */
#include "reports/reportdata.h"

#include "core/database.h"
#include "db/schema.h"

#include <QDateTime>
#include <QRegularExpression>

namespace morvena::reports {

FieldKind describedKind(const QString& column)
{
    // The table name is passed empty, so the lookup goes by column name alone.
    return db::Schema::instance().kindOf(QString(), column);
}

FieldKind kindOfValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::Float;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldKind::Int;
    case QMetaType::Bool:
        return FieldKind::Bit;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return FieldKind::DateTime;
    case QMetaType::QByteArray:
        return FieldKind::Blob;
    // Types not listed above land here; a null value suggests nothing, and text shaped as a
    // four-digit year, month and day, with an optional time, counts as a date.
    default: {
        if (value.isNull())
            return FieldKind::Unknown;
        // SQLite hands computed dates over as their canonical text.
        static const QRegularExpression canonical(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
        return canonical.match(value.toString()).hasMatch() ? FieldKind::DateTime : FieldKind::Text;
    }
    }
}

namespace {

QList<FieldKind> workOutKinds(const ResultSet& rows)
{
    QList<FieldKind> kinds;
    for (int c = 0; c < rows.columnCount(); ++c) {
        FieldKind k = describedKind(rows.columns().at(c));
        // Rows are read only while the kind stays Unknown, so the first value that suggests any
        // kind decides for the whole column.
        for (int r = 0; k == FieldKind::Unknown && r < rows.rowCount(); ++r)
            k = kindOfValue(rows.value(r, c));
        kinds << (k == FieldKind::Unknown ? FieldKind::Text : k);
    }
    return kinds;
}

}  // namespace

// The rows are read twice: once to work out the kinds, then again to convert every value.
ReportData::ReportData(const ResultSet& rows) : ReportData(rows, workOutKinds(rows)) {}

ReportData::ReportData(const ResultSet& rows, const QList<FieldKind>& kinds) : kinds_(kinds)
{
    std::vector<QVariantList> converted;
    converted.reserve(size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVariantList row;
        row.reserve(rows.columnCount());
        for (int c = 0; c < rows.columnCount(); ++c)
            row << valueFromDb(rows.value(r, c), kind(c));
        converted.push_back(std::move(row));
    }
    rows_ = ResultSet(rows.columns(), std::move(converted));
}

ReportData queryReportData(Database& db, const QString& sql, const QVariantList& params)
{
    return ReportData(db.query(sql, params));
}

}  // namespace morvena::reports
