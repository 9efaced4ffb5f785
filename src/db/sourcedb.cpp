/*
 * Finds the other company databases and copies tables from them into the current company.
 * serverDatabases lists what the PostgreSQL server holds, and serverSource accepts only a name
 * from that list. desktopSource describes a SQLite file. copyTableFromDatabase opens either kind
 * of source and copies one table into the current database inside a transaction.
 */
#include "db/sourcedb.h"

#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"
#include "db/companydb.h"
#include "db/datacopy.h"

namespace morvena::db {

QStringList serverDatabases(TFSDM& sdm)
{
    // Only PostgreSQL has a server list. Any other engine gets an empty list, so serverSource then
    // refuses every name.
    if (sdm.DB().engine() != Engine::PostgreSQL)
        return {};
    Database master;
    master.open(maintenanceParams(sdm));
    const ResultSet r = master.query(QStringLiteral("SELECT datname FROM pg_database WHERE NOT datistemplate "
                                                    "AND datname <> 'postgres' AND datname <> ? ORDER BY datname"),
                                     {sdm.DB().params().database});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.value(i, 0).toString();
    return out;
}

ConnectionParams serverSource(TFSDM& sdm, const QString& name)
{
    // This check calls serverDatabases again, opening a fresh maintenance connection, and matches
    // the name exactly, letter case included.
    if (!serverDatabases(sdm).contains(name))
        throw UserError(QStringLiteral("Sunucuda böyle bir şirket veritabanı yok: ") + name);
    ConnectionParams p = maintenanceParams(sdm);
    p.database = name;
    return p;
}

ConnectionParams desktopSource(const QString& file)
{
    ConnectionParams p;
    p.engine = Engine::SQLite;
    p.database = file;
    p.writeAheadLog = false;  // somebody else's file: leave its journal alone
    return p;
}

int copyTableFromDatabase(TFSDM& sdm, const ConnectionParams& sourceParams, const QString& table, bool deleteFirst)
{
    Database source;
    source.open(sourceParams);
    // Both databases are checked against the upper-cased name before anything is deleted, so an
    // unknown table never empties the target.
    const QString t = table.toUpper();
    if (!userTables(source).contains(t))
        throw UserError(QStringLiteral("Kaynak veritabanında böyle bir tablo yok: ") + table);
    Database& target = sdm.DB();
    if (!userTables(target).contains(t))
        throw UserError(QStringLiteral("Çalışılan şirkette böyle bir tablo yok: ") + table);
    Transaction tx(target);
    if (deleteFirst)
        target.exec(QStringLiteral("DELETE FROM ") + BracketName(t));
    CopyOptions all;
    // copyIdentity carries the source's identity values across instead of letting the target
    // number the rows anew.
    all.copyIdentity = true;
    const int n = copyTableRows(source, target, t, all);
    tx.commit();
    return n;
}

}  // namespace morvena::db
