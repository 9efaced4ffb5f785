// Inserting, editing, posting and deleting rows of a TDDSet.
#include "core/counters.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"
#include "forms/changelog.h"
#include "forms/tddset.h"

namespace morvena {

namespace {

bool sameValue(const QVariant& a, const QVariant& b)
{
    // Null equals only null, so a change from null to 0 counts as a change; otherwise QVariant
    // equality decides.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

}  // namespace

// True when any bit of kind is set in eAllowedUpdateKinds; ukModify | ukInsert allows insert but
// refuses delete.
bool TDDSet::checkAllowed(int kind) const { return (eAllowedUpdateKinds & kind) != 0; }

bool TDDSet::setValue(int column, const QVariant& v)
{
    if (column < 0 || column >= int(fields_.size()))
        throw UserError(QStringLiteral("Alan bulunamadı: %1").arg(column));
    // Setting a value on a browsing row starts an edit implicitly. The call returns false when
    // edit() refuses, for example when modify is not allowed or the row is missing.
    if (state_ == State::Browse && !edit())
        return false;
    if (state_ != State::Edit && state_ != State::Insert)
        return false;
    const FieldDef& f = fields_[size_t(column)];
    QVariant value = v;
    // Only an empty string on a non-text field becomes null, such as a cleared date; text and memo
    // fields keep the empty string.
    if (value.isValid() && !value.isNull() && value.typeId() == QMetaType::QString && value.toString().isEmpty()
        && f.kind != FieldKind::Text && f.kind != FieldKind::Memo)
        value = QVariant();  // an emptied number or date is empty, not text
    // The value is converted to its field's kind the same way rows read from the database are.
    buffer_[column] = valueFromDb(value, f.kind);
    Q_EMIT rowChanged(cur_);
    return true;
}

bool TDDSet::setValue(const QString& name, const QVariant& v)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw UserError(QStringLiteral("Alan bulunamadı: ") + name);
    return setValue(i, v);
}

bool TDDSet::insert()
{
    // Opens the dataset if needed, then posts any pending change before the new row starts.
    if (!isOpen())
        open();
    if (!checkAllowed(ukInsert))
        return false;
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    // The new row goes in at the current position, or at 0 when there is no current row, and
    // shifts later rows down.
    insertAt_ = cur_ < 0 ? 0 : cur_;
    buffer_ = QVariantList();
    // The buffer gets one null per field.
    for (size_t i = 0; i < fields_.size(); ++i)
        buffer_ << QVariant();
    original_.clear();
    Q_EMIT rowsAboutToBeInserted(insertAt_, insertAt_);
    insertRowAt(insertAt_, buffer_);
    cur_ = insertAt_;
    eof_ = false;
    state_ = State::Insert;
    Q_EMIT rowsInserted();
    // Numbering and the SUBEID fill run after onNewRecord, so they overwrite whatever it put in
    // those fields.
    try {
        if (onNewRecord)
            onNewRecord(*this);
        assignNumber();
        setSubeIfEmpty(false);
    } catch (const UserError&) {
        // A UserError here takes the new row out again and reports false.
        cancel();
        return false;
    }
    Q_EMIT stateChanged();
    return true;
}

void TDDSet::assignNumber()
{
    if (fields_.empty())
        return;
    const FieldDef& f = fields_.front();
    const QString upper = f.name.toUpper();
    // An integer first field whose first "ID" is its last two characters.
    if (!isIntegerKind(f.kind) || f.identity || upper.size() < 2 || upper.indexOf(QLatin1String("ID")) != upper.size() - 2)
        return;
    const QString table = writeTable();
    if (table.isEmpty())
        return;
    try {
        TMorvenaDB& db = connection();
        // The counter is drawn by the table and the first field's name, and the number goes
        // straight into the buffer's first field.
        const int number = drawCounter(db, counterNameFor(table), CounterKey{table, f.name});
        buffer_[0] = number;
    } catch (const SilentAbort&) {
        // A SilentAbort passes through unchanged; any other UserError is shown once, then rethrown
        // as a SilentAbort.
        throw;
    } catch (const UserError& e) {
        // A row never gets a made-up key: the insert stops here.
        const QString msg = counterFailureMessage(e.message());
        sdm_.ShowError(msg);
        throw SilentAbort(msg);
    }
}

void TDDSet::setSubeIfEmpty(bool onlyWhenZero)
{
    const int i = fieldIndex(QStringLiteral("SUBEID"));
    const QString sube = connection().eSUBEID;
    // Nothing is filled unless eSubeZorunlu is set, the dataset has a SUBEID field and the
    // connection's eSUBEID is non-empty.
    if (!eSubeZorunlu || i < 0 || sube.isEmpty())
        return;
    // From insert (false) the field is always set. From post (true) it is set only while it reads
    // 0, which includes null, since null.toInt() is 0.
    if (!onlyWhenZero || buffer_.value(i).toInt() == 0)
        buffer_[i] = sube.toInt();
}

void TDDSet::nullToZero()
{
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldDef& f = fields_[i];
        // Numeric fields whose name contains "ID" anywhere, such as CARIID or SUBEID, stay null.
        if (!isNumericKind(f.kind) || f.name.toUpper().contains(QLatin1String("ID")))
            continue;
        if (buffer_[int(i)].isNull())
            buffer_[int(i)] = f.kind == FieldKind::Float ? QVariant(0.0) : QVariant(qlonglong(0));
    }
}

bool TDDSet::edit()
{
    if (!checkAllowed(ukModify))
        return false;
    if (state_ == State::Edit || state_ == State::Insert)
        return true;
    // A row another workstation deleted cannot be edited.
    if (state_ != State::Browse || cur_ < 0 || cur_ >= rowCount() || isMissing(cur_))
        return false;
    // The edit starts from the stored row. original_ keeps a copy for writeUpdate's comparison and
    // key, and for oldValue.
    buffer_ = storedRow(cur_);
    original_ = buffer_;
    setState(State::Edit);
    return true;
}

void TDDSet::cancel()
{
    if (state_ == State::Insert) {
        Q_EMIT rowsAboutToBeRemoved(insertAt_, insertAt_);
        eraseRow(insertAt_);
        // cur_ lands on the row that took the new row's place, or on the new last row. Inserting
        // at row 5 of 6 rows (making 7) and then cancelling leaves cur_ at 5.
        cur_ = rowCount() == 0 ? -1 : qMin(insertAt_, rowCount() - 1);
        insertAt_ = -1;
        state_ = State::Browse;
        Q_EMIT rowsRemoved();
        Q_EMIT stateChanged();
    } else if (state_ == State::Edit) {
        setState(State::Browse);
        Q_EMIT rowChanged(cur_);
    }
    buffer_.clear();
    original_.clear();
}

void TDDSet::whereKey(const QVariantList& row, QString& where, QVariantList& params) const
{
    QStringList parts;
    bool hasKey = false;
    // When any writable column is a primary key, only key columns identify the row; otherwise
    // every writable non-blob column does.
    for (const FieldDef& f : fields_)
        hasKey = hasKey || (f.primaryKey && f.inTable);
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldDef& f = fields_[i];
        if (!f.inTable || (hasKey && !f.primaryKey) || f.kind == FieldKind::Blob)
            continue;
        const QVariant v = row.value(int(i));
        // A null value is matched with IS NULL, because "= ?" bound to null matches no row.
        if (v.isNull()) {
            parts << BracketName(f.name) + QStringLiteral(" IS NULL");
        } else {
            parts << BracketName(f.name) + QStringLiteral(" = ?");
            params << v;
        }
    }
    if (parts.isEmpty())
        throw UserError(QStringLiteral("Kayıt belirlenemedi: tabloda anahtar alan yok."));
    where = parts.join(QStringLiteral(" AND "));
}

void TDDSet::writeInsert()
{
    const QString table = writeTable();
    if (table.isEmpty())
        throw UserError(QStringLiteral("Bu listeye kayıt eklenemez."));
    QStringList cols, marks;
    QVariantList params;
    int identityIndex = -1;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldDef& f = fields_[i];
        // Only writable columns are inserted. A null identity is left out and read back below.
        if (!f.inTable)
            continue;
        const QVariant v = buffer_.value(int(i));
        if (f.identity && v.isNull()) {
            identityIndex = int(i);
            continue;
        }
        if (v.isNull())
            continue;  // the column's default applies
        cols << BracketName(f.name);
        marks << QStringLiteral("?");
        params << v;
    }
    QString sql = QStringLiteral("INSERT INTO [") + table + u']';
    // When no column has a value, the statement becomes DEFAULT VALUES.
    sql += cols.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                          : QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                + marks.join(QStringLiteral(", ")) + u')';
    TMorvenaDB& db = connection();
    if (identityIndex >= 0) {
        // RETURNING fetches the generated identity, so the stored row holds it after post.
        sql += QStringLiteral(" RETURNING [") + fields_[size_t(identityIndex)].name + u']';
        const ResultSet r = db.query(sql, params);
        buffer_[identityIndex] = valueFromDb(r.value(0, 0), fields_[size_t(identityIndex)].kind);
    } else {
        db.exec(sql, params);
    }
}

bool TDDSet::writeUpdate()
{
    const QString table = writeTable();
    QStringList sets;
    QVariantList params;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldDef& f = fields_[i];
        // Only writable columns whose value differs from original_ are set. When nothing changed,
        // the method returns false and sends no statement, even for a list that cannot be written.
        if (!f.inTable || sameValue(original_.value(int(i)), buffer_.value(int(i))))
            continue;
        sets << BracketName(f.name) + QStringLiteral(" = ?");
        params << buffer_.value(int(i));
    }
    if (sets.isEmpty())
        return false;
    if (table.isEmpty())
        throw UserError(QStringLiteral("Bu listede kayıt değiştirilemez."));
    QString where;
    // The key comes from original_, so a changed key column still finds the row by its old value.
    // Its parameters follow the SET parameters, matching the order of the marks.
    whereKey(original_, where, params);
    const int n = connection().exec(
        QStringLiteral("UPDATE [") + table + QStringLiteral("] SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where,
        params);
    // Exactly one row must change; 0 rows or several rows throw.
    if (n != 1)
        throw UserError(n == 0 ? QStringLiteral("Kayıt güncellenemedi; başka bir kullanıcı tarafından değiştirilmiş ya da silinmiş olabilir.")
                               : QStringLiteral("Kayıt güncellenemedi; birden fazla kayıt aynı değerleri taşıyor."));
    return true;
}

void TDDSet::writeLog(bool editing, bool isDelete)
{
    TMorvenaDB& db = connection();
    // Without a user code on the connection, nothing is logged.
    if (db.eUserCode.isEmpty())
        return;
    std::vector<LoggedField> fields;
    // A delete logs the stored row. A post logs the buffer, with old values only when editing.
    const QVariantList now = isDelete ? storedRow(cur_) : buffer_;
    for (size_t i = 0; i < fields_.size(); ++i)
        fields.push_back({fields_[i].name, fields_[i].kind, editing ? original_.value(int(i)) : QVariant(), now.value(int(i))});
    ChangeLogEntry entry;
    if (isDelete)
        entry = buildDeleteLogEntry(fields);
    else if (!buildPostLogEntry(fields, editing, entry))
        return;
    try {
        // A save point keeps the change itself when the log row fails.
        Transaction tx(db);
        // The log row records the table name and the first field's value as text.
        insertLogRow(db, db.eUserCode, TableNameFind(), logValueText(now.value(0)), entry);
        tx.commit();
    } catch (const UserError& e) {
        sdm_.ShowError(QStringLiteral("Log Kaydedilemedi; ") + e.message());
    }
}

void TDDSet::post()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    // The defaults are applied before beforePost, so that hook sees the values that will be
    // written.
    if (!eNotSetNumFZero)
        nullToZero();
    setSubeIfEmpty(true);
    if (beforePost)
        beforePost(*this);
    const bool editing = state_ == State::Edit;
    TMorvenaDB& db = connection();
    // The write and the log share one transaction. A throw from either happens before the buffer
    // is stored or the state changes, so the row stays in its edit state.
    Transaction tx(db);
    if (editing)
        writeUpdate();
    else
        writeInsert();
    writeLog(editing, false);
    tx.commit();
    // Only after the commit is the buffer stored as the row and the state returned to Browse.
    storeRow(cur_, buffer_);
    buffer_.clear();
    original_.clear();
    insertAt_ = -1;
    setState(State::Browse);
    Q_EMIT rowChanged(cur_);
    if (afterPost)
        afterPost(*this);
}

bool TDDSet::remove()
{
    if (!checkAllowed(ukDelete))
        return false;
    // Deleting an unposted new row just cancels it.
    if (state_ == State::Insert) {
        cancel();
        return true;
    }
    // A pending edit is discarded, not posted, before the delete.
    if (state_ == State::Edit)
        cancel();
    if (state_ != State::Browse || cur_ < 0 || cur_ >= rowCount())
        return false;
    if (isMissing(cur_)) {
        // Another workstation deleted it already: it only leaves the list.
        dropRow(cur_);
        return true;
    }
    if (beforeDelete)
        beforeDelete(*this);
    const QString table = writeTable();
    if (table.isEmpty())
        throw UserError(QStringLiteral("Bu listeden kayıt silinemez."));
    TMorvenaDB& db = connection();
    QString where;
    QVariantList params;
    // The stored row identifies the record. The delete and its log share one transaction, and the
    // row leaves the list only after the commit.
    whereKey(storedRow(cur_), where, params);
    Transaction tx(db);
    const int n = db.exec(QStringLiteral("DELETE FROM [") + table + QStringLiteral("] WHERE ") + where, params);
    if (n != 1)
        throw UserError(n == 0 ? QStringLiteral("Silinecek kayıt bulunamadı; başka bir kullanıcı tarafından silinmiş olabilir.")
                               : QStringLiteral("Kayıt silinemedi; birden fazla kayıt aynı değerleri taşıyor."));
    writeLog(false, true);
    tx.commit();
    dropRow(cur_);
    return true;
}

void TDDSet::dropRow(int row)
{
    Q_EMIT rowsAboutToBeRemoved(row, row);
    eraseRow(row);
    // cur_ moves back only when it falls off the end: deleting the last of 3 rows leaves cur_ at
    // 1.
    if (cur_ >= rowCount())
        cur_ = rowCount() - 1;
    eof_ = rowCount() == 0;
    Q_EMIT rowsRemoved();
}

}  // namespace morvena
