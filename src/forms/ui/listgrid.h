#pragma once

#include "forms/listexport.h"
#include "forms/listfilter.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QSet>
#include <QStringList>
#include <QTableView>

namespace morvena {

class TDDSet;
class TDDSetModel;

// A grid over a TDDSet: rows come page by page as the view scrolls (or, for
// a keyed dataset, as they are shown), the current row follows the dataset
// and the other way round, and the columns keep their order, widths and
// visibility, the selected rows their selection, when the dataset reopens.
class ListGrid : public QTableView {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;  // empty: the field name
        int width = -1;   // -1: the view's default
        // A lookup column (the list reads it with a sub-select): a filter on
        // it becomes "keyField IN (SELECT lookupKey FROM lookupTable WHERE
        // <condition on resultField>)".
        QString keyField {}, lookupTable {}, lookupKey {}, resultField {};
        bool calculated = false;  // worked out by the form, not stored
        bool isLookup() const { return !lookupTable.isEmpty(); }
        // A lookup column: `field` shows `result` of the `table` row whose
        // `key` equals this row's `keyField`.
        static Column lookup(const QString& field, const QString& caption, int width, const QString& keyField, const QString& table,
                             const QString& key, const QString& result)
        {
            Column c{field, caption, width};
            c.keyField = keyField;
            c.lookupTable = table;
            c.lookupKey = key;
            c.resultField = result;
            return c;
        }
    };
    // Which grid of an older form: its titles and row colours differ.
    // Platform: the style's own titles (the banded forms).
    enum class Role { Platform, List, Detail, RecordDetail };

    explicit ListGrid(QWidget* parent = nullptr);

    void setDataset(TDDSet* ds);
    TDDSet* dataset() const { return ds_; }
    TDDSetModel* datasetModel() const { return model_; }

    void setRole(Role role);
    // The designed columns in their order; empty shows every field but
    // password and hash columns.
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return columns_; }
    // The designed column of a field (nullptr when not designed).
    const Column* designedColumn(const QString& field) const;
    // The filter description of a list column (lookup columns through their key).
    FilterColumn filterColumn(const QString& field, FieldKind kind) const;
    // The columns as shown: designed ones, else every field but secrets.
    QList<Column> shownColumns() const;
    // Back to the designed columns (order, captions, widths, visibility).
    void applyColumns();
    // Password and hash columns stay hidden whatever a stored layout says,
    // and so do the fields withheld from this user (wages without the right):
    // out of the grid, so out of the chooser, filters, sort, exports, list
    // reports and the clipboard, which all work on the shown columns.
    void hideSecrets();
    void setWithheldFields(const QStringList& fields);
    bool isWithheld(const QString& field) const;
    // Lookup and calculated columns: their cell and title colours.
    enum class ColumnStyle { Plain, Lookup, Calculated };
    ColumnStyle columnStyle(int logical) const { return columnStyles_.value(logical, ColumnStyle::Plain); }

    int columnOf(const QString& field) const;  // logical index or -1
    QString fieldAt(int logical) const;
    QString captionAt(int logical) const;
    QList<int> visibleColumns() const;  // logical indexes in screen order
    QList<int> selectedRowNumbers() const;  // ascending

    void setReadOnly(bool readOnly);
    // A column drawn in the sort colour (-1: none).
    void setHighlightColumn(int logical);
    int highlightColumn() const { return highlight_; }
    bool isReadOnly() const { return readOnly_; }

    // The first row from `from` whose column starts with the text (Turkish
    // case-insensitive), found by the dataset; -1 when none.
    int findRow(int column, const QString& text, int from = 0);
    // Selects a row of the dataset and makes it current.
    void goToRow(int row);

    // The visible columns and every row (or only the selected ones); every
    // row is handed over while it is read, the selected ones are held.
    ExportTable exportTable(const QString& title, bool selectedOnly = false);

Q_SIGNALS:
    // Moving to another row failed (the pending row could not be posted).
    void errorOccurred(const QString& message);
    // Enter in the last column.
    void enterPastLastColumn();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyboardSearch(const QString& search) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void followDataset();
    void applyColumnStyles();
    void beforeReset();
    void afterReset();
    void restoreSelection();
    QStringList fieldNames() const;

    TDDSet* ds_ = nullptr;
    TDDSetModel* model_ = nullptr;
    QList<Column> columns_;
    QSet<QString> withheld_;  // upper case
    bool readOnly_ = false;
    Role role_ = Role::Platform;
    QList<ColumnStyle> columnStyles_;  // by logical column, from the designed columns
    int highlight_ = -1;
    bool syncing_ = false;
    // Header state kept across a reopen of the same fields.
    QStringList keptFields_;
    QByteArray keptState_;
    QVariantList keptSelection_;  // keys of the rows selected before a reopen
    QString typed_;
    QElapsedTimer typedAt_;
};

}  // namespace morvena
