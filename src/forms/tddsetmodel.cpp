/*
 * Presents a TDDSet to item views. Dataset signals become model reset, insert, remove and
 * dataChanged notifications. Cell reads go through rowValue, and edits move the dataset to the row
 * and set a value there. submit posts, revert cancels, and sort rewrites the dataset's order and
 * reopens it. displayValue formats the values the grids show.
 */
#include "forms/tddsetmodel.h"

#include "core/fieldkind.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "forms/tddset.h"

#include <QDateTime>
#include <QLocale>

namespace morvena {

TDDSetModel::TDDSetModel(TDDSet& ds, QObject* parent) : QAbstractTableModel(parent), ds_(ds)
{
    // The begin/end pairs rely on the dataset always emitting aboutToReset before reset, and each
    // "about to" signal before its closing one.
    connect(&ds_, &TDDSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(&ds_, &TDDSet::reset, this, [this] { endResetModel(); });
    connect(&ds_, &TDDSet::rowsAboutToBeInserted, this, [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&ds_, &TDDSet::rowsInserted, this, [this] { endInsertRows(); });
    connect(&ds_, &TDDSet::rowsAboutToBeRemoved, this, [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(&ds_, &TDDSet::rowsRemoved, this, [this] { endRemoveRows(); });
    // Row numbers out of range are ignored. A set with no fields still reports column 0.
    connect(&ds_, &TDDSet::rowChanged, this, [this](int row) {
        if (row >= 0 && row < ds_.rowCount())
            Q_EMIT dataChanged(index(row, 0), index(row, qMax(0, ds_.fieldCount() - 1)));
    });
}

int TDDSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ds_.rowCount(); }

int TDDSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ds_.fieldCount(); }

QVariant TDDSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QVariant v = ds_.rowValue(index.row(), index.column());
    // EditRole hands the raw value to editors. DisplayRole passes it through displayValue, and
    // numeric kinds align right.
    if (role == Qt::EditRole)
        return v;
    if (role == Qt::DisplayRole)
        return displayValue(v, ds_.field(index.column()).kind);
    if (role == Qt::TextAlignmentRole && isNumericKind(ds_.field(index.column()).kind))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool TDDSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || readOnly_)
        return false;
    try {
        // The dataset must stand on the row before a value is set. If moving there fails, nothing
        // changes. A UserError is kept in lastError_, which only submit clears.
        if (ds_.recNo() != index.row() && !ds_.moveTo(index.row()))
            return false;
        return ds_.setValue(index.column(), value);
    } catch (const UserError& e) {
        lastError_ = e.message();
        return false;
    }
}

QVariant TDDSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= ds_.fieldCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return captions_.value(section, ds_.field(section).name);
    case Qt::TextAlignmentRole:
        // Titles of number columns stand over their right-aligned values.
        return int((isNumericKind(ds_.field(section).kind) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        return titleColours_.value(section);
    default:
        return {};
    }
}

Qt::ItemFlags TDDSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Cells are editable only for table columns that are not identity columns, and only while the
    // model is not read-only.
    if (index.isValid() && !readOnly_ && ds_.field(index.column()).inTable && !ds_.field(index.column()).identity)
        f |= Qt::ItemIsEditable;
    return f;
}

// A flat table: only the invalid root index has rows to fetch.
bool TDDSetModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && ds_.canFetchMore(); }

void TDDSetModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        ds_.fetchMore();
}

bool TDDSetModel::submit()
{
    // Cleared first, so lastError_ describes only this submit.
    lastError_.clear();
    try {
        ds_.post();
        return true;
    } catch (const UserError& e) {
        lastError_ = e.message();
        return false;
    }
}

void TDDSetModel::revert() { ds_.cancel(); }

void TDDSetModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ds_.fieldCount())
        return;
    // The whole order is replaced by this one column. For example, column Name sorted descending
    // gives the bracketed Name followed by " DESC".
    ds_.eOrder = BracketName(ds_.field(column).name) + (order == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString());
    ds_.reopen();
}

void TDDSetModel::setCaption(int column, const QString& caption) { captions_.insert(column, caption); }

void TDDSetModel::setTitleColour(int column, const QVariant& colour)
{
    if (colour.isValid())
        titleColours_.insert(column, colour);
    else
        titleColours_.remove(column);
}

QVariant displayValue(const QVariant& v, FieldKind kind)
{
    // Nulls pass through unchanged, so the grid shows an empty cell.
    if (v.isNull())
        return v;
    switch (kind) {
    case FieldKind::Bit:
        // Any nonzero value shows as "Evet".
        return v.toLongLong() != 0 ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case FieldKind::Float: {
        // Amounts as clerks write them: "1.234.567,50"; a rate keeps its
        // digits (up to six, trailing zeros dropped down to two).
        const double d = v.toDouble();
        const QString six = QString::number(d, 'f', 6);
        int decimals = 6;
        // Trailing zeros of the six-decimal text are dropped while more than two decimals remain.
        // For example, 12.5 gives "12.500000", trimmed to 2 decimals: "12,50". 0.125 gives 3
        // decimals: "0,125".
        while (decimals > 2 && six.at(six.size() - 1 - (6 - decimals)) == u'0')
            --decimals;
        // The Turkish locale groups thousands with dots, so 1234567.5 shows as "1.234.567,50".
        return QLocale(QLocale::Turkish, QLocale::Turkey).toString(d, 'f', decimals);
    }
    default:
        if (v.typeId() == QMetaType::QDateTime)
            return displayDateTimeText(v.toDateTime());
        return v;
    }
}

}  // namespace morvena
