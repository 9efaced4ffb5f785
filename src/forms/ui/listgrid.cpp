/*
 * Shows a TDDSet in a QTableView through a TDDSetModel, with the dataset's current row as the one
 * that counts. User moves in the view reach the dataset through currentChanged, and dataset moves
 * come back through followDataset; syncing_ marks the spans where the view's current index changes
 * for other reasons, so those changes never move the dataset. Designed columns set order, widths
 * and captions, secret and withheld fields stay hidden, and the header state and a multi-row
 * selection survive model resets.
 */
#include "forms/ui/listgrid.h"

#include "core/redaction.h"
#include "core/sqlerror.h"
#include "forms/tddset.h"
#include "forms/tddsetmodel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSet>
#include <QStyledItemDelegate>

namespace morvena {

namespace {

const QColor kSortColour(0xFF, 0xFF, 0xBB);
const QColor kLookupColour(0xFF, 0xFF, 0x80);
const QColor kCalculatedColour(0x80, 0xFF, 0xFF);

// Paints the sort column and the lookup and calculated columns in their
// colours; dates are typed through a "dd.mm.yyyy" mask.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(ListGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // Only masked date columns get the masked line edit; other columns use the default editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!isMaskedDate(index))
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* e = new QLineEdit(parent);
        e->setInputMask(QStringLiteral("99.99.9999;_"));
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (!isMaskedDate(index))
            return QStyledItemDelegate::setEditorData(editor, index);
        const QDateTime dt = index.data(Qt::EditRole).toDateTime();
        static_cast<QLineEdit*>(editor)->setText(dt.isValid() ? dt.date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (!isMaskedDate(index))
            return QStyledItemDelegate::setModelData(editor, model, index);
        const QString text = static_cast<QLineEdit*>(editor)->text();
        // An untouched mask counts as empty whatever it shows, since separators and blanks are
        // stripped before the test, and it sets the field to null.
        if (text.trimmed().remove(u'.').remove(u'_').isEmpty()) {
            model->setData(index, QVariant(), Qt::EditRole);
            return;
        }
        const QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        // A date that cannot be read keeps the old value instead of clearing it.
        if (d.isValid())
            model->setData(index, QDateTime(d, QTime(0, 0)), Qt::EditRole);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The sort column's colour takes precedence over the lookup and calculated colours.
        if (index.column() == grid_->highlightColumn()) {
            option->backgroundBrush = kSortColour;
            return;
        }
        switch (grid_->columnStyle(index.column())) {
        case ListGrid::ColumnStyle::Lookup:
            option->backgroundBrush = kLookupColour;
            break;
        case ListGrid::ColumnStyle::Calculated:
            option->backgroundBrush = kCalculatedColour;
            break;
        case ListGrid::ColumnStyle::Plain:
            break;
        }
    }

private:
    // A date column without a time of day ("SAAT" names hold times).
    bool isMaskedDate(const QModelIndex& index) const
    {
        const TDDSet* ds = grid_->dataset();
        return ds && index.column() < ds->fieldCount() && ds->field(index.column()).kind == FieldKind::DateTime
               && !ds->field(index.column()).name.contains(QLatin1String("SAAT"));
    }

    ListGrid* grid_;
};

// Column titles in the form's colours, the same under every style.
class TitleHeader : public QHeaderView {
public:
    TitleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    bool styled = false;  // false: the style paints the titles
    QColor text = Qt::white;
    QColor back = QColor(0x80, 0x00, 0x00);

protected:
    // When styled, each section is filled with back, edged right and bottom with a darker line,
    // and titled in the model's foreground colour if it gives one, else in text.
    void paintSection(QPainter* p, const QRect& rect, int logical) const override
    {
        if (!styled) {
            QHeaderView::paintSection(p, rect, logical);
            return;
        }
        if (!rect.isValid())
            return;
        p->save();
        p->fillRect(rect, back);
        p->setPen(back.darker(150));
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        const QVariant colour = model()->headerData(logical, orientation(), Qt::ForegroundRole);
        p->setPen(colour.canConvert<QColor>() ? colour.value<QColor>() : text);
        p->setFont(font());
        const int align = model()->headerData(logical, orientation(), Qt::TextAlignmentRole).toInt();
        const QRect text = rect.adjusted(4, 0, -4, 0);
        // A title wider than its column keeps its start, whatever the alignment.
        const QString title = QFontMetrics(font()).elidedText(model()->headerData(logical, orientation(), Qt::DisplayRole).toString(),
                                                              Qt::ElideRight, text.width());
        // A zero alignment from the model means none was given, so titles fall back to left and
        // vertically centred.
        p->drawText(text, align ? align : int(Qt::AlignLeft | Qt::AlignVCenter), title);
        p->restore();
    }
};

}  // namespace

ListGrid::ListGrid(QWidget* parent) : QTableView(parent)
{
    setHorizontalHeader(new TitleHeader(this));
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xE6, 0xE6, 0xE6));
    setPalette(p);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    // Rows are six pixels taller than the font's line height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Any typed key opens the cell editor, as does the platform edit key; setReadOnly takes both
    // away.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

void ListGrid::setDataset(TDDSet* ds)
{
    if (ds == ds_)
        return;
    if (ds_)
        disconnect(ds_, nullptr, this, nullptr);
    // The old model is deleted only after setModel has moved the view onto the new one, so the
    // view never holds a freed model.
    TDDSetModel* old = model_;
    ds_ = ds;
    model_ = ds ? new TDDSetModel(*ds, this) : nullptr;
    setModel(model_);
    delete old;
    // Kept header state belongs to the previous dataset's fields, so it is dropped.
    keptFields_.clear();
    keptState_.clear();
    if (!ds_)
        return;
    model_->setReadOnly(readOnly_);
    // The view would post the row whenever its current row moves, even when
    // rows come or go; the dataset posts when the user moves instead.
    QObject::disconnect(selectionModel(), SIGNAL(currentRowChanged(QModelIndex,QModelIndex)), model_, SLOT(submit()));
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &ListGrid::beforeReset);
    connect(model_, &QAbstractItemModel::modelReset, this, &ListGrid::afterReset);
    // Rows coming or going move the view's current index; that is not the
    // user choosing another row (the view reacts before these run).
    auto hold = [this] { syncing_ = true; };
    auto release = [this] {
        syncing_ = false;
        followDataset();
    };
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, hold);
    connect(model_, &QAbstractItemModel::rowsInserted, this, release);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, release);
    connect(ds_, &TDDSet::rowChanged, this, &ListGrid::followDataset);
    connect(ds_, &TDDSet::stateChanged, this, &ListGrid::followDataset);
    connect(ds_, &TDDSet::rowsRemoved, this, &ListGrid::followDataset);
    // afterReset lays out the columns and selects the dataset's current row for the new model.
    afterReset();
}

void ListGrid::setRole(Role role)
{
    role_ = role;
    auto* header = static_cast<TitleHeader*>(horizontalHeader());
    QFont f = font();
    QPalette p = palette();
    // Only Platform leaves the titles to the style; every other role paints them itself, white on
    // its own background.
    header->styled = role != Role::Platform;
    switch (role) {
    case Role::Platform:
        p.setColor(QPalette::AlternateBase, QColor(0xE6, 0xE6, 0xE6));
        break;
    case Role::List:
        // Bold white on maroon.
        f.setBold(true);
        header->back = QColor(0x80, 0x00, 0x00);
        p.setColor(QPalette::AlternateBase, QColor(0xE6, 0xE6, 0xE6));
        break;
    case Role::Detail:
        f = QFont(QStringLiteral("Arial"), 9);
        header->back = QColor(0x00, 0x00, 0x80);
        p.setColor(QPalette::AlternateBase, QColor(0xE6, 0xE6, 0xE6));
        break;
    case Role::RecordDetail:
        f = QFont(QStringLiteral("Arial"), 9);
        header->back = QColor(0x00, 0x00, 0xFF);
        p.setColor(QPalette::AlternateBase, QColor(0xFE, 0xEB, 0xF0));
        break;
    }
    header->text = Qt::white;
    header->setFont(f);
    setPalette(p);
    // Title colours depend on the role, so the column styles are worked out again.
    applyColumnStyles();
    header->viewport()->update();
}

void ListGrid::setColumns(const QList<Column>& columns)
{
    columns_ = columns;
    applyColumns();
}

const ListGrid::Column* ListGrid::designedColumn(const QString& field) const
{
    for (const Column& c : columns_)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

FilterColumn ListGrid::filterColumn(const QString& field, FieldKind kind) const
{
    FilterColumn f;
    f.field = field;
    f.kind = kind;
    // A lookup column filters on the looked-up text, so its key field and lookup table go with the
    // criterion.
    if (const Column* c = designedColumn(field); c && c->isLookup()) {
        f.keyField = c->keyField;
        f.lookupTable = c->lookupTable;
        f.lookupKey = c->lookupKey;
        f.resultField = c->resultField;
        // The looked-up value is compared as text.
        f.kind = FieldKind::Text;
    }
    return f;
}

// Designed columns come in their order; with none, each dataset field is listed with no caption
// and width -1. Withheld and secret fields are left out either way.
QList<ListGrid::Column> ListGrid::shownColumns() const
{
    QList<Column> out;
    if (!columns_.isEmpty()) {
        for (const Column& c : columns_)
            if (!isWithheld(c.field))
                out.append(c);
    } else if (ds_) {
        for (int i = 0; i < ds_->fieldCount(); ++i)
            if (!isWithheld(ds_->field(i).name))
                out.append({ds_->field(i).name, QString(), -1});
    }
    return out;
}

QStringList ListGrid::fieldNames() const
{
    QStringList names;
    if (ds_)
        for (int i = 0; i < ds_->fieldCount(); ++i)
            names << ds_->field(i).name;
    return names;
}

void ListGrid::applyColumns()
{
    if (!model_)
        return;
    QHeaderView* h = horizontalHeader();
    const int n = model_->columnCount();
    // Captions start as field names; designed captions replace them below.
    for (int i = 0; i < n; ++i)
        model_->setCaption(i, ds_->field(i).name);
    if (columns_.isEmpty()) {
        for (int i = 0; i < n; ++i) {
            setColumnHidden(i, false);
            // Moving each logical section back to its own visual place undoes any order a layout
            // or the user left.
            h->moveSection(h->visualIndex(i), i);
            h->resizeSection(i, h->defaultSectionSize());
        }
    } else {
        // With designed columns all start hidden, then each designed field that exists is shown at
        // the next visual place: for B, X, A with no field X, B goes to place 0 and A to place 1.
        // A width of zero or less gives the default width.
        for (int i = 0; i < n; ++i)
            setColumnHidden(i, true);
        int visual = 0;
        for (const Column& c : columns_) {
            const int i = columnOf(c.field);
            if (i < 0)
                continue;
            setColumnHidden(i, false);
            h->moveSection(h->visualIndex(i), visual++);
            h->resizeSection(i, c.width > 0 ? c.width : h->defaultSectionSize());
            if (!c.caption.isEmpty())
                model_->setCaption(i, c.caption);
        }
    }
    // Password and hash columns are never shown, declared or not.
    hideSecrets();
    applyColumnStyles();
}

void ListGrid::applyColumnStyles()
{
    columnStyles_.clear();
    if (!model_)
        return;
    // Worked out once here, not for every cell painted.
    for (int i = 0; i < model_->columnCount(); ++i) {
        const Column* c = designedColumn(ds_->field(i).name);
        // columnStyles_ is indexed by logical column and read by the delegate for every painted
        // cell.
        columnStyles_ << (c && c->isLookup() ? ColumnStyle::Lookup : c && c->calculated ? ColumnStyle::Calculated : ColumnStyle::Plain);
        // Lookup titles in yellow, calculated ones in blue, on the coloured titles.
        const bool coloured = role_ != Role::Platform;
        model_->setTitleColour(i, coloured && columnStyles_.last() == ColumnStyle::Lookup       ? QVariant(QColor(Qt::yellow))
                                  : coloured && columnStyles_.last() == ColumnStyle::Calculated ? QVariant(QColor(Qt::blue))
                                                                                                : QVariant());
    }
}

void ListGrid::hideSecrets()
{
    if (!ds_)
        return;
    for (int i = 0; i < ds_->fieldCount(); ++i)
        if (isWithheld(ds_->field(i).name))
            setColumnHidden(i, true);
}

// withheld_ holds upper-cased names, so the lookup upper-cases too.
bool ListGrid::isWithheld(const QString& field) const { return isSecretName(field) || withheld_.contains(field.toUpper()); }

void ListGrid::setWithheldFields(const QStringList& fields)
{
    withheld_.clear();
    for (const QString& f : fields)
        withheld_.insert(f.toUpper());
    applyColumns();
}

void ListGrid::beforeReset()
{
    // A reopen of the same statement keeps what the user did to the columns.
    if (model_ && model_->columnCount() > 0) {
        keptFields_ = fieldNames();
        keptState_ = horizontalHeader()->saveState();
    }
    // A selection of several rows is kept by key (the rows may move).
    if (model_ && model_->rowCount() > 0) {
        keptSelection_.clear();
        const QList<int> rows = selectedRowNumbers();
        // Only a selection of two or more rows in a keyed dataset is kept; a single row is the
        // current row, which followDataset selects again.
        if (rows.size() > 1 && ds_->isKeyed())
            for (int r : rows)
                keptSelection_ << ds_->keyAt(r);
    }
}

void ListGrid::restoreSelection()
{
    if (keptSelection_.isEmpty() || !ds_->isOpen())
        return;
    // Keys no longer found are dropped; if none remain, nothing is selected.
    const QList<int> rows = ds_->rowsOfKeys(keptSelection_);
    keptSelection_.clear();
    if (rows.isEmpty())
        return;
    // The current row is one of the selected, so acting on them acts on it.
    goToRow(rows.first());
    QItemSelection selection;
    const int last = model_->columnCount() - 1;
    // Runs of consecutive rows become one range each: rows 3, 4, 5 and 9 give ranges 3 to 5 and 9
    // to 9, each across all columns.
    for (int i = 0; i < rows.size();) {
        int j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.select(model_->index(rows[i], 0), model_->index(rows[j], last));
        i = j + 1;
    }
    // ClearAndSelect replaces the single-row selection that goToRow left with every kept row.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListGrid::afterReset()
{
    if (!model_)
        return;
    if (model_->columnCount() > 0) {
        // The saved state is reused only when the field list is identical; otherwise the designed
        // columns are laid out afresh.
        if (!keptState_.isEmpty() && keptFields_ == fieldNames()) {
            horizontalHeader()->restoreState(keptState_);
            hideSecrets();
        } else {
            applyColumns();
        }
        // Captions live in the model and follow the designed columns.
        for (const Column& c : columns_)
            if (const int i = columnOf(c.field); i >= 0 && !c.caption.isEmpty())
                model_->setCaption(i, c.caption);
    }
    followDataset();
    restoreSelection();
}

// Logical columns are dataset field indexes; -1 when there is no dataset or the field is unknown.
int ListGrid::columnOf(const QString& field) const { return ds_ ? ds_->fieldIndex(field) : -1; }

QString ListGrid::fieldAt(int logical) const
{
    return ds_ && logical >= 0 && logical < ds_->fieldCount() ? ds_->field(logical).name : QString();
}

QString ListGrid::captionAt(int logical) const
{
    return model_ ? model_->headerData(logical, Qt::Horizontal).toString() : QString();
}

QList<int> ListGrid::visibleColumns() const
{
    QList<int> out;
    if (!model_)
        return out;
    const QHeaderView* h = horizontalHeader();
    // Walks visual positions and skips hidden sections, so the list matches what the user sees
    // from left to right.
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (!h->isSectionHidden(logical))
            out << logical;
    }
    return out;
}

QList<int> ListGrid::selectedRowNumbers() const
{
    QSet<int> rows;
    if (selectionModel())
        for (const QItemSelectionRange& r : selectionModel()->selection())
            for (int row = r.top(); row <= r.bottom(); ++row)
                rows.insert(row);
    // A set gathers the rows of every selection range, so overlapping ranges count each row once;
    // the result is in ascending order.
    QList<int> out(rows.begin(), rows.end());
    std::sort(out.begin(), out.end());
    return out;
}

void ListGrid::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (model_)
        model_->setReadOnly(readOnly);
    // A read-only grid opens no cell editor at all.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

void ListGrid::setHighlightColumn(int logical)
{
    highlight_ = logical;
    viewport()->update();
}

void ListGrid::followDataset()
{
    if (!ds_ || !model_ || syncing_)
        return;
    // The guard keeps the setCurrentIndex below from reaching currentChanged and moving the
    // dataset again; syncing_ gets its prior value back on exit.
    QScopedValueRollback guard(syncing_, true);
    const int row = ds_->recNo();
    // A row outside the model, such as -1 for an empty dataset, leaves the view as it is.
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    if (currentIndex().isValid() && currentIndex().row() == row)
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    // The current column is kept when visible; otherwise the first visible column, or 0 when none
    // is.
    if (column < 0 || isColumnHidden(column)) {
        const QList<int> visible = visibleColumns();
        column = visible.isEmpty() ? 0 : visible.first();
    }
    const QModelIndex idx = model_->index(row, column);
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(idx);
}

void ListGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Runs before the selection model moves its current row off the rows
    // going away, so that move does not reach the dataset.
    syncing_ = true;
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void ListGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Only a user move to a row other than the dataset's current one goes on to the dataset.
    if (syncing_ || !ds_ || !current.isValid() || current.row() == ds_->recNo())
        return;
    try {
        // On a UserError the message is emitted and, under the guard, the view goes back to the
        // dataset's row, so that revert does not call moveTo again.
        ds_->moveTo(current.row());
    } catch (const UserError& e) {
        Q_EMIT errorOccurred(e.message());
        // The pending row stays; so does the grid's current row.
        QScopedValueRollback guard(syncing_, true);
        if (ds_->recNo() >= 0)
            selectionModel()->setCurrentIndex(model_->index(ds_->recNo(), current.column()),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void ListGrid::goToRow(int row)
{
    if (!ds_)
        return;
    try {
        // followDataset runs only when moveTo reports a move.
        if (ds_->moveTo(row))
            followDataset();
    } catch (const UserError& e) {
        Q_EMIT errorOccurred(e.message());
    }
}

void ListGrid::keyPressEvent(QKeyEvent* e)
{
    // While a cell editor is open, every key goes to it unchanged.
    if (!ds_ || state() == QAbstractItemView::EditingState) {
        QTableView::keyPressEvent(e);
        return;
    }
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // Enter goes to the next column; past the last one the form decides.
        const QList<int> visible = visibleColumns();
        const int at = visible.indexOf(currentIndex().column());
        if (at >= 0 && at + 1 < visible.size()) {
            setCurrentIndex(model_->index(currentIndex().row(), visible.at(at + 1)));
        } else {
            Q_EMIT enterPastLastColumn();
        }
        e->accept();
        return;
    }
    if (plain && (e->key() == Qt::Key_End || e->key() == Qt::Key_Home)) {
        try {
            // Home and End move the dataset to its first or last row; errors are emitted, not
            // thrown.
            if (e->key() == Qt::Key_End)
                ds_->last();
            else
                ds_->first();
        } catch (const UserError& err) {
            Q_EMIT errorOccurred(err.message());
        }
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void ListGrid::keyboardSearch(const QString& search)
{
    if (!ds_ || search.isEmpty())
        return;
    // Letters typed in quick succession make one search text.
    if (!typedAt_.isValid() || typedAt_.elapsed() > QApplication::keyboardInputInterval())
        typed_.clear();
    // Typing "A" then "N" within the interval searches "AN"; after a longer pause "N" starts a new
    // search.
    typed_ += search;
    typedAt_.start();
    // The search runs in the current column, or the first visible one when there is no current
    // index.
    const int column = currentIndex().isValid() ? currentIndex().column() : (visibleColumns().isEmpty() ? 0 : visibleColumns().first());
    const int row = findRow(column, typed_);
    if (row >= 0)
        goToRow(row);
}

int ListGrid::findRow(int column, const QString& text, int from)
{
    // -1 for no dataset, a bad column, or a UserError from the dataset's search, whose message is
    // emitted instead.
    if (!ds_ || !model_ || column < 0 || column >= model_->columnCount())
        return -1;
    try {
        return ds_->findRow(column, text, from);
    } catch (const UserError& e) {
        Q_EMIT errorOccurred(e.message());
        return -1;
    }
}

ExportTable ListGrid::exportTable(const QString& title, bool selectedOnly)
{
    ExportTable t;
    t.title = title;
    if (!ds_ || !model_)
        return t;
    const QList<int> columns = visibleColumns();
    // Headers follow the visible columns in visual order, with the captions the grid shows.
    for (int c : columns)
        t.headers << captionAt(c);
    // True/false go out as the grid shows them; numbers and dates stay values.
    TDDSet* ds = ds_;
    auto line = [ds, columns](const std::function<QVariant(int column)>& value) {
        QVariantList out;
        for (int c : columns)
            out << (ds->field(c).kind == FieldKind::Bit ? displayValue(value(c), FieldKind::Bit) : value(c));
        return out;
    };
    if (selectedOnly) {
        // Selected rows are copied into rows at once, in ascending row order.
        for (int r : selectedRowNumbers())
            t.rows.push_back(line([ds, r](int c) { return ds->rowValue(r, c); }));
        return t;
    }
    // Every row is written as it is read, never held whole.
    t.source = [ds, line](const ExportTable::RowSink& sink) {
        // Each row reaches the sink as forEachRow reads it, converted by line exactly like the
        // selected rows.
        ds->forEachRow([&](int, const QVariantList& values) {
            sink(line([&values](int c) { return values.value(c); }));
            return true;
        });
    };
    return t;
}

}  // namespace morvena
