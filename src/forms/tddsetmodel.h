#pragma once

#include "core/fieldkind.h"

#include <QAbstractTableModel>

namespace morvena {

class TDDSet;

// A grid model over a TDDSet: a keyed dataset has every row from the start
// and reads the pages the view shows; any other grows page by page as the
// view scrolls. Edits go into the dataset's row buffer and are posted by
// submit() (the view calls it when the user leaves the row).
class TDDSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDDSetModel(TDDSet& ds, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    bool submit() override;
    void revert() override;
    // ORDER BY the column, then reopen.
    void sort(int column, Qt::SortOrder order) override;

    // Column captions; the field name when none is set.
    void setCaption(int column, const QString& caption);
    // A title drawn in its own colour (lookup and calculated columns; the
    // grid hands a QColor); an empty value takes the header's own.
    void setTitleColour(int column, const QVariant& colour);
    void setReadOnly(bool ro) { readOnly_ = ro; }
    // Where the last submit failed, its message (the view shows it).
    const QString& lastError() const { return lastError_; }

    TDDSet& dataset() { return ds_; }

private:
    TDDSet& ds_;
    QHash<int, QString> captions_;
    QHash<int, QVariant> titleColours_;
    bool readOnly_ = false;
    QString lastError_;
};

// A value as the grids show it: true/false as "Evet"/"Hayır", amounts with
// Turkish separators, dates as "dd.MM.yyyy".
QVariant displayValue(const QVariant& v, FieldKind kind);

}  // namespace morvena
