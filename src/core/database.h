#pragma once

#include "core/fieldkind.h"
#include "core/resultset.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QSqlQuery;

namespace morvena {

enum class Engine { SQLite, PostgreSQL };
QString engineName(Engine e);

// A statement as the engine reads it: bracketed names quoted, ISNULL(a, b)
// as COALESCE; string literals and comments left alone.
QString translateSql(const QString& sql, Engine engine);

struct ConnectionParams {
    Engine engine = Engine::SQLite;
    QString database;  // SQLite: file path; PostgreSQL: database name
    QString host;      // PostgreSQL: host, address or socket folder
    int port = 0;
    QString user;
    QString password;  // never logged or shown
    QString options;   // further libpq options (e.g. "-c search_path=...")
    int busyTimeoutMs = 30000;  // SQLite: how long to wait for another writer
    bool writeAheadLog = true;  // SQLite: switch the file to WAL on opening

    // Parses a libpq key=value string ("host=/tmp port=5432 dbname=x").
    static ConnectionParams fromConninfo(const QString& conninfo);
    // Said when a password comes on a command line, where other users of
    // the machine can read it.
    static QString commandLinePasswordWarning();
};

struct ColumnInfo {
    QString name;  // upper case
    FieldKind kind = FieldKind::Unknown;
    int width = 0;  // text width, 0 when unknown
    bool identity = false;
    bool primaryKey = false;
    bool notNull = false;
};

struct TableInfo {
    QString name;
    bool exists = false;
    bool isView = false;
    std::vector<ColumnInfo> columns;
    const ColumnInfo* column(const QString& name) const;
    QStringList primaryKey() const;
};

// One connection to SQLite or PostgreSQL. Every statement of the program goes
// through here (or through the dataset class built on it): one SQL text for
// both engines, values bound, errors raised as SqlError.
class Database {
public:
    explicit Database(QString connectionName = {});
    virtual ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void open(const ConnectionParams& params);
    void close();
    bool isOpen() const;
    Engine engine() const { return params_.engine; }
    const ConnectionParams& params() const { return params_; }
    // What the status line names: the file or the database.
    QString dataSourceName() const;

    // The statement as the engine reads it (bracketed names, ISNULL).
    QString dialect(const QString& sql) const;

    // Runs a statement; returns the number of affected rows.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs a statement and keeps every row it returns.
    ResultSet query(const QString& sql, const QVariantList& params = {});
    // First column of the first row; null when there is none.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // A statement left open for row-by-row reading (datasets). `readThrough`:
    // the caller reads every row before the connection runs anything else,
    // so PostgreSQL may hand the rows over as they come.
    std::unique_ptr<QSqlQuery> openCursor(const QString& sql, const QVariantList& params = {}, bool readThrough = false);
    // Reads the current row of a cursor with normalised types.
    static QVariant cursorValue(const QSqlQuery& q, int column);
    static QStringList cursorColumns(const QSqlQuery& q);

    // Transactions nest through save points; prefer the Transaction guard.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

    // Catalogue, cached until the next DDL statement.
    TableInfo tableInfo(const QString& table);
    bool tableExists(const QString& table);  // tables and views
    bool columnExists(const QString& table, const QString& column);
    void forgetCatalog();

    // Statement time-out in seconds (0: none).
    void setTimeout(int seconds);
    int timeout() const { return timeout_; }

    // Runs when a statement finds the connection closed, so the owner can
    // read the location again and reopen (as ADO's before-connect did).
    void setBeforeConnect(std::function<void()> f) { beforeConnect_ = std::move(f); }

    // Called with each statement just before it is sent (administrator trace).
    void setWillExecute(std::function<void(const QString&)> f) { willExecute_ = std::move(f); }

    QSqlDatabase qtDatabase() const;
    QString connectionName() const { return connectionName_; }

    // Bound values in the form both engines read the same way.
    static QVariant bindable(const QVariant& v);

private:
    QSqlQuery& prepared(const QString& engineSql);
    void run(QSqlQuery& q, const QString& engineSql, const QVariantList& params, bool cached);
    [[noreturn]] void fail(const QString& driverText, const QString& sql, bool connection);
    void ensureOpen(const QString& sql);
    void installCompatibility();
    void applyTimeout();
    TableInfo readTableInfo(const QString& table);

    QString connectionName_;
    ConnectionParams params_;
    QHash<QString, std::shared_ptr<QSqlQuery>> cache_;
    mutable QHash<QString, QString> dialectCache_;  // statement → engine text
    QHash<QString, TableInfo> catalog_;
    std::function<void(const QString&)> willExecute_;
    std::function<void()> beforeConnect_;
    bool connecting_ = false;
    int depth_ = 0;
    int timeout_ = 0;
    bool timeoutApplied_ = false;
};

// Commits on commit(); rolls back when left without it (exception, return).
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace morvena
