/*
 * Wraps one named Qt SQL connection to SQLite or PostgreSQL and runs all of the program's SQL
 * through it. Each statement is checked by ensureOpen, rewritten for the engine by dialect,
 * prepared once and kept in cache_, bound through bindable, and run by run, which turns driver
 * errors into SqlError and marks lost connections. begin, commit and rollback nest through
 * savepoints counted in depth_, and Transaction rolls back on scope exit unless it was committed.
 * tableInfo caches column descriptions read from the engine's catalog; close and DDL clear the
 * caches, because prepared queries and schema belong to one connection.
 */
#include "core/database.h"

#include "core/compat_pg.h"
#include "core/compat_sqlite.h"
#include "core/redaction.h"
#include "core/sqlerror.h"
#include "core/sqllexer.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace morvena {

QString engineName(Engine e) { return e == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"); }

QString ConnectionParams::commandLinePasswordWarning()
{
    return QStringLiteral("Uyarı: Komut satırında verilen şifreyi bu bilgisayarın diğer kullanıcıları görebilir. "
                          "Şifrenin güvenli yeri PostgreSQL şifre dosyasıdır (~/.pgpass veya PGPASSFILE, izinleri 0600).");
}

// Reads libpq-style key=value pairs, where a value may be single-quoted with \' standing for a
// quote. Unknown keys are ignored, and a non-numeric port becomes 0, which open then leaves unset.
// "host=db port=5433 password='a\'b'" gives host db, port 5433 and password a'b.
ConnectionParams ConnectionParams::fromConninfo(const QString& conninfo)
{
    ConnectionParams p;
    p.engine = Engine::PostgreSQL;
    static const QRegularExpression kv(QStringLiteral(R"((\w+)\s*=\s*('(?:[^'\\]|\\.)*'|\S+))"));
    auto it = kv.globalMatch(conninfo);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString key = m.captured(1).toLower();
        QString value = m.captured(2);
        if (value.startsWith(u'\''))
            value = value.mid(1, value.size() - 2).replace(QStringLiteral("\\'"), QStringLiteral("'"));
        if (key == u"host")
            p.host = value;
        else if (key == u"port")
            p.port = value.toInt();
        else if (key == u"user")
            p.user = value;
        else if (key == u"password")
            p.password = value;
        else if (key == u"dbname")
            p.database = value;
        else if (key == u"options")
            p.options = value;
    }
    return p;
}

const ColumnInfo* TableInfo::column(const QString& name) const
{
    // Names compare without case. The pointer points into columns and is valid only as long as
    // this TableInfo lives.
    for (const ColumnInfo& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList TableInfo::primaryKey() const
{
    QStringList k;
    // Key columns come out in column order, so a composite key lists them as the table declares
    // them.
    for (const ColumnInfo& c : columns)
        if (c.primaryKey)
            k << c.name;
    return k;
}

namespace {

// Numbers the connections of Databases built without a name, so each one gets its own Qt
// connection name.
QAtomicInt connectionCounter;

bool isDdl(const QString& sql)
{
    // Only the first word counts. DDL runs unprepared and clears the statement and catalog caches.
    static const QRegularExpression re(QStringLiteral(R"(^\s*(CREATE|ALTER|DROP)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

bool isPreparable(const QString& sql)
{
    // The server prepares only queries and row changes; SET, LOCK, VACUUM
    // and the like run as they are.
    static const QRegularExpression re(QStringLiteral(R"(^\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

bool looksLikeConnectionLoss(const QSqlError& e, Engine engine)
{
    // SQLite reports every failed step as a connection error; a file cannot
    // be disconnected, so only the server's kind counts.
    if (engine == Engine::PostgreSQL && e.type() == QSqlError::ConnectionError)
        return true;
    static const char* const phrases[] = {
        "server closed the connection", "no connection to the server", "terminating connection",
        "could not connect", "connection to server", "connection not open", "Driver not loaded",
    };
    const QString t = e.text();
    for (const char* p : phrases)
        if (t.contains(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

FieldKind kindFromPostgresType(const QString& t, int* width)
{
    static const QRegularExpression widthRe(QStringLiteral(R"(\((\d+)\))"));
    // format_type output such as "character varying(30)" gives Text of width 30. Width is set only
    // for character types, and only when the type states one.
    if (t.startsWith(u"character")) {
        const auto m = widthRe.match(t);
        *width = m.hasMatch() ? m.captured(1).toInt() : 0;
        return FieldKind::Text;
    }
    if (t == u"text")
        return FieldKind::Memo;
    if (t == u"integer")
        return FieldKind::Int;
    if (t == u"smallint")
        return FieldKind::SmallInt;
    if (t == u"bigint")
        return FieldKind::BigInt;
    if (t == u"double precision" || t == u"real" || t.startsWith(u"numeric"))
        return FieldKind::Float;
    // This test comes after the timestamp test, so "time without time zone" is also DateTime.
    if (t.startsWith(u"timestamp") || t == u"date" || t.startsWith(u"time"))
        return FieldKind::DateTime;
    if (t == u"bytea")
        return FieldKind::Blob;
    if (t == u"boolean")
        return FieldKind::Bit;
    return FieldKind::Unknown;
}

FieldKind kindFromSqliteType(const QString& declared)
{
    // SQLite's own affinity rules, in its order.
    const QString t = declared.toUpper();
    // Rules are checked in SQLite's order, so "INT" wins over text. A declared "VARCHAR(30)" gives
    // Text, "" gives Blob, and "DATE" or "NUMERIC" give Unknown. Width is not read here.
    if (t.contains(u"INT"))
        return FieldKind::Int;
    if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT"))
        return FieldKind::Text;
    if (t.isEmpty() || t.contains(u"BLOB"))
        return FieldKind::Blob;
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB"))
        return FieldKind::Float;
    return FieldKind::Unknown;
}

QString stripBrackets(const QString& name)
{
    QString n = name.trimmed();
    // Strips one pair of brackets or double quotes: "[PSICIL]" gives PSICIL, so both spellings
    // share one catalog entry.
    if (n.startsWith(u'[') && n.endsWith(u']'))
        n = n.mid(1, n.size() - 2);
    if (n.startsWith(u'"') && n.endsWith(u'"'))
        n = n.mid(1, n.size() - 2);
    return n;
}

}  // namespace

// An empty name draws a fresh one of the form "morvena-N"; a given name is used unchanged.
Database::Database(QString connectionName)
    : connectionName_(connectionName.isEmpty()
                          ? QStringLiteral("morvena-%1").arg(connectionCounter.fetchAndAddOrdered(1))
                          : std::move(connectionName))
{
}

Database::~Database()
{
    close();
    // Qt keeps connections by name until they are removed; removing it here frees the name.
    if (QSqlDatabase::contains(connectionName_))
        QSqlDatabase::removeDatabase(connectionName_);
}

// Passing false keeps Qt from opening the connection as a side effect of the lookup.
QSqlDatabase Database::qtDatabase() const { return QSqlDatabase::database(connectionName_, false); }

bool Database::isOpen() const
{
    return QSqlDatabase::contains(connectionName_) && qtDatabase().isOpen();
}

QString Database::dataSourceName() const
{
    return params_.engine == Engine::SQLite ? QDir::toNativeSeparators(params_.database) : params_.database;
}

void Database::open(const ConnectionParams& params)
{
    // Any earlier connection under this name is closed and removed first, and the transaction
    // depth and applied timeout start over. This lets open be called again to switch database or
    // engine.
    close();
    if (QSqlDatabase::contains(connectionName_))
        QSqlDatabase::removeDatabase(connectionName_);
    params_ = params;
    depth_ = 0;
    timeoutApplied_ = false;

    QSqlDatabase db;
    if (params.engine == Engine::SQLite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        const QFileInfo fi(params.database);
        // The folder of the database file is created when missing, because SQLite creates only the
        // file itself.
        QDir().mkpath(fi.absolutePath());
        db.setDatabaseName(params.database);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(params.busyTimeoutMs));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
        db.setDatabaseName(params.database);
        if (!params.host.isEmpty())
            db.setHostName(params.host);
        if (params.port > 0)
            db.setPort(params.port);
        if (!params.user.isEmpty())
            db.setUserName(params.user);
        if (!params.password.isEmpty())
            db.setPassword(params.password);
        QStringList opts{QStringLiteral("application_name=morvena"), QStringLiteral("connect_timeout=15")};
        if (!params.options.isEmpty())
            opts << QStringLiteral("options='%1'").arg(params.options);
        // Options are joined by semicolons, as QPSQL expects. connect_timeout keeps an unreachable
        // server from blocking for long.
        db.setConnectOptions(opts.join(u';'));
    }
    // On failure the connection is removed again, so a later open starts clean, and the SqlError
    // is marked as a connection error.
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw SqlError(QStringLiteral("Bağlantı kurulamadı: %1").arg(e.text()), {}, true);
    }

    if (params.engine == Engine::SQLite) {
        // WAL lets readers work beside one writer; NORMAL sync keeps commits
        // cheap while staying safe against a crash of the program.
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        if (params.writeAheadLog)
            q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // Without these functions, YEAR, TRUPPER and the others fail in every statement, so the
        // open is refused.
        if (!registerSqliteFunctions(db))
            throw SqlError(QStringLiteral("SQLite işlevleri yüklenemedi"), {});
    } else {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET client_min_messages = warning"));
        try {
            installCompatibility();
        } catch (const SqlError&) {
            close();
            throw;
        }
    }
}

void Database::installCompatibility()
{
    QSqlDatabase db = qtDatabase();
    QSqlQuery q(db);
    // A database without the function fails this SELECT and goes on to install. A database at the
    // current version or later skips the whole list.
    if (q.exec(QStringLiteral("SELECT public.morvena_compat_version()")) && q.next()
        && q.value(0).toInt() >= kPostgresCompatVersion)
        return;
    // Several workstations may open a fresh database at once.
    QSqlQuery tx(db);
    tx.exec(QStringLiteral("BEGIN"));
    // The transaction-level advisory lock makes concurrent installers wait for each other; COMMIT
    // or ROLLBACK releases it.
    tx.exec(QStringLiteral("SELECT pg_advisory_xact_lock(7270001)"));
    for (const QString& s : postgresCompatStatements()) {
        if (!tx.exec(s)) {
            // Without them dates, Turkish upper case and rounding go wrong in
            // every screen: the server's reason is told at once.
            const QString reason = tx.lastError().databaseText();
            tx.exec(QStringLiteral("ROLLBACK"));
            throw SqlError(QStringLiteral("Sunucuda uyumluluk işlevleri kurulamadı: ") + reason, s);
        }
    }
    tx.exec(QStringLiteral("COMMIT"));
}

void Database::close()
{
    // Prepared queries belong to the closed connection, so the caches go with it. depth_ restarts
    // because any open transaction ends with the connection.
    cache_.clear();
    dialectCache_.clear();  // the next open may be the other engine
    catalog_.clear();
    depth_ = 0;
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase db = qtDatabase();
        if (db.isOpen())
            db.close();
    }
}

QString Database::dialect(const QString& sql) const
{
    // Batches send the same statements again and again: each is translated once.
    if (const auto it = dialectCache_.constFind(sql); it != dialectCache_.cend())
        return *it;
    const QString out = translateSql(sql, params_.engine);
    // When the cache reaches 2048 entries it is emptied all at once rather than trimmed.
    if (dialectCache_.size() >= 2048)
        dialectCache_.clear();
    dialectCache_.insert(sql, out);
    return out;
}

QString translateSql(const QString& sql, Engine engine)
{
    const std::vector<SqlToken> tokens = tokenizeSql(sql);
    QString out;
    out.reserve(sql.size() + 16);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const SqlToken& t = tokens[i];
        // On PostgreSQL, [TABLENAME] becomes "tablename", matching the lower case that PostgreSQL
        // folds unquoted names to. Double quotes inside the name are doubled.
        if (t.kind == SqlToken::Bracketed && (engine == Engine::PostgreSQL || t.text.contains(QStringLiteral("]]")))) {
            // SQLite brackets cannot hold a "]": such a name is double-quoted there too.
            QString name = unquoteToken(t);
            if (engine == Engine::PostgreSQL)
                name = name.toLower();
            out += u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
        } else if (t.kind == SqlToken::Word && t.text.compare(QLatin1String("ISNULL"), Qt::CaseInsensitive) == 0) {
            // ISNULL(a, b) is COALESCE on both engines; a bare ISNULL stays.
            size_t j = i + 1;
            while (j < tokens.size() && tokens[j].kind == SqlToken::Space)
                ++j;
            // Spaces between the word and "(" are skipped, so "ISNULL (" is rewritten too.
            if (j < tokens.size() && tokens[j].text == u"(")
                out += QStringLiteral("COALESCE");
            else
                out += t.text;
        } else {
            out += t.text;
        }
    }
    return out;
}

QVariant Database::bindable(const QVariant& v)
{
    // A missing value binds as a null string, so the driver gets a null of known type. A null of
    // another type keeps its type.
    if (!v.isValid() || v.isNull())
        return v.isValid() ? v : QVariant(QMetaType(QMetaType::QString));
    switch (v.typeId()) {
    // Booleans become 1 and 0, and dates and times become canonical text, so both engines store
    // them the same way.
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QDate:
        return canonicalDateText(v.toDate());
    case QMetaType::QDateTime:
        return canonicalDateTimeText(v.toDateTime());
    case QMetaType::QTime:
        return canonicalTimeText(v.toTime());
    case QMetaType::Double:
    case QMetaType::Float:
        // NaN or infinity is refused before it reaches the database, with a message for the user.
        if (!std::isfinite(v.toDouble()))
            throw UserError(QStringLiteral("Geçersiz sayısal değer kaydedilemez (sonsuz ya da tanımsız sonuç)."));
        return v.toDouble();
    default:
        return v;
    }
}

QSqlQuery& Database::prepared(const QString& engineSql)
{
    auto it = cache_.find(engineSql);
    // Queries are keyed by their engine SQL, so identical text shares one QSqlQuery. Callers
    // finish it before the next use.
    if (it != cache_.end())
        return **it;
    // Once the cache holds more than 256 queries, it is emptied whole.
    if (cache_.size() > 256)
        cache_.clear();
    auto q = std::make_shared<QSqlQuery>(qtDatabase());
    // A failed prepare raises at once and is not cached.
    if (!q->prepare(engineSql))
        fail(q->lastError().text(), engineSql, looksLikeConnectionLoss(q->lastError(), params_.engine));
    cache_.insert(engineSql, q);
    return *q;
}

void Database::fail(const QString& driverText, const QString& sql, bool connection)
{
    QString message = driverText.trimmed();
    // The "Bağlantı koptu: " prefix is added only once. The SQL goes through redactSql before it
    // is put into the error.
    if (connection && !message.contains(QStringLiteral("Bağlantı ")))
        message = QStringLiteral("Bağlantı koptu: ") + message;
    throw SqlError(message, redactSql(sql), connection);
}

void Database::applyTimeout()
{
    // statement_timeout exists only on PostgreSQL. It is sent once per setting, in milliseconds:
    // 30 seconds sends 30000, and 0 turns the limit off.
    if (timeoutApplied_ || params_.engine != Engine::PostgreSQL)
        return;
    QSqlQuery q(qtDatabase());
    q.exec(QStringLiteral("SET statement_timeout = %1").arg(qint64(timeout_) * 1000));
    timeoutApplied_ = true;
}

void Database::setTimeout(int seconds)
{
    // Negative seconds count as 0, and only a change marks the setting to be sent again.
    if (seconds < 0)
        seconds = 0;
    if (seconds != timeout_) {
        timeout_ = seconds;
        timeoutApplied_ = false;
    }
}

void Database::ensureOpen(const QString& sql)
{
    if (isOpen())
        return;
    // connecting_ keeps statements run by the beforeConnect_ hook from calling the hook again. It
    // is reset even when the hook throws.
    if (beforeConnect_ && !connecting_) {
        connecting_ = true;
        try {
            beforeConnect_();
        } catch (...) {
            connecting_ = false;
            throw;
        }
        connecting_ = false;
    }
    if (!isOpen())
        fail(QStringLiteral("Bağlantı açık değil"), sql, true);
}

void Database::run(QSqlQuery& q, const QString& engineSql, const QVariantList& params, bool cached)
{
    applyTimeout();
    bool ok;
    if (cached) {
        // Parameters bind by position, in the order of the ? marks.
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, bindable(params[i]));
        ok = q.exec();
    } else {
        ok = q.exec(engineSql);
    }
    if (!ok) {
        const QSqlError e = q.lastError();
        if (cached) {
            // A failed prepared statement may be stale (schema changed): drop it.
            q.finish();
            cache_.remove(engineSql);
        }
        fail(e.text(), engineSql, looksLikeConnectionLoss(e, params_.engine));
    }
}

int Database::exec(const QString& sql, const QVariantList& params)
{
    ensureOpen(sql);
    if (willExecute_)
        willExecute_(sql);
    const QString engineSql = dialect(sql);
    const bool ddl = isDdl(sql);
    // Statements without parameters that are DDL or not preparable run as plain text on a fresh
    // query; everything else goes through the prepared cache.
    if (params.isEmpty() && (ddl || !isPreparable(sql))) {
        if (ddl) {
            // A schema change makes cached statements and table descriptions stale.
            cache_.clear();
            catalog_.clear();
        }
        QSqlQuery q(qtDatabase());
        run(q, engineSql, params, false);
        return q.numRowsAffected();
    }
    QSqlQuery& q = prepared(engineSql);
    run(q, engineSql, params, true);
    // The affected-row count is read before finish, which releases the query for reuse.
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

ResultSet Database::query(const QString& sql, const QVariantList& params)
{
    ensureOpen(sql);
    if (willExecute_)
        willExecute_(sql);
    const QString engineSql = dialect(sql);
    QSqlQuery& q = prepared(engineSql);
    // Rows are read forward and copied into the ResultSet, so the cached query is free again when
    // this returns.
    q.setForwardOnly(true);
    run(q, engineSql, params, true);
    const QStringList cols = cursorColumns(q);
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(cols.size());
        for (int i = 0; i < cols.size(); ++i)
            row << cursorValue(q, i);
        rows.push_back(std::move(row));
    }
    q.finish();
    return ResultSet(cols, std::move(rows));
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    // Returns the first value of the first row; the statement still runs in full through query.
    const ResultSet r = query(sql, params);
    return r.value(0, 0);
}

std::unique_ptr<QSqlQuery> Database::openCursor(const QString& sql, const QVariantList& params, bool readThrough)
{
    ensureOpen(sql);
    if (willExecute_)
        willExecute_(sql);
    const QString engineSql = dialect(sql);
    // Uses a query of its own rather than the shared cache, so it can stay open while other
    // statements run. The caller owns it.
    auto q = std::make_unique<QSqlQuery>(qtDatabase());
    // SQLite steps through the file, so read forward only. A forward-only
    // query on PostgreSQL runs in single-row mode, and its unread rows are
    // lost as soon as the connection runs another statement; a dataset's
    // cursor stays open among other statements, so PostgreSQL hands the whole
    // result over at once here. Big lists avoid that by reading keyed pages.
    q->setForwardOnly(readThrough || params_.engine == Engine::SQLite);
    if (!q->prepare(engineSql))
        fail(q->lastError().text(), engineSql, looksLikeConnectionLoss(q->lastError(), params_.engine));
    run(*q, engineSql, params, true);
    return q;
}

QVariant Database::cursorValue(const QSqlQuery& q, int column)
{
    QVariant v = q.value(column);
    // Booleans read back as 0 or 1, the same way bindable writes them, and a null stays null.
    if (v.typeId() == QMetaType::Bool)
        return v.isNull() ? QVariant() : QVariant(v.toBool() ? 1 : 0);
    return v;
}

QStringList Database::cursorColumns(const QSqlQuery& q)
{
    const QSqlRecord rec = q.record();
    QStringList cols;
    cols.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        cols << rec.fieldName(i).toUpper();
    return cols;
}

void Database::begin()
{
    ensureOpen(QStringLiteral("BEGIN"));
    QString sql;
    // SQLite's BEGIN IMMEDIATE takes the write lock at once rather than at the first write. Nested
    // calls set savepoints named by depth, so the second begin sets morvena_sp1.
    if (depth_ == 0)
        sql = params_.engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    else
        sql = QStringLiteral("SAVEPOINT morvena_sp%1").arg(depth_);
    QSqlQuery q(qtDatabase());
    run(q, sql, {}, false);
    ++depth_;
}

void Database::commit()
{
    // Without an open transaction, commit does nothing.
    if (depth_ <= 0)
        return;
    // At depth 2 this releases morvena_sp1, the savepoint set by the second begin; at depth 1 it
    // commits.
    const QString sql = depth_ == 1 ? QStringLiteral("COMMIT")
                                    : QStringLiteral("RELEASE SAVEPOINT morvena_sp%1").arg(depth_ - 1);
    QSqlQuery q(qtDatabase());
    try {
        run(q, sql, {}, false);
    } catch (...) {
        // A failed commit or release undoes its level before the error goes on, so depth_ stays in
        // step with the server.
        rollback();
        throw;
    }
    --depth_;
}

void Database::rollback()
{
    if (depth_ <= 0)
        return;
    // depth_ is lowered first, so it equals the number of the savepoint set at this level. Errors
    // from these statements are not checked.
    --depth_;
    QSqlQuery q(qtDatabase());
    if (depth_ == 0) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT morvena_sp%1").arg(depth_));
        q.exec(QStringLiteral("RELEASE SAVEPOINT morvena_sp%1").arg(depth_));
    }
}

Transaction::~Transaction()
{
    // Rolls back unless commit was reached, including when an exception leaves the scope.
    if (!done_)
        db_.rollback();
}

void Transaction::commit()
{
    // done_ is set first because a failing commit has already rolled back, and the destructor must
    // not roll back a second level.
    done_ = true;
    db_.commit();
}

void Database::forgetCatalog()
{
    // Drops table descriptions and prepared queries, for use after the schema changed outside
    // exec.
    catalog_.clear();
    cache_.clear();
}

TableInfo Database::tableInfo(const QString& table)
{
    const QString key = stripBrackets(table).toUpper();
    auto it = catalog_.find(key);
    if (it != catalog_.end())
        return *it;
    TableInfo info = readTableInfo(key);
    // Only tables that were found are cached, so a table missing now is looked up again on the
    // next call.
    if (info.exists)
        catalog_.insert(key, info);
    return info;
}

TableInfo Database::readTableInfo(const QString& name)
{
    TableInfo info;
    info.name = name;
    if (params_.engine == Engine::SQLite) {
        const ResultSet kind = query(
            QStringLiteral("SELECT type, sql FROM sqlite_master WHERE type IN ('table','view') AND lower(name) = lower(?)"),
            {name});
        if (kind.isEmpty())
            return info;
        info.exists = true;
        info.isView = kind.value(0, 0).toString() == u"view";
        // AUTOINCREMENT is searched for in the table's whole CREATE text.
        const bool autoincrement = kind.value(0, 1).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
        const ResultSet cols = query(
            QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid"), {name});
        int pkCount = 0;
        // Key columns are counted first, because only a single-column key can be the row id.
        for (int i = 0; i < cols.rowCount(); ++i)
            if (cols.value(i, 3).toInt() > 0)
                ++pkCount;
        for (int i = 0; i < cols.rowCount(); ++i) {
            ColumnInfo c;
            c.name = cols.value(i, 0).toString().toUpper();
            const QString type = cols.value(i, 1).toString();
            c.kind = kindFromSqliteType(type);
            c.notNull = cols.value(i, 2).toInt() != 0;
            c.primaryKey = cols.value(i, 3).toInt() > 0;
            // An INTEGER PRIMARY KEY is the row id: the engine numbers it.
            // Only AUTOINCREMENT marks an identity: numbered keys are INTEGER
            // PRIMARY KEY as well but are filled by the program.
            c.identity = c.primaryKey && pkCount == 1 && autoincrement
                         && type.compare(u"INTEGER", Qt::CaseInsensitive) == 0;
            info.columns.push_back(c);
        }
        return info;
    }
    // to_regclass gives NULL for an unknown name, so the query returns no rows and exists stays
    // false. A column is an identity when declared as one, or when its default calls nextval, as
    // serial columns do. A relkind of 'v' marks a view.
    const ResultSet cols = query(QStringLiteral(
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), "
        "CASE WHEN a.attidentity <> '' OR COALESCE(pg_get_expr(d.adbin, d.adrelid), '') LIKE 'nextval(%' THEN 1 ELSE 0 END, "
        "CASE WHEN a.attnotnull THEN 1 ELSE 0 END, "
        "CASE WHEN EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = c.oid AND i.indisprimary AND a.attnum = ANY(i.indkey)) THEN 1 ELSE 0 END, "
        "c.relkind "
        "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
        "LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum "
        "WHERE c.oid = to_regclass(quote_ident(lower(?))) AND a.attnum > 0 AND NOT a.attisdropped "
        "ORDER BY a.attnum"),
                                {name});
    if (cols.isEmpty())
        return info;
    info.exists = true;
    info.isView = cols.value(0, 5).toString() == u"v";
    for (int i = 0; i < cols.rowCount(); ++i) {
        ColumnInfo c;
        c.name = cols.value(i, 0).toString().toUpper();
        c.kind = kindFromPostgresType(cols.value(i, 1).toString(), &c.width);
        c.identity = cols.value(i, 2).toInt() != 0;
        c.notNull = cols.value(i, 3).toInt() != 0;
        c.primaryKey = cols.value(i, 4).toInt() != 0;
        info.columns.push_back(c);
    }
    return info;
}

bool Database::tableExists(const QString& table) { return tableInfo(table).exists; }

// Reads the cached description, so a column added outside exec is seen only after forgetCatalog.
bool Database::columnExists(const QString& table, const QString& column)
{
    return tableInfo(table).column(column) != nullptr;
}

}  // namespace morvena
