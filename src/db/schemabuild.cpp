/*
 * Creates each layout table the database lacks, in layout order, within one transaction, and
 * returns their names.
 */
#include "db/schemabuild.h"

#include "db/ddl.h"
#include "db/schema.h"

namespace morvena::db {

QStringList createMissingTables(Database& db)
{
    QStringList created;
    Transaction tx(db);
    const Schema& schema = Schema::instance();
    for (const Table& t : schema.tables()) {
        if (db.tableExists(t.name))
            continue;
        for (const QString& sql : createTableStatements(t, db.engine()))
            db.exec(sql);
        created << t.name;
    }
    // Foreign keys follow once every new table exists, so any table they refer to is already
    // there.
    for (const Table& t : schema.tables())
        if (created.contains(t.name))
            for (const QString& sql : foreignKeyStatements(t, db.engine()))
                db.exec(sql);
    tx.commit();
    db.forgetCatalog();
    return created;
}

}  // namespace morvena::db
