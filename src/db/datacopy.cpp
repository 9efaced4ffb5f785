/*
 * Copies rows between two databases, SQLite or PostgreSQL, one table at a time, and keeps their
 * numbering in step afterwards. userTables lists the tables and copyOrder sorts them by the
 * layout, with unknown tables last. copyTableRows reads the shared columns from the source in key
 * order and inserts each row into the target, then moves identity numbering past what either side
 * ever handed out. deferForeignKeys and checkDeferredForeignKeys wrap a copy inside the caller's
 * transaction so rows may come before what they point at. moveCountersPastKeys then lifts the
 * SAYACLAR counters above the copied keys.
 */
#include "db/datacopy.h"

#include "core/counters.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "db/ddl.h"
#include "db/schema.h"

#include <QSqlQuery>

#include <algorithm>

namespace morvena::db {

namespace {
// The number an identity column hands out next: past its largest value and
// past every number it gave before, so a deleted row's number is not reused
// (lines without a foreign key may still point at it).
qint64 nextIdentity(Database& db, const QString& table, const ColumnInfo& c)
{
    // Example: with largest value 41 this gives 42; an empty table gives COALESCE(NULL, 0) + 1 =
    // 1.
    const qint64 pastMax =
        db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(BracketName(c.name), BracketName(table))).toLongLong();
    // A plain column has no sequence behind it, so only its largest value counts.
    if (!c.identity)
        return pastMax;
    QVariant given;
    // When the table has no sqlite_sequence row, given stays null and converts to 0, so pastMax
    // wins.
    if (db.engine() == Engine::SQLite) {
        given = db.scalar(QStringLiteral("SELECT seq + 1 FROM sqlite_sequence WHERE lower(name) = lower(?)"), {table});
    } else {
        // The sequence's name comes from the catalogue, not from outside.
        const QString seq = db.scalar(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"), {ddlName(table, Engine::PostgreSQL), c.name.toLower()})
                                .toString();
        // Empty when no sequence is attached to the column. If the sequence has never been called,
        // last_value is itself the next number.
        if (!seq.isEmpty())
            given = db.scalar(QStringLiteral("SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END FROM ") + seq);
    }
    // Example: largest value 41 and a called sequence at 57 give max(42, 58) = 58.
    return std::max(pastMax, given.toLongLong());
}

// Makes next the following generated number. setval with false makes the next nextval return
// exactly next. sqlite_sequence holds the last number given, hence next - 1. When no row is
// updated, a row is inserted with the table name spelled as in sqlite_master.
void restartIdentity(Database& db, const QString& table, const QString& column, qint64 next)
{
    if (db.engine() == Engine::PostgreSQL) {
        db.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), ?, false)"),
                {ddlName(table, Engine::PostgreSQL), column.toLower(), next});
        return;
    }
    // AUTOINCREMENT keeps the largest number given in sqlite_sequence.
    if (db.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE lower(name) = lower(?)"), {next - 1, table}) == 0)
        db.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT name, ? FROM sqlite_master "
                               "WHERE type = 'table' AND lower(name) = lower(?)"),
                {next - 1, table});
}

}  // namespace

QStringList userTables(Database& db)
{
    const ResultSet r = db.engine() == Engine::SQLite
                            ? db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                      "AND name NOT LIKE 'sqlite_%' ORDER BY name"))
                            : db.query(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                      "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' "
                                                      "ORDER BY table_name"));
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.value(i, 0).toString().toUpper();
    return out;
}

// Example: for {X, B, A}, where the layout makes A before B and does not know X, the result is A,
// B, X. Known tables take the layout's upper-case spelling; the rest keep their input spelling and
// order.
QStringList copyOrder(const QStringList& tables)
{
    QStringList ordered, rest;
    for (const Table& t : Schema::instance().tables())
        if (tables.contains(t.name, Qt::CaseInsensitive))
            ordered << t.name.toUpper();
    for (const QString& t : tables)
        if (!ordered.contains(t, Qt::CaseInsensitive))
            rest << t;
    return ordered + rest;
}

int copyTableRows(Database& source, Database& target, const QString& table, const CopyOptions& options)
{
    const TableInfo from = source.tableInfo(table);
    const TableInfo to = target.tableInfo(table);
    if (!from.exists || !to.exists)
        throw UserError(QStringLiteral("Tablo bulunamadı: ") + table);
    // SQLite keeps no widths: the layout knows them.
    const Table* described = Schema::instance().table(table);
    // The target's own width comes first; otherwise the layout's width is used, for text columns
    // only. A result of 0 means the text is never cut.
    auto widthOf = [&](const ColumnInfo& c) {
        if (c.width > 0)
            return c.width;
        const Column* d = described ? described->column(c.name) : nullptr;
        return d && d->type == ColType::Text ? d->width : 0;
    };
    // The target's columns are filtered in turn: identity columns only with copyIdentity, only the
    // listed columns when a list is given, never an excepted column, and only columns the source
    // also has.
    std::vector<const ColumnInfo*> columns;
    for (const ColumnInfo& c : to.columns) {
        if (c.identity && !options.copyIdentity)
            continue;
        if (!options.columns.isEmpty() && !options.columns.contains(c.name, Qt::CaseInsensitive))
            continue;
        if (options.except.contains(c.name, Qt::CaseInsensitive) || !from.column(c.name))
            continue;
        columns.push_back(&c);
    }
    // Nothing in common: the source is not read at all.
    if (columns.empty())
        return 0;
    QStringList names, marks, order;
    std::vector<int> widths;
    for (const ColumnInfo* c : columns) {
        names << BracketName(c->name);
        marks << QStringLiteral("?");
        widths.push_back(widthOf(*c));
    }
    // In key order, so numbered keys go in ascending as they were given.
    for (const QString& k : from.primaryKey())
        order << BracketName(k);
    // The SELECT below uses the same names in the same order, so value i of a row fills mark i.
    const QString insert = QStringLiteral("INSERT INTO ") + BracketName(table) + QStringLiteral(" (") + names.join(u',')
                           + QStringLiteral(") VALUES (") + marks.join(u',') + u')';
    auto cursor = source.openCursor(QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM ") + BracketName(table)
                                    + (order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(u',')));
    int copied = 0;
    while (cursor->next()) {
        QVariantList row;
        row.reserve(int(columns.size()));
        for (int i = 0; i < int(columns.size()); ++i) {
            QVariant v = Database::cursorValue(*cursor, i);
            // Longer texts are cut to the target's width.
            const int width = widths[size_t(i)];
            // Example: at width 10, a 14-character string keeps its first 10 characters. Nulls and
            // non-string values pass unchanged.
            if (!v.isNull() && width > 0 && v.typeId() == QMetaType::QString && v.toString().size() > width)
                v = v.toString().left(width);
            row << v;
        }
        target.exec(insert, row);
        ++copied;
    }
    // Runs after all rows are in. Example: source next 58 and target next 42 restart the target at
    // 58. from.column is never null here, because only columns the source has were kept.
    for (const ColumnInfo* c : columns)
        if (c->identity)
            restartIdentity(target, table, c->name,
                            std::max(nextIdentity(source, table, *from.column(c->name)), nextIdentity(target, table, *c)));
    return copied;
}

// Lasts until the end of the current transaction on both engines.
void deferForeignKeys(Database& db)
{
    db.exec(db.engine() == Engine::PostgreSQL ? QStringLiteral("SET CONSTRAINTS ALL DEFERRED")
                                              : QStringLiteral("PRAGMA defer_foreign_keys = ON"));
}

// On PostgreSQL, switching to IMMEDIATE checks the pending keys at once, and a failure comes back
// from exec.
void checkDeferredForeignKeys(Database& db)
{
    if (db.engine() == Engine::PostgreSQL) {
        // The server's message names the table and the constraint.
        db.exec(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
        return;
    }
    // SQLite would only say that some key failed at the commit.
    const ResultSet r = db.query(QStringLiteral("PRAGMA foreign_key_check"));
    // In a foreign_key_check row, column 0 is the referring table and column 2 the table it refers
    // to. Only the first failure is reported.
    if (!r.isEmpty())
        throw UserError(QStringLiteral("%1 tablosundaki bir kaydın %2 tablosunda karşılığı yok.")
                            .arg(r.value(0, 0).toString().toUpper(), r.value(0, 2).toString().toUpper()));
}

// Does nothing when the database has no SAYACLAR table. Rows whose key cannot be resolved, or
// whose table is absent, are skipped.
void moveCountersPastKeys(Database& db)
{
    const QStringList tables = userTables(db);
    // The names from userTables are already upper case, so a case-sensitive match is enough.
    if (!tables.contains(QStringLiteral("SAYACLAR")))
        return;
    const ResultSet r = db.query(QStringLiteral("SELECT [TABLENAME] FROM SAYACLAR"));
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString name = r.value(i, 0).toString();
        const std::optional<CounterKey> key = counterKeyOf(db, name);
        if (!key || !tables.contains(key->table.toUpper()))
            continue;
        const QString largest =
            QStringLiteral("(SELECT MAX(%1) FROM %2)").arg(QuoteIdentifier(key->column), QuoteIdentifier(key->table));
        // The stored number is the next one handed out.
        db.exec(QStringLiteral("UPDATE SAYACLAR SET SIRANO = %1 + 1 WHERE [TABLENAME] = ? AND (SIRANO IS NULL OR SIRANO <= %1)")
                    .arg(largest),
                {name});
    }
}

}  // namespace morvena::db
