// Reading a TDDSet by key: the ordered keys, pages of whole rows in a
// bounded cache, counting, searching and walking every row.
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/turkish.h"
#include "forms/tddset.h"
#include "forms/tddsetmodel.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace morvena {

namespace {

// Keys are matched by their text form, so an integer key and the same key read back as a string
// map to one cache entry.
QString keyText(const QVariant& key) { return key.toString(); }

// An invalid or null key marks a row inserted here that has no stored key yet (insertRowAt puts an
// empty QVariant). Such rows are never read from the server or looked up in the cache.
bool isNewRowKey(const QVariant& key) { return !key.isValid() || key.isNull(); }

// The ORDER BY items, split at commas outside parentheses.
QStringList orderItems(const QString& order)
{
    // A parenthesis depth counter keeps commas inside function calls, so "TRUPPER(A, B) DESC, C"
    // gives the two items "TRUPPER(A, B) DESC" and "C". An empty order gives an empty list, and a
    // blank last item is dropped.
    QStringList items;
    QString item;
    int depth = 0;
    for (const QChar c : order) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u',' && depth == 0) {
            items << item.trimmed();
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.trimmed().isEmpty())
        items << item.trimmed();
    return items;
}

// An ORDER BY item naming a plain column: its name without brackets,
// quotes, table prefix and direction; empty otherwise.
QString orderedColumn(QString item)
{
    // The trailing direction goes first, then everything up to the last dot. For example "T.[Code]
    // DESC" becomes "T.[Code]", then "[Code]", then "Code". The result is empty unless
    // isPlainIdentifier accepts what is left.
    static const QRegularExpression direction(QStringLiteral("\\s+(ASC|DESC)$"), QRegularExpression::CaseInsensitiveOption);
    item = item.trimmed().remove(direction);
    const int dot = item.lastIndexOf(u'.');
    if (dot >= 0)
        item = item.mid(dot + 1);
    item.remove(u'[').remove(u']').remove(u'"');
    return isPlainIdentifier(item) ? item : QString();
}

// The keys statement reads the table alone: an order by a column the column
// list names ("... AS X") or by position cannot be followed there.
bool orderNeedsColumnList(const QString& order, const QString& columns)
{
    // An item that is only a number, such as "2 DESC", sorts by position in the select list, which
    // the keys statement does not have.
    static const QRegularExpression position(QStringLiteral("^\\d+(\\s+(ASC|DESC))?$"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& item : orderItems(order))
        if (position.match(item).hasMatch())
            return true;
    // Each name after AS in the column list, with or without an opening bracket or quote, is
    // searched for as a whole word anywhere in the order. A table column that merely shares an
    // alias's name also counts, and then openKeyed declines.
    static const QRegularExpression alias(QStringLiteral("\\bAS\\s+[\\[\"]?(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    for (auto it = alias.globalMatch(columns); it.hasNext();) {
        const QRegularExpression used(QStringLiteral("\\b") + QRegularExpression::escape(it.next().captured(1)) + QStringLiteral("\\b"),
                                      QRegularExpression::CaseInsensitiveOption);
        if (used.match(order).hasMatch())
            return true;
    }
    return false;
}

// The comma-separated markers for an IN list: 3 gives "?, ?, ?" and 0 gives an empty string.
QString markers(int n)
{
    QString s;
    s.reserve(n * 3);
    for (int i = 0; i < n; ++i)
        s += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return s;
}

}  // namespace

// Returns false, leaving the rows as they were, when the dataset cannot be read by key: DISTINCT,
// no table to write to, a table name over 30 characters, an order the keys statement cannot
// follow, a missing table or a view, or no single plain key column. On success it replaces all
// rows with the ordered key list and caches the first page.
bool TDDSet::openKeyed()
{
    const QString table = writeTable();
    if (eDistinct || table.isEmpty() || eTableName.size() > 30 || orderNeedsColumnList(eOrder, eColumns))
        return false;
    TMorvenaDB& db = connection();
    const TableInfo info = db.tableInfo(table);
    if (!info.exists || info.isView)
        return false;
    QString key;
    // The key is the primary key when it has exactly one column. With no primary key it is the
    // only identity column. A primary key of two or more columns leaves key empty, and the method
    // returns false.
    const QStringList pk = info.primaryKey();
    if (pk.size() == 1) {
        key = pk.first();
    } else if (pk.isEmpty()) {
        for (const ColumnInfo& c : info.columns)
            if (c.identity)
                key = key.isEmpty() ? c.name : QStringLiteral("\x01");  // two identities: no single key
    }
    if (key.isEmpty() || !isPlainIdentifier(key))
        return false;
    // The statements are fixed at opening, whatever the properties do later.
    keyName_ = key;
    keyedTable_ = BracketName(eTableName);
    keyedWhere_ = whereClause();
    keyedOrder_ = keyedOrder();
    // The page statement always carries pageSize_ markers, so one statement text serves every
    // page. Shorter lists are padded by repeating a key, which adds no rows to an IN list.
    pageMarks_ = pageSize_;
    // With a page size of 3 the statement ends in "IN (?, ?, ?)".
    pageSql_ = QStringLiteral("SELECT ") + (eColumns.isEmpty() ? QStringLiteral("*") : eColumns) + QStringLiteral(" FROM ") + keyedTable_
               + QStringLiteral(" WHERE ") + BracketName(key) + QStringLiteral(" IN (") + markers(pageMarks_) + u')';

    std::vector<QVariant> keys;
    {
        // Read through before anything else runs: PostgreSQL streams the keys.
        auto cursor = db.openCursor(QStringLiteral("SELECT ") + BracketName(key) + QStringLiteral(" FROM ") + keyedTable_ + keyedWhere_
                                        + QStringLiteral(" ORDER BY ") + keyedOrder_ + limitClause(),
                                    commandParams, true);
        while (cursor->next())
            keys.push_back(Database::cursorValue(*cursor, 0));
    }
    QVariantList firstKeys;
    // Up to pageSize_ leading keys form the first page, which is read in the same step.
    for (size_t i = 0; i < keys.size() && int(i) < pageSize_; ++i)
        firstKeys << keys[i];
    QVariantList params = firstKeys;
    // With no keys at all, the markers are filled with nulls. IN with nulls matches no row, but
    // the statement still runs, so readFields learns the columns.
    while (params.size() < pageMarks_)
        params << (firstKeys.isEmpty() ? QVariant() : firstKeys.first());
    auto page = db.openCursor(pageSql_, params);
    std::vector<FieldDef> fields = readFields(*page);
    // The key's position among the returned fields is found ignoring case. If two fields match,
    // the later one wins.
    int keyIndex = -1;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(key, Qt::CaseInsensitive) == 0)
            keyIndex = int(i);
    if (keyIndex < 0) {  // the column list leaves the key out
        keyName_.clear();
        return false;
    }

    // Kept in locals across clearRows and written back after it, so they hold the values computed
    // above whatever the reset clears.
    const QString table_ = keyedTable_, where = keyedWhere_, order = keyedOrder_, pageSql = pageSql_;
    // aboutToReset and reset bracket the change. The model turns them into beginResetModel and
    // endResetModel, so nothing may touch the rows between those two signals and the swap.
    Q_EMIT aboutToReset();
    clearRows();
    fields_ = std::move(fields);
    keyed_ = true;
    keyName_ = key;
    keyedTable_ = table_;
    keyedWhere_ = where;
    keyedOrder_ = order;
    pageSql_ = pageSql;
    keyIndex_ = keyIndex;
    keys_ = std::move(keys);
    Batch batch;
    // Every row of this first page shares one batch id. The cache evicts whole batches.
    const int id = ++batchSeq_;
    while (page->next()) {
        QVariantList row = readRow(*page);
        const QString k = keyText(row.value(keyIndex_));
        batch.keys.push_back(k);
        cache_.insert(k, CachedRow{std::move(row), id, false});
    }
    // A first-page key the page statement did not return, such as a row deleted since the keys
    // were read, is cached as missing with no values. That way it is not asked for again.
    for (const QVariant& k : firstKeys)
        if (!cache_.contains(keyText(k))) {
            batch.keys.push_back(keyText(k));
            cache_.insert(keyText(k), CachedRow{{}, id, true});
        }
    // clock_ stamps each batch's last use; the lowest stamp is evicted first.
    batch.used = ++clock_;
    batches_.emplace(id, std::move(batch));
    state_ = State::Browse;
    cur_ = keys_.empty() ? -1 : 0;
    eof_ = keys_.empty();
    Q_EMIT reset();
    Q_EMIT opened();
    Q_EMIT stateChanged();
    return true;
}

QString TDDSet::keyedOrder() const
{
    // An empty order sorts by the key alone. "Name DESC" becomes "Name DESC" plus the bracketed
    // key. "Code, Id" with key Id stays as it is.
    const QStringList items = orderItems(eOrder);
    const QString key = BracketName(keyName_);
    if (items.isEmpty())
        return key;
    // The key closes the order, so equal sort values keep one fixed order.
    if (orderedColumn(items.last()).compare(keyName_, Qt::CaseInsensitive) == 0)
        return eOrder;
    return eOrder + QStringLiteral(", ") + key;
}

QHash<QString, QVariantList> TDDSet::readByKeys(const QVariantList& keys) const
{
    QHash<QString, QVariantList> rows;
    // Keys are sent in chunks of pageMarks_, each padded with the chunk's first key. For example,
    // with 50 markers, 120 keys take three statements, and the last carries keys 100–119 plus 30
    // copies of key 100. Keys the server does not return are absent from the result. Statement
    // errors propagate to the caller.
    for (int from = 0; from < keys.size(); from += pageMarks_) {
        QVariantList params = keys.mid(from, pageMarks_);
        while (params.size() < pageMarks_)
            params << keys.at(from);
        auto cursor = db().openCursor(pageSql_, params);
        while (cursor->next()) {
            QVariantList row = readRow(*cursor);
            rows.insert(keyText(row.value(keyIndex_)), std::move(row));
        }
    }
    return rows;
}

void TDDSet::loadPageOf(int row) const
{
    // The row's page is found by integer division: with a page size of 50, row 137 gives start 100
    // and end min(150, key count).
    const int start = row / pageSize_ * pageSize_;
    const int end = qMin(start + pageSize_, int(keys_.size()));
    QVariantList wanted;
    // Only stored keys not already cached are fetched; new rows and rows still cached are skipped.
    for (int i = start; i < end; ++i)
        if (!isNewRowKey(keys_[size_t(i)]) && !cache_.contains(keyText(keys_[size_t(i)])))
            wanted << keys_[size_t(i)];
    if (wanted.isEmpty())
        return;
    QHash<QString, QVariantList> rows;
    try {
        rows = readByKeys(wanted);
    } catch (const UserError& e) {
        // A grid asks while painting: the rows stay empty until the list reopens.
        qWarning("%s", qPrintable(e.message()));
    }
    const int id = ++batchSeq_;
    Batch batch;
    batch.used = ++clock_;
    // Every wanted key gets an entry in the new batch, flagged missing when the read did not
    // return it. A failed read therefore leaves the whole page cached as missing.
    for (const QVariant& k : wanted) {
        const QString text = keyText(k);
        auto found = rows.find(text);
        const bool missing = found == rows.end();
        cache_.insert(text, CachedRow{missing ? QVariantList() : std::move(*found), id, missing});
        batch.keys.push_back(text);
    }
    batches_.emplace(id, std::move(batch));
    // The least recently used pages go.
    while (int(batches_.size()) > cacheLimit_) {
        // The batch just added is never chosen. If it is the only one left, the loop stops even
        // above cacheLimit_.
        auto oldest = batches_.end();
        for (auto it = batches_.begin(); it != batches_.end(); ++it)
            if (it->first != id && (oldest == batches_.end() || it->second.used < oldest->second.used))
                oldest = it;
        if (oldest == batches_.end())
            break;
        for (const QString& k : oldest->second.keys) {
            auto c = cache_.find(k);
            // A key dropped and later re-read belongs to a newer batch. Only entries still stamped
            // with the evicted batch are erased, so the newer copy stays.
            if (c != cache_.end() && c->batch == oldest->first)
                cache_.erase(c);
        }
        batches_.erase(oldest);
    }
}

const TDDSet::CachedRow& TDDSet::cachedRow(int row) const
{
    // Shared empty entry for new rows and for keys the load could not cache.
    static const CachedRow none;
    // The row must be in range; storedRow and isMissing check it before calling.
    const QVariant& key = keys_[size_t(row)];
    if (isNewRowKey(key))
        return none;
    const QString text = keyText(key);
    auto it = cache_.constFind(text);
    if (it == cache_.constEnd()) {
        loadPageOf(row);
        it = cache_.constFind(text);
        if (it == cache_.constEnd())
            return none;
    }
    // Reading a row refreshes its batch's stamp, so pages the grid keeps showing are evicted last.
    // The reference points into cache_ and holds only until the cache next changes.
    if (auto b = batches_.find(it->batch); b != batches_.end())
        b->second.used = ++clock_;
    return *it;
}

void TDDSet::dropCached(const QVariant& key)
{
    if (!isNewRowKey(key))
        cache_.remove(keyText(key));
}

QVariantList TDDSet::storedRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    if (!keyed_)
        return rows_[size_t(row)];
    // New and missing rows come back as a full-width row of nulls, padded to the field count.
    QVariantList values = cachedRow(row).values;
    while (values.size() < int(fields_.size()))
        values << QVariant();
    return values;
}

// True only for keyed rows whose key the server did not return when the page was read.
bool TDDSet::isMissing(int row) const { return keyed_ && row >= 0 && row < rowCount() && cachedRow(row).missing; }

void TDDSet::storeRow(int row, const QVariantList& values)
{
    if (!keyed_) {
        rows_[size_t(row)] = values;
        return;
    }
    // The row is read again when next shown: defaults and triggers included.
    dropCached(keys_[size_t(row)]);
    // A keyed row keeps only its key. The posted values give the key (the new one after an
    // insert), and the entries for both the old and the new key are dropped.
    keys_[size_t(row)] = values.value(keyIndex_);
    dropCached(keys_[size_t(row)]);
}

void TDDSet::insertRowAt(int at, const QVariantList& values)
{
    // A keyed insert adds only an empty key. The values are not kept, and the row reads as nulls
    // until storeRow gives it a key.
    if (keyed_)
        keys_.insert(keys_.begin() + at, QVariant());
    else
        rows_.insert(rows_.begin() + at, values);
}

void TDDSet::eraseRow(int at)
{
    if (keyed_) {
        dropCached(keys_[size_t(at)]);
        keys_.erase(keys_.begin() + at);
    } else {
        rows_.erase(rows_.begin() + at);
    }
}

QVariant TDDSet::keyAt(int row) const
{
    if (!keyed_ || row < 0 || row >= rowCount())
        return {};
    return keys_[size_t(row)];
}

QList<int> TDDSet::rowsOfKeys(const QVariantList& keys) const
{
    QList<int> rows;
    if (!keyed_ || keys.isEmpty())
        return rows;
    QSet<QString> wanted;
    for (const QVariant& k : keys)
        if (!isNewRowKey(k))
            wanted.insert(keyText(k));
    // The result is in row order, not in the order of keys. Duplicate keys collapse in the set,
    // and the scan stops once it has found as many rows as there are distinct keys.
    for (int i = 0; i < int(keys_.size()) && rows.size() < wanted.size(); ++i)
        if (!isNewRowKey(keys_[size_t(i)]) && wanted.contains(keyText(keys_[size_t(i)])))
            rows << i;
    return rows;
}

// When keyed, this counts cache entries, missing placeholders included, rather than rowCount.
int TDDSet::rowsHeld() const { return keyed_ ? int(cache_.size()) : int(rows_.size()); }

int TDDSet::countAll()
{
    if (!isOpen())
        return 0;
    if (!canFetchMore())
        return rowCount();
    try {
        // The whole list's size without reading it: the statement counted.
        const QVariant n = connection().scalar(QStringLiteral("SELECT COUNT(*) FROM (") + commandText + QStringLiteral(") T"), commandParams);
        // The count never drops below the rows already held. A failed count falls back to
        // rowCount.
        return qMax(n.toInt(), rowCount());
    } catch (const UserError&) {
        return rowCount();
    }
}

void TDDSet::forEachRow(const std::function<bool(int row, const QVariantList& values)>& fn) const
{
    const bool editing = state_ == State::Edit || state_ == State::Insert;
    // The row under edit is passed as the edit buffer instead of its stored values. A false return
    // from fn stops the walk.
    auto emitRow = [&](int row, const QVariantList& values) { return fn(row, editing && row == cur_ ? buffer_ : values); };
    if (keyed_) {
        // Page by page past the cache: walking the list leaves it as it was.
        for (int start = 0; start < rowCount(); start += pageSize_) {
            const int end = qMin(start + pageSize_, rowCount());
            QVariantList wanted;
            for (int i = start; i < end; ++i)
                if (!isNewRowKey(keys_[size_t(i)]))
                    wanted << keys_[size_t(i)];
            const QHash<QString, QVariantList> rows = readByKeys(wanted);
            for (int i = start; i < end; ++i) {
                const QVariant& k = keys_[size_t(i)];
                // A new row without a key is passed only while it is the row under edit.
                if (isNewRowKey(k)) {
                    if (editing && i == cur_ && !emitRow(i, buffer_))
                        return;
                    continue;
                }
                // A row deleted meanwhile by another workstation is left out.
                const auto found = rows.constFind(keyText(k));
                if (found != rows.constEnd() && !emitRow(i, *found))
                    return;
            }
        }
        return;
    }
    if (!canFetchMore()) {
        for (int i = 0; i < rowCount(); ++i)
            if (!emitRow(i, rows_[size_t(i)]))
                return;
        return;
    }
    // Rows remain unread: the statement once more, forward, nothing kept.
    auto cursor = db().openCursor(commandText, commandParams);
    for (int i = 0; cursor->next(); ++i)
        if (!emitRow(i, readRow(*cursor)))
            return;
}

int TDDSet::findRow(int column, const QString& text, int from) const
{
    if (column < 0 || column >= fieldCount() || !isOpen())
        return -1;
    from = qMax(0, from);
    const FieldDef& f = fields_[size_t(column)];
    const bool isText = f.kind == FieldKind::Text || f.kind == FieldKind::Memo;
    if (keyed_ && f.inTable && (isText || isIntegerKind(f.kind))) {
        // The same statement with the search as one more condition; then its key.
        QString pattern = text;
        // LIKE wildcards in the search text are escaped, then a trailing % makes it a prefix
        // search. For example, "5%_a" is sent as "5\%\_a%".
        pattern.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
        const QString col = BracketName(f.name);
        const QString test = isText ? QStringLiteral("TRUPPER(") + col + QStringLiteral(") LIKE TRUPPER(?) ESCAPE '\\'")
                                   : QStringLiteral("CAST(") + col + QStringLiteral(" AS VARCHAR(40)) LIKE ? ESCAPE '\\'");
        QString sql = QStringLiteral("SELECT ") + BracketName(keyName_) + QStringLiteral(" FROM ") + keyedTable_
                      + (keyedWhere_.isEmpty() ? QStringLiteral(" WHERE ") : keyedWhere_ + QStringLiteral(" AND ")) + u'(' + test + u')'
                      + QStringLiteral(" ORDER BY ") + keyedOrder_;
        // From the top the first match is the answer; further down, every
        // match, to find the first one past the start.
        if (from == 0)
            sql += QStringLiteral(" LIMIT 1");
        const QVariantList params = QVariantList(commandParams) << QVariant(pattern + u'%');
        QVariantList matches;
        auto cursor = db().openCursor(sql, params);
        while (cursor->next())
            matches << Database::cursorValue(*cursor, 0);
        cursor.reset();
        // rowsOfKeys returns rows in ascending order, so the first one at or past from is the next
        // match.
        for (int row : rowsOfKeys(matches))
            if (row >= from)
                return row;
        return -1;
    }
    // Other columns compare as the grid shows them, row by row, nothing kept.
    const QString wanted = turkishUpper(text);
    int found = -1;
    forEachRow([&](int row, const QVariantList& values) {
        // The match is a prefix of the shown text, both sides upper-cased with turkishUpper.
        // Returning false once found stops forEachRow.
        if (row >= from && turkishUpper(displayValue(values.value(column), f.kind).toString()).startsWith(wanted))
            found = row;
        return found < 0;
    });
    return found;
}

}  // namespace morvena
