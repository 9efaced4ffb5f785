/*
 * Checks an SQLite file before the program opens it, and wraps the opening of a connection.
 * checkDatabaseFile tests in turn the header bytes, write access to the file and its folder, and
 * the engine's quick check on a throwaway connection. openChecked runs that check for SQLite; for
 * PostgreSQL it rewrites a lost connection into one message naming the server.
 */
#include "core/dbfilecheck.h"

#include "core/database.h"
#include "core/sqlerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace morvena {

namespace {

bool hasDatabaseHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The explicit length keeps the trailing NUL among the compared bytes; a file shorter than 16
    // bytes reads fewer and fails.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Root may write anything: a file without write bits counts as read-only too.
bool writable(const QString& path)
{
    const QFileInfo fi(path);
    const auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // The mode bits are tested first because access() answers yes to root whatever the bits say.
    if (!(fi.permissions() & anyWrite))
        return false;
    // The engine keeps its journal beside the file.
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0
           && ::access(QFile::encodeName(fi.absolutePath()).constData(), W_OK) == 0;
}

}  // namespace

void checkDatabaseFile(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists() || (fi.isFile() && fi.size() == 0))
        return;
    const QString name = QDir::toNativeSeparators(fi.absoluteFilePath());
    if (!fi.isFile() || !hasDatabaseHeader(path))
        throw UserError(name + QStringLiteral(" bir veritabanı dosyası değil."));
    if (!writable(path))
        throw UserError(name + QStringLiteral(" salt okunur; bu dosyayla çalışılamaz."));
    bool sound = false;
    QString problem;
    try {
        ConnectionParams p;
        p.database = path;
        // Write-ahead logging stays off so that the check does not switch the file's journal mode.
        p.writeAheadLog = false;
        Database db(QStringLiteral("morvena-file-check"));
        db.open(p);
        const ResultSet r = db.query(QStringLiteral("PRAGMA quick_check"));
        problem = r.isEmpty() ? QString() : r.value(0, 0).toString();
        // A sound file answers one row reading ok; no row, or any other text, counts as broken.
        sound = problem == u"ok";
    } catch (const UserError& e) {
        problem = e.message();
    }
    if (!sound)
        throw UserError(name + QStringLiteral(" bozuk: ") + problem);
}

void openChecked(Database& db, const ConnectionParams& params)
{
    if (params.engine == Engine::SQLite) {
        checkDatabaseFile(params.database);
        db.open(params);
        return;
    }
    try {
        db.open(params);
    } catch (const SqlError& e) {
        if (!e.connectionLost())
            throw;
        // The text after the first colon of the driver message, with its whitespace collapsed,
        // becomes the reason.
        const QString server = params.host.isEmpty() ? QStringLiteral("localhost") : params.host;
        throw SqlError(QStringLiteral("Sunucuya bağlanılamadı: ") + server + u'/' + params.database + QStringLiteral(" (")
                           + e.message().section(QStringLiteral(": "), 1).simplified() + u')',
                       {}, true);
    }
}

}  // namespace morvena
