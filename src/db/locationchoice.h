#pragma once

#include "core/database.h"

#include <QString>
#include <QStringList>

namespace morvena {
class TFSDM;
}

namespace morvena::db {

// The server a user typed on the location form.
struct ServerLogin {
    QString server;    // host, host:port or a socket folder
    QString login;
    QString password;  // for this connection only: never written nor logged
};

// Where every workstation starts from now on.
struct LocationChoice {
    bool serverMode = false;
    ServerLogin login;
    QString database;  // server database, or a file name in "DB/"
};

// The maintenance connection of a typed server.
ConnectionParams serverLoginParams(TFSDM& sdm, const ServerLogin& login);

// Company databases of a server from its own catalogue: no templates, not
// the maintenance database, in name order; limit 0 means all.
QStringList listServerDatabases(const ConnectionParams& maintenance, int limit = 0);
// As the location form shows them: the first 100.
QStringList listServerDatabases(TFSDM& sdm, const ServerLogin& login);

// The desktop database files in "DB/", in name order.
QStringList desktopDatabaseFiles(TFSDM& sdm);

// Makes the choice the default of the installation ("Database.Ini"),
// leaves any temporary database and reconnects. The database must be one
// of the server's list or of the files in "DB/". Throws UserError.
void chooseDefaultDatabase(TFSDM& sdm, const LocationChoice& choice);

// "Yeni Şirket Kur" of the location form: makes the typed server the
// installation's server, then runs the new company creation on it. False
// when the creation was stopped. Throws UserError.
bool createCompanyOnServer(TFSDM& sdm, const ServerLogin& login);

// Works on another company until the program ends: a database of the
// current server's list, or a file name in "DB/". A connection that fails
// leaves the session where it was. Throws UserError.
void chooseTemporaryDatabase(TFSDM& sdm, const QString& name);

}  // namespace morvena::db
