/*
 * Serves a finished query's values by row and column, given either as an index or as a column name
 * matched case-insensitively.
 */
#include "core/resultset.h"

namespace morvena {

ResultSet::ResultSet(QStringList columns, std::vector<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows))
{
}

int ResultSet::indexOf(const QString& column) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ResultSet::value(int row, int column) const
{
    // Any bad index, including the -1 that indexOf gives for an unknown name, yields a null
    // QVariant instead of reading outside the rows.
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= columns_.size())
        return QVariant();
    return rows_[size_t(row)][column];
}

QVariant ResultSet::value(int row, const QString& column) const
{
    return value(row, indexOf(column));
}

}  // namespace morvena
