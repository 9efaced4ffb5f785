#pragma once

#include <QString>

namespace morvena {

// Checks a desktop database file before anything is written to it: it is a
// database, it is writable, and the engine finds it sound. A missing or
// empty file passes (it is made as a new database). Throws UserError with one
// message naming the file and the cause; the file is never changed.
void checkDatabaseFile(const QString& path);

struct ConnectionParams;
class Database;

// Opens a connection after that check; a server that does not answer is
// told as "Sunucuya bağlanılamadı: <server>/<database> (<reason>)" (a lost
// connection, SqlError::connectionLost).
void openChecked(Database& db, const ConnectionParams& params);

}  // namespace morvena
