/*
 * Brings a connected database up to the layout without altering what is already there.
 * CatalogSnapshot::read takes one look at the catalogue. ensureLayout compares that snapshot with
 * the Schema's tables, the PostgreSQL functions and the view definitions, and creates only what is
 * missing inside one transaction. createView and createLayoutFunctions can also be used on their
 * own.
 */
#include "db/layout.h"

#include "core/sqlerror.h"
#include "db/ddl.h"
#include "db/functions.h"
#include "db/schema.h"
#include "db/views.h"

namespace morvena::db {

CatalogSnapshot CatalogSnapshot::read(Database& db)
{
    CatalogSnapshot snap;
    ResultSet r;
    if (db.engine() == Engine::SQLite) {
        // Yields one row per column along with its owner's kind. A view's columns also go into
        // columns, which is why hasTable excludes views.
        r = db.query(QStringLiteral("SELECT m.name, p.name, m.type FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                                    "WHERE m.type IN ('table', 'view')"));
    } else {
        r = db.query(QStringLiteral("SELECT c.relname, a.attname, CASE c.relkind WHEN 'v' THEN 'view' ELSE 'table' END "
                                    "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                                    "WHERE c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema()) "
                                    "AND c.relkind IN ('r', 'v') AND a.attnum > 0 AND NOT a.attisdropped"));
        // Functions are read only on PostgreSQL; on SQLite the set stays empty.
        const ResultSet f = db.query(QStringLiteral(
            "SELECT proname FROM pg_proc WHERE pronamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"));
        for (int i = 0; i < f.rowCount(); ++i)
            snap.functions.insert(f.value(i, 0).toString().toUpper());
    }
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString table = r.value(i, 0).toString().toUpper();
        snap.columns[table].insert(r.value(i, 1).toString().toUpper());
        if (r.value(i, 2).toString() == u"view")
            snap.views.insert(table);
    }
    return snap;
}

void createView(Database& db, const QString& name)
{
    const ViewDef* v = viewDefinition(name);
    if (!v)
        throw UserError(QStringLiteral("Tanımsız görünüm: ") + name);
    for (const QString& sql : recreateViewStatements(*v, db.engine()))
        db.exec(sql);
}

void createLayoutFunctions(Database& db)
{
    if (db.engine() != Engine::PostgreSQL)
        return;
    for (const QString& sql : postgresLayoutFunctions())
        db.exec(sql);
}

LayoutChanges ensureLayout(Database& db)
{
    LayoutChanges changes;
    const CatalogSnapshot snap = CatalogSnapshot::read(db);
    const Schema& schema = Schema::instance();
    Transaction tx(db);
    std::vector<const Table*> created;
    for (const Table& t : schema.tables()) {
        // A missing table is created with its indexes. Its foreign keys wait until every table
        // exists, so it may refer to a table created later in this loop.
        if (!snap.columns.contains(t.name.toUpper())) {
            for (const QString& sql : createTableStatements(t, db.engine()))
                db.exec(sql);
            created.push_back(&t);
            changes.tables << t.name;
            continue;
        }
        for (const Column& c : t.columns) {
            if (snap.hasColumn(t.name, c.name))
                continue;
            Column added = c;
            added.notNull = false;  // existing rows have no value for it
            db.exec(addColumnStatement(t.name, added, db.engine()));
            changes.columns << t.name + u'.' + c.name;
        }
    }
    for (const Table* t : created)
        for (const QString& sql : foreignKeyStatements(*t, db.engine()))
            db.exec(sql);
    if (db.engine() == Engine::PostgreSQL) {
        const QStringList needed{QStringLiteral("FN_AYISMI"), QStringLiteral("FN_ASGARIUCRETBUL"), QStringLiteral("PARAYUVARLA")};
        bool missing = false;
        for (const QString& f : needed)
            missing = missing || !snap.functions.contains(f);
        // If any one of the three is missing, all three are replaced and all three are reported.
        if (missing) {
            createLayoutFunctions(db);
            changes.functions = needed;
        }
    }
    // Only absent views are created; an existing view keeps its old definition.
    for (const ViewDef& v : viewDefinitions()) {
        if (snap.hasView(v.name))
            continue;
        createView(db, v.name);
        changes.views << v.name;
    }
    tx.commit();
    db.forgetCatalog();
    return changes;
}

}  // namespace morvena::db
