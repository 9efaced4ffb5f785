// Opening, reading and moving through a TDDSet.
#include "forms/tddset.h"

#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"
#include "db/schema.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace morvena {

TDDSet::TDDSet(TFSDM& sdm, QObject* parent) : QObject(parent), sdm_(sdm) {}

TDDSet::~TDDSet() = default;

TMorvenaDB& TDDSet::connection()
{
    // Without a connection of its own the dataset uses the main one.
    if (!db_)
        db_ = &sdm_.DB();
    return *db_;
}

// Const readers cannot store into db_, so while no connection is bound they resolve the main one
// on each call without changing the dataset.
TMorvenaDB& TDDSet::db() const { return db_ ? *db_ : sdm_.DB(); }

QString TDDSet::composeSelect() const
{
    // A table name of at most 30 characters goes through BracketName; a longer one is used exactly
    // as written.
    const QString table = eTableName.size() <= 30 ? BracketName(eTableName) : eTableName;
    QString sql = eDistinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    // An empty eColumns selects every column.
    sql += eColumns.isEmpty() ? QString(QStringLiteral(" * FROM ") + table) : QString(eColumns + QStringLiteral(" FROM ") + table);
    // The pieces are appended in SQL order: WHERE, then ORDER BY, then the limit last.
    sql += whereClause();
    if (!eOrder.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + eOrder + u' ';
    return sql + limitClause();
}

QString TDDSet::whereClause() const
{
    QString cond;
    // Each non-blank condition that its option bit does not switch off is wrapped in parentheses
    // and joined with AND, so an OR inside one condition cannot reach the others. For example,
    // eFilter "A=1 OR B=2" and eFilterUser "C=3" give " WHERE ( (A=1 OR B=2)  AND  (C=3) )".
    auto addCondition = [&cond](const QString& c, bool skip) {
        const QString t = c.trimmed();
        if (t.isEmpty() || skip)
            return;
        if (!cond.isEmpty())
            cond += QStringLiteral(" AND ");
        cond += QStringLiteral(" (") + t + QStringLiteral(") ");
    };
    // The three conditions are added in the same order that composeParams appends their values,
    // because the "?" marks bind by position.
    addCondition(eFilter, eFilterOptions & foNotUseFilter);
    addCondition(eFilterUser, eFilterOptions & foNotUseUserFilter);
    addCondition(eFilterSube, eFilterOptions & foNotUseSubeFilter);
    return cond.trimmed().isEmpty() ? QString() : QString(QStringLiteral(" WHERE (") + cond + u')');
}

QString TDDSet::limitClause() const
{
    // The row limit is LIMIT on both engines (TOP is not portable).
    bool ok = false;
    // A blank, zero, negative or non-numeric eTop adds no limit; " 50 " gives " LIMIT 50".
    const int top = eTop.trimmed().toInt(&ok);
    return ok && top > 0 ? QStringLiteral(" LIMIT ") + QString::number(top) : QString();
}

QVariantList TDDSet::composeParams() const
{
    QVariantList p;
    // Each parameter list is skipped under exactly the rule whereClause uses for its condition, so
    // a blank or switched-off condition also drops its values and the rest stay aligned.
    if (!eFilter.trimmed().isEmpty() && !(eFilterOptions & foNotUseFilter))
        p += eFilterParams;
    if (!eFilterUser.trimmed().isEmpty() && !(eFilterOptions & foNotUseUserFilter))
        p += eFilterUserParams;
    if (!eFilterSube.trimmed().isEmpty() && !(eFilterOptions & foNotUseSubeFilter))
        p += eFilterSubeParams;
    return p;
}

QString TDDSet::TableNameFind() const
{
    // An explicit eTableName wins. Otherwise the result is the upper-cased word after the first
    // "FROM " in commandText, up to the next blank: "select a from cari where x" gives "CARI".
    // With no "FROM " the result is empty.
    if (!eTableName.isEmpty())
        return eTableName;
    const QString up = commandText.toUpper();
    const int from = up.indexOf(QLatin1String("FROM "));
    if (from < 0)
        return {};
    const QString rest = up.mid(from + 5);
    const int blank = rest.indexOf(u' ');
    return blank < 0 ? rest : rest.left(blank);
}

QString TDDSet::writeTable() const
{
    QString t = TableNameFind().trimmed();
    // Exactly one pair of [] or double quotes is stripped. A name that isPlainIdentifier rejects
    // gives an empty result, and the insert, update and delete paths then refuse to write.
    if ((t.startsWith(u'[') && t.endsWith(u']')) || (t.startsWith(u'"') && t.endsWith(u'"')))
        t = t.mid(1, t.size() - 2);
    return isPlainIdentifier(t) ? t.toUpper() : QString();
}

void TDDSet::open()
{
    // Opening an open dataset does nothing; reopen() is the way to read it again.
    if (isOpen())
        return;
    TMorvenaDB& db = connection();
    // The composed statement stays in commandText until close() clears it, so a later open runs
    // the same text unless the properties are recomposed.
    if (commandText.isEmpty()) {
        commandText = composeSelect();
        commandParams = composeParams();
    }
    // Only a statement of our own composing can be read by key.
    if (commandText == composeSelect() && commandParams == composeParams() && openKeyed())
        return;
    // The cursor and its fields are built before aboutToReset, so listeners are told of the reset
    // only once the new statement is ready.
    auto cursor = db.openCursor(commandText, commandParams);
    std::vector<FieldDef> fields = readFields(*cursor);
    Q_EMIT aboutToReset();
    // aboutToReset goes out before the old rows are cleared, so views can let go of them while
    // they still exist.
    clearRows();
    cursor_ = std::move(cursor);
    fields_ = std::move(fields);
    state_ = State::Browse;
    // The first page is fetched without per-row signals; the reset() sent below covers it.
    quietRows_ = true;
    fetchMore(pageSize_);
    quietRows_ = false;
    // An empty result leaves no current row (cur_ -1) and eof_ true.
    cur_ = rows_.empty() ? -1 : 0;
    eof_ = rows_.empty();
    Q_EMIT reset();
    Q_EMIT opened();
    Q_EMIT stateChanged();
}

void TDDSet::clearRows()
{
    // Releasing the cursor makes canFetchMore() false. The keyed-mode state is cleared as well, so
    // the next open decides keyed mode afresh.
    cursor_.reset();
    rows_.clear();
    keyed_ = false;
    keyName_.clear();
    keyIndex_ = -1;
    keyedTable_.clear();
    keyedWhere_.clear();
    keyedOrder_.clear();
    pageSql_.clear();
    keys_.clear();
    cache_.clear();
    batches_.clear();
    buffer_.clear();
    original_.clear();
    cur_ = -1;
    insertAt_ = -1;
}

void TDDSet::close()
{
    // A dataset that is already inactive and has no cursor sends no signals.
    if (state_ == State::Inactive && !cursor_)
        return;
    Q_EMIT aboutToReset();
    clearRows();
    fields_.clear();
    eof_ = true;
    state_ = State::Inactive;
    // With eNotClrCT set, a caller's statement survives close and runs again on the next open.
    if (!eNotClrCT) {
        commandText.clear();
        commandParams.clear();
    }
    Q_EMIT reset();
    Q_EMIT closed();
    Q_EMIT stateChanged();
}

void TDDSet::reopen()
{
    close();
    if (!eFilter.isEmpty() && !eTableName.isEmpty() && !eNotClrCT)
        commandText.clear();
    open();
}

std::vector<FieldDef> TDDSet::readFields(const QSqlQuery& q) const
{
    std::vector<FieldDef> fields;
    // The fields follow the cursor's columns in order. Catalogue details are looked up only when
    // writeTable() yields a plain table name.
    const QStringList cols = Database::cursorColumns(q);
    const QString table = writeTable();
    TableInfo info;
    if (!table.isEmpty())
        info = db().tableInfo(table);
    const QSqlRecord rec = q.record();
    const db::Schema& schema = db::Schema::instance();
    for (int i = 0; i < cols.size(); ++i) {
        FieldDef f;
        f.name = cols[i];
        const ColumnInfo* ci = info.column(f.name);
        // A column is writable only when the catalogue knows it and the table is not a view.
        f.inTable = ci != nullptr && !info.isView;
        if (ci) {
            f.identity = ci->identity;
            f.primaryKey = ci->primaryKey;
            f.width = ci->width;
        }
        // Our layout knows the types SQLite cannot tell (dates, bits); then the
        // catalogue, the driver, and last the column's name in our layout.
        if (const db::Table* t = schema.table(table)) {
            if (const db::Column* c = t->column(f.name))
                f.kind = db::fieldKindOf(c->type);
        }
        if (f.kind == FieldKind::Unknown && ci)
            f.kind = ci->kind;
        // A kind of Text is still refined from the driver's value type: a Text column whose value
        // arrives as LongLong becomes Int. Any other known kind stands.
        if (f.kind == FieldKind::Unknown || f.kind == FieldKind::Text) {
            switch (rec.field(i).metaType().id()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
                f.kind = FieldKind::Int;
                break;
            case QMetaType::Double:
                f.kind = FieldKind::Float;
                break;
            case QMetaType::QDateTime:
            case QMetaType::QDate:
            case QMetaType::QTime:
                f.kind = FieldKind::DateTime;
                break;
            case QMetaType::QByteArray:
                f.kind = FieldKind::Blob;
                break;
            default:
                // An unrecognised driver type keeps a kind already found. Only a kind that is
                // still Unknown consults the layout by column name, and falls back to Text.
                if (f.kind == FieldKind::Unknown) {
                    const FieldKind byName = schema.kindOf(QString(), f.name);
                    f.kind = byName == FieldKind::Unknown ? FieldKind::Text : byName;
                }
            }
        }
        fields.push_back(f);
    }
    return fields;
}

QVariantList TDDSet::readRow(const QSqlQuery& q) const
{
    QVariantList row;
    row.reserve(int(fields_.size()));
    for (size_t c = 0; c < fields_.size(); ++c)
        row << valueFromDb(Database::cursorValue(q, int(c)), fields_[c].kind);
    return row;
}

int TDDSet::fetchMore(int count)
{
    if (!cursor_)
        return 0;
    // A count of zero or less means one page.
    if (count <= 0)
        count = pageSize_;
    std::vector<QVariantList> page;
    page.reserve(size_t(count));
    while (int(page.size()) < count) {
        // Running out of rows releases the cursor; that is how canFetchMore() learns the end. A
        // partial page is still kept.
        if (!cursor_->next()) {
            cursor_.reset();
            break;
        }
        page.push_back(readRow(*cursor_));
    }
    if (page.empty())
        return 0;
    const int first = int(rows_.size());
    const int added = int(page.size());
    // The range is inclusive: with 256 rows held and 10 added, it is 256..265.
    if (!quietRows_)
        Q_EMIT rowsAboutToBeInserted(first, first + added - 1);
    for (QVariantList& r : page)
        rows_.push_back(std::move(r));
    if (!quietRows_)
        Q_EMIT rowsInserted();
    return added;
}

void TDDSet::fetchAll()
{
    // Reads in pages of 4096 rows until the cursor is released, so every remaining row ends up
    // held in rows_.
    while (canFetchMore())
        fetchMore(4096);
}

int TDDSet::fieldIndex(const QString& name) const
{
    // The match is case-insensitive, and the first field wins when names repeat.
    for (int i = 0; i < int(fields_.size()); ++i)
        if (fields_[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TDDSet::rowValue(int row, int column) const
{
    if (column < 0 || column >= int(fields_.size()))
        return {};
    // During Edit or Insert the current row is read from the edit buffer, so readers see values
    // that are not yet posted.
    if (row == cur_ && (state_ == State::Edit || state_ == State::Insert))
        return buffer_.value(column);
    if (row < 0 || row >= rowCount())
        return {};
    // A keyed dataset reads through its cache; the others index rows_ directly.
    if (keyed_)
        return cachedRow(row).values.value(column);
    return rows_[size_t(row)].value(column);
}

QVariant TDDSet::value(int column) const { return rowValue(cur_, column); }

QVariant TDDSet::value(const QString& name) const
{
    const int i = fieldIndex(name);
    // An unknown name throws, whereas rowValue returns null for a column out of range.
    if (i < 0)
        throw UserError(QStringLiteral("Alan bulunamadı: ") + name);
    return value(i);
}

QVariant TDDSet::oldValue(const QString& name) const
{
    const int i = fieldIndex(name);
    // Outside Edit the current value is returned; an unknown name then throws through value(name).
    if (i < 0 || state_ != State::Edit)
        return value(name);
    return original_.value(i);
}

void TDDSet::first()
{
    // A pending edit is posted before moving. If post throws, the move stops and the row stays in
    // its edit state.
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    cur_ = rowCount() == 0 ? -1 : 0;
    eof_ = rowCount() == 0;
    Q_EMIT rowChanged(cur_);
}

void TDDSet::next()
{
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    // At the end of the rows read so far, one more page is fetched before eof is decided.
    if (cur_ + 1 >= rowCount())
        fetchMore(pageSize_);
    if (cur_ + 1 < rowCount()) {
        ++cur_;
        eof_ = false;
    } else {
        eof_ = true;
    }
    Q_EMIT rowChanged(cur_);
}

void TDDSet::prior()
{
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    if (cur_ > 0)
        --cur_;
    // At row 0, cur_ stays; eof_ here reflects only whether the list is empty.
    eof_ = rowCount() == 0;
    Q_EMIT rowChanged(cur_);
}

void TDDSet::last()
{
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    // Reads every remaining row before moving to the last one.
    fetchAll();
    cur_ = rowCount() - 1;
    eof_ = rowCount() == 0;
    Q_EMIT rowChanged(cur_);
}

bool TDDSet::moveTo(int row)
{
    // Asking for the current row returns before post, so an edit in progress stays open.
    if (row == cur_)
        return true;
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    // Fetches page by page until the wanted row has been read or the cursor ends.
    while (row >= rowCount() && canFetchMore())
        fetchMore(pageSize_);
    // A row past the end returns false, even though a pending edit has already been posted.
    if (row < 0 || row >= rowCount())
        return false;
    cur_ = row;
    eof_ = false;
    Q_EMIT rowChanged(cur_);
    return true;
}

void TDDSet::setState(State s)
{
    if (state_ != s) {
        state_ = s;
        Q_EMIT stateChanged();
    }
}

bool OpenNewQuery(std::unique_ptr<TDDSet>& out, TFSDM& sdm, const QString& sql, const QVariantList& params,
                  TMorvenaDB* connection)
{
    // Whatever dataset out held before is replaced before the new one opens.
    out = std::make_unique<TDDSet>(sdm);
    if (connection)
        out->setConnection(connection);
    out->commandText = sql;
    out->commandParams = params;
    out->open();
    return out->rowCount() > 0;
}

bool TDDSet::knowsField(const QString& name)
{
    // An open dataset answers from its fields. A closed one asks the catalogue, but only for a
    // plain table name, and the call to connection() may bind the main connection.
    if (isOpen() || fieldCount() > 0)
        return hasField(name);
    return isPlainIdentifier(eTableName) && connection().tableInfo(eTableName).column(name) != nullptr;
}

}  // namespace morvena
