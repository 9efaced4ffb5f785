#pragma once

#include "core/fieldkind.h"
#include "core/tmorvenadb.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QHash>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QSqlQuery;

namespace morvena {

class Prompter;
class TFSDM;

enum TEFilterOption { foNotUseFilter = 1, foNotUseUserFilter = 2, foNotUseSubeFilter = 4 };
enum TEUpdateKind { ukModify = 1, ukInsert = 2, ukDelete = 4 };

// A field a form expects its table to have; the schema repair adds it when missing.
struct DeclaredField {
    QString name;
    FieldKind kind = FieldKind::Text;
    int size = 0;  // text width
    bool autoIncrement = false;
};

struct FieldDef {
    QString name;  // upper case
    FieldKind kind = FieldKind::Unknown;
    int width = 0;
    bool identity = false;
    bool primaryKey = false;
    bool inTable = false;  // a column of the table the dataset writes
};

// The table dataset every screen uses: composes its SELECT from a few
// properties, reads rows page by page, and writes inserts, edits and deletes
// with generated statements on bound values. New rows are numbered from
// SAYACLAR, empty numbers become 0, and every change is written to LOG.
//
// A dataset composed over a table with a one-column key opens *keyed*: one
// statement reads the keys in order (the order closed by the key, so rows
// never repeat or skip), which is the row count; whole rows are read a page
// at a time by key into a bounded cache, the least recently used page
// dropped. Anything else (a caller's statement, DISTINCT, a view, a table
// without such a key) reads forward page by page and keeps what it read.
class TDDSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit TDDSet(TFSDM& sdm, QObject* parent = nullptr);
    ~TDDSet() override;

    // --- Properties ------------------------------------------------------
    QString eTableName;
    int eFilterOptions = 0;
    QString eFilter;
    QString eFilterUser;
    QString eFilterSube;
    // Values bound to the "?" marks of the three conditions, in their order.
    QVariantList eFilterParams;
    QVariantList eFilterUserParams;
    QVariantList eFilterSubeParams;
    QString eOrder;
    QString eTop;
    QString eColumns;
    bool eNotClrCT = false;
    bool eDistinct = false;
    bool eSubeZorunlu = false;
    bool eNotSetNumFZero = false;
    bool eDontExc = false;
    int eAllowedUpdateKinds = ukModify | ukInsert | ukDelete;

    // The fields the form expects (repaired when the table lacks them).
    std::vector<DeclaredField> declaredFields;

    // A statement set by the caller is used as it stands.
    QString commandText;
    QVariantList commandParams;

    // The form's own events, run where the dataset's steps say.
    std::function<void(TDDSet&)> onNewRecord;
    std::function<void(TDDSet&)> beforePost;
    std::function<void(TDDSet&)> beforeDelete;
    std::function<void(TDDSet&)> afterPost;

    void setConnection(TMorvenaDB* db) { db_ = db; }
    TFSDM& sdm() { return sdm_; }
    TMorvenaDB& connection();
    int pageSize() const { return pageSize_; }
    void setPageSize(int n) { pageSize_ = n > 0 ? n : 256; }
    // Pages of whole rows a keyed dataset keeps (at least 2).
    int cacheLimit() const { return cacheLimit_; }
    void setCacheLimit(int pages) { cacheLimit_ = qMax(2, pages); }

    // --- Opening ---------------------------------------------------------
    QString composeSelect() const;
    QVariantList composeParams() const;
    void open();
    void close();
    // Close and open again (the reopen helper of the shared module).
    void reopen();
    bool isOpen() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    QString TableNameFind() const;

    // --- Rows --------------------------------------------------------------
    // Keyed: every row of the list; otherwise the rows read so far.
    int rowCount() const { return keyed_ ? int(keys_.size()) : int(rows_.size()); }
    bool canFetchMore() const { return cursor_ != nullptr; }
    int fetchMore(int count = 0);  // returns rows added
    void fetchAll();
    // The size of the whole list: keyed datasets know it, the others count
    // their statement when rows remain unread.
    int countAll();
    bool isKeyed() const { return keyed_; }
    QString keyField() const { return keyName_; }
    // The key of a row (keyed datasets; null otherwise or for a new row).
    QVariant keyAt(int row) const;
    // Rows of the given keys that are in the list, ascending.
    QList<int> rowsOfKeys(const QVariantList& keys) const;
    // Whole rows held in memory (the cache of a keyed dataset).
    int rowsHeld() const;
    // Every row in order, read a page at a time and not kept; the callback
    // returns false to stop. The row being edited gives its edited values.
    void forEachRow(const std::function<bool(int row, const QVariantList& values)>& fn) const;
    // The first row from `from` whose column, as the grid shows it, starts
    // with the text (Turkish case-insensitive); -1 when none. Keyed datasets
    // ask the database for text and whole-number columns.
    int findRow(int column, const QString& text, int from = 0) const;
    int recNo() const { return cur_; }
    bool isEmpty() const { return rowCount() == 0 && !canFetchMore() && state_ != State::Insert; }
    bool eof() const { return eof_; }
    void first();
    void next();
    void prior();
    void last();
    bool moveTo(int row);

    // --- Fields ------------------------------------------------------------
    int fieldCount() const { return int(fields_.size()); }
    const FieldDef& field(int i) const { return fields_[size_t(i)]; }
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // Whether a name from outside (a design file, a form record) is a field:
    // of the open dataset, else a column of its table in the catalogue.
    bool knowsField(const QString& name);
    QVariant value(int column) const;
    QVariant value(const QString& name) const;
    QVariant rowValue(int row, int column) const;
    QVariant oldValue(const QString& name) const;
    // Sets a field of the current row; a browsing row goes into edit first.
    // False when edits are not allowed.
    bool setValue(const QString& name, const QVariant& v);
    bool setValue(int column, const QVariant& v);

    // --- Changes ----------------------------------------------------------
    // Each returns false when eAllowedUpdateKinds refuses it (silently) or a
    // numbering failure stopped a new row (after its message).
    bool insert();
    bool append() { return insert(); }
    bool edit();
    void post();    // throws UserError; the row stays in its edit state
    void cancel();
    bool remove();  // throws UserError when the delete fails

Q_SIGNALS:
    void aboutToReset();
    void reset();
    void opened();
    void closed();
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted();
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved();
    void rowChanged(int row);
    void stateChanged();

private:
    // A cached row of a keyed dataset; `missing` when another workstation
    // deleted it after the keys were read.
    struct CachedRow {
        QVariantList values;
        int batch = 0;
        bool missing = false;
    };
    struct Batch {
        std::vector<QString> keys;
        quint64 used = 0;
    };

    TMorvenaDB& db() const;  // the connection, from const readers
    QString whereClause() const;
    QString limitClause() const;
    std::vector<FieldDef> readFields(const QSqlQuery& q) const;
    QVariantList readRow(const QSqlQuery& q) const;
    // Keyed opening (tddset_paging.cpp); false when the dataset reads forward.
    bool openKeyed();
    QString keyedOrder() const;
    QHash<QString, QVariantList> readByKeys(const QVariantList& keys) const;
    const CachedRow& cachedRow(int row) const;
    void loadPageOf(int row) const;
    void dropCached(const QVariant& key);
    void clearRows();
    // The stored row, whatever the mode; empty for a row not stored.
    QVariantList storedRow(int row) const;
    void storeRow(int row, const QVariantList& values);
    void insertRowAt(int at, const QVariantList& values);
    void eraseRow(int at);
    void dropRow(int row);  // out of the list, with the model's signals
    bool isMissing(int row) const;
    bool checkAllowed(int kind) const;
    void assignNumber();
    void setSubeIfEmpty(bool onlyWhenZero);
    void nullToZero();
    void writeInsert();
    bool writeUpdate();
    void writeLog(bool editing, bool isDelete);
    QString writeTable() const;
    void whereKey(const QVariantList& row, QString& where, QVariantList& params) const;
    void setState(State s);

    TFSDM& sdm_;
    TMorvenaDB* db_ = nullptr;
    State state_ = State::Inactive;
    std::vector<FieldDef> fields_;
    std::vector<QVariantList> rows_;
    std::unique_ptr<QSqlQuery> cursor_;
    QVariantList buffer_;     // the row being edited or inserted
    QVariantList original_;   // its values before the edit
    int cur_ = -1;
    int insertAt_ = -1;
    bool eof_ = true;
    int pageSize_ = 256;
    int cacheLimit_ = 16;
    bool quietRows_ = false;  // the first page is part of the open's reset
    // Keyed reading.
    bool keyed_ = false;
    QString keyName_;
    int keyIndex_ = -1;
    QString keyedTable_, keyedWhere_, keyedOrder_, pageSql_;
    int pageMarks_ = 0;
    std::vector<QVariant> keys_;  // a null key: a new row not yet posted
    mutable QHash<QString, CachedRow> cache_;
    mutable std::unordered_map<int, Batch> batches_;
    mutable int batchSeq_ = 0;
    mutable quint64 clock_ = 0;
};

// Opens a SELECT on a new dataset the caller owns; true when it has rows.
bool OpenNewQuery(std::unique_ptr<TDDSet>& out, TFSDM& sdm, const QString& sql, const QVariantList& params = {},
                  TMorvenaDB* connection = nullptr);

}  // namespace morvena
