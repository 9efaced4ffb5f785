#include "db/datacopy.h"

#include "core/sqlerror.h"
#include "db/schema.h"

#include <QSqlQuery>

namespace morvena::db {

namespace {
QString bracket(const QString& name) { return u'[' + name + u']'; }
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
    auto widthOf = [&](const ColumnInfo& c) {
        if (c.width > 0)
            return c.width;
        const Column* d = described ? described->column(c.name) : nullptr;
        return d && d->type == ColType::Text ? d->width : 0;
    };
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
    if (columns.empty())
        return 0;
    QStringList names, marks;
    std::vector<int> widths;
    for (const ColumnInfo* c : columns) {
        names << bracket(c->name);
        marks << QStringLiteral("?");
        widths.push_back(widthOf(*c));
    }
    const QString insert = QStringLiteral("INSERT INTO ") + bracket(table) + QStringLiteral(" (") + names.join(u',')
                           + QStringLiteral(") VALUES (") + marks.join(u',') + u')';
    auto cursor = source.openCursor(QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM ") + bracket(table));
    int copied = 0;
    while (cursor->next()) {
        QVariantList row;
        row.reserve(int(columns.size()));
        for (int i = 0; i < int(columns.size()); ++i) {
            QVariant v = Database::cursorValue(*cursor, i);
            // Longer texts are cut to the target's width.
            const int width = widths[size_t(i)];
            if (!v.isNull() && width > 0 && v.typeId() == QMetaType::QString && v.toString().size() > width)
                v = v.toString().left(width);
            row << v;
        }
        target.exec(insert, row);
        ++copied;
    }
    if (options.copyIdentity)
        moveIdentityPastMax(target, table);
    return copied;
}

void moveIdentityPastMax(Database& db, const QString& table)
{
    if (db.engine() != Engine::PostgreSQL)
        return;  // SQLite numbers past the largest row id by itself
    for (const ColumnInfo& c : db.tableInfo(table).columns) {
        if (!c.identity)
            continue;
        db.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), (SELECT COALESCE(MAX(%1), 0) + 1 FROM %2), false)")
                    .arg(bracket(c.name), bracket(table)),
                {QStringLiteral("\"%1\"").arg(table.toLower()), c.name.toLower()});
    }
}

}  // namespace morvena::db
