#include "db/locationchoice.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "db/companydb.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace morvena::db {

namespace {

const QString kDbFolder = QStringLiteral("DB");

// Both connections follow the location at their next connect.
void closeConnections(TFSDM& sdm)
{
    sdm.DB().close();
    sdm.DBExcel().close();
}

// What every switch of database ends with.
void reconnect(TFSDM& sdm)
{
    sdm.ClearConfigCache();
    if (!sdm.ConnectDatabase())
        throw UserError(QStringLiteral("Veritabanı yeri belirlenemedi."));
    sdm.ReadSecurityActive();
    sdm.SessionStatusLine();
}

}  // namespace

ConnectionParams serverLoginParams(TFSDM& sdm, const ServerLogin& login)
{
    DbLocation loc;
    loc.serverMode = true;
    loc.server = login.server;
    loc.login = login.login;
    loc.password = login.password;
    return sdm.connectionParams(loc, QStringLiteral("postgres"));
}

QStringList listServerDatabases(const ConnectionParams& maintenance, int limit)
{
    Database master;
    master.open(maintenance);
    QString sql = QStringLiteral("SELECT datname FROM pg_database WHERE NOT datistemplate AND datname <> 'postgres' "
                                 "ORDER BY datname");
    QVariantList params;
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        params << limit;
    }
    const ResultSet r = master.query(sql, params);
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.value(i, 0).toString();
    return out;
}

QStringList listServerDatabases(TFSDM& sdm, const ServerLogin& login)
{
    return listServerDatabases(serverLoginParams(sdm, login), 100);
}

QStringList desktopDatabaseFiles(TFSDM& sdm)
{
    const QDir dir(sdm.installDir().folder(kDbFolder));
    return dir.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
}

void chooseDefaultDatabase(TFSDM& sdm, const LocationChoice& choice)
{
    // Only names from the server's or the folder's own list; this also
    // tries the typed login before anything is written.
    if (choice.serverMode) {
        if (!listServerDatabases(serverLoginParams(sdm, choice.login)).contains(choice.database))
            throw UserError(QStringLiteral("Sunucuda böyle bir şirket veritabanı yok: ") + choice.database);
    } else if (!desktopDatabaseFiles(sdm).contains(choice.database)) {
        throw UserError(QStringLiteral("DB klasöründe böyle bir veritabanı dosyası yok: ") + choice.database);
    }
    closeConnections(sdm);
    sdm.WriteDbIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                   choice.serverMode ? QStringLiteral("1") : QStringLiteral("0"));
    if (choice.serverMode) {
        // The password stays out: libpq's password file supplies it.
        sdm.WriteDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Server Name"), choice.login.server);
        sdm.WriteDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Login Name"), choice.login.login);
        sdm.WriteDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name"), choice.database);
    } else {
        sdm.WriteDbIni(Session::ProgramName, QStringLiteral("Veri Tabanı Dosyası"), kDbFolder + u'/' + choice.database);
    }
    sdm.session().TempDatabaseName.clear();
    reconnect(sdm);
}

bool createCompanyOnServer(TFSDM& sdm, const ServerLogin& login)
{
    // The typed login must work before the server is kept.
    const QStringList existing = listServerDatabases(serverLoginParams(sdm, login));
    closeConnections(sdm);
    sdm.WriteDbIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("1"));
    sdm.WriteDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Server Name"), login.server);
    sdm.WriteDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Login Name"), login.login);
    sdm.session().TempDatabaseName.clear();
    sdm.ClearConfigCache();
    // The creation works through the program's connection to that server.
    bool created = false;
    if (existing.contains(
            sdm.ReadDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name"), QStringLiteral("MORVENA")))) {
        if (!sdm.ConnectDatabase())
            throw UserError(QStringLiteral("Veritabanı yeri belirlenemedi."));
        created = CreateCompanyDatabase(sdm);
    } else {
        // No company of the installation on this server yet, so no system
        // password to ask for: the maintenance database carries the creation.
        sdm.DB().open(serverLoginParams(sdm, login));
        struct Suspended {
            TFSDM& sdm;
            std::function<bool(TFSDM&)> guard;
            ~Suspended() { sdm.hooks().askSystemPassword = std::move(guard); }
        } suspended{sdm, std::exchange(sdm.hooks().askSystemPassword, nullptr)};
        created = CreateCompanyDatabase(sdm);
    }
    if (!created) {
        closeConnections(sdm);  // the next statement follows the location
        return false;
    }
    reconnect(sdm);
    return true;
}

void chooseTemporaryDatabase(TFSDM& sdm, const QString& name)
{
    QString temp;
    if (sdm.session().SqlServerMode) {
        if (!listServerDatabases(maintenanceParams(sdm)).contains(name))
            throw UserError(QStringLiteral("Sunucuda böyle bir şirket veritabanı yok: ") + name);
        temp = name;
    } else {
        if (!desktopDatabaseFiles(sdm).contains(name))
            throw UserError(QStringLiteral("DB klasöründe böyle bir veritabanı dosyası yok: ") + name);
        temp = kDbFolder + u'/' + name;
    }
    const QString previous = sdm.session().TempDatabaseName;
    closeConnections(sdm);
    sdm.session().TempDatabaseName = temp;
    // Settings cached from the other company do not hold here.
    sdm.ClearConfigCache();
    try {
        if (!sdm.ConnectDatabase())
            throw UserError(QStringLiteral("Veritabanı yeri belirlenemedi."));
    } catch (const UserError&) {
        // A database that does not open must not hold the session.
        sdm.session().TempDatabaseName = previous;
        closeConnections(sdm);
        throw;
    }
    sdm.SessionStatusLine();
}

}  // namespace morvena::db
