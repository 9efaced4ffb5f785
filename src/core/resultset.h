#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace morvena {

// Rows of a finished query, held in memory with a cursor. Column names are
// upper case whatever the engine returns, and looked up case-insensitively.
class ResultSet {
public:
    ResultSet() = default;
    ResultSet(QStringList columns, std::vector<QVariantList> rows);

    const QStringList& columns() const { return columns_; }
    int columnCount() const { return columns_.size(); }
    int rowCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    int indexOf(const QString& column) const;

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;

    // Cursor over the rows, for callers that read a shared work result.
    void first() { pos_ = 0; }
    void next() { ++pos_; }
    bool eof() const { return pos_ >= int(rows_.size()); }
    int position() const { return pos_; }
    QVariant value(const QString& column) const { return value(pos_, column); }
    QVariant value(int column) const { return value(pos_, column); }

private:
    QStringList columns_;
    std::vector<QVariantList> rows_;
    int pos_ = 0;
};

}  // namespace morvena
