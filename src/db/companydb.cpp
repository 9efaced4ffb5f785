/*
 * Creates, upgrades and compacts company databases on two engines: PostgreSQL, where a company is
 * a database built by a creation script, and SQLite, where it is a .db file in the install's DB
 * folder. The public entry points ask for the system password and confirmations, do the work under
 * a busy cursor, and show UserError messages instead of throwing. An upgrade builds a fresh
 * database and copies every table both share in one transaction. On SQLite the program's
 * connection closes first, the file is checked free, and the new file is swapped in while a
 * timestamped copy of the old one is kept.
 */
#include "db/companydb.h"

#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"
#include "db/datacopy.h"
#include "db/layout.h"
#include "db/script.h"
#include "db/sourcedb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace morvena::db {

namespace {

bool systemPasswordGiven(TFSDM& sdm)
{
    // With no hook installed, no password is asked; otherwise the hook's answer decides.
    return !sdm.hooks().askSystemPassword || sdm.hooks().askSystemPassword(sdm);
}

// Asks for a company code until it is a plain identifier; empty: cancelled.
QString askCompanyCode(TFSDM& sdm, const QString& caption, const QString& prompt)
{
    for (;;) {
        QString code;
        if (!sdm.prompter().askText(sdm.TranslateText(caption), sdm.TranslateText(prompt), code))
            return {};
        // Blank or whitespace-only input counts as a cancel, like the prompter's own cancel.
        code = code.trimmed();
        if (code.isEmpty())
            return {};
        if (isValidCompanyCode(code))
            return code;
        // An invalid code warns and asks again, so the loop ends only on a valid code or a cancel.
        sdm.ShowWarning(QStringLiteral("Şirket kodu yalnızca harf, rakam ve alt çizgi içerebilir."));
    }
}

QString desktopFileOf(TFSDM& sdm, const QString& name)
{
    return sdm.installDir().folder(QStringLiteral("DB")) + u'/' + name + QStringLiteral(".db");
}

// Milliseconds keep two runs in the same second from sharing a file name.
QString timeStamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")); }

// A working file beside the database file, so it can take its place in one step.
QString besideFile(const QString& file, const QString& name) { return QFileInfo(file).absolutePath() + u'/' + name; }

// Puts a new file in place of the database file and keeps the old one as
// backup. The old file is copied, not moved, and the new one replaces it in
// one step, so the configured name never goes missing (a missing file would
// be replaced by an empty one at the next start). Throws UserError.
void replaceKeepingBackup(const QString& file, const QString& replacement, const QString& backup)
{
    // The replacement's file name plus a space opens both messages, e.g. "Upgrade.db ".
    const QString name = QFileInfo(replacement).fileName() + u' ';
    // A failed backup copy throws before the rename, so the database file stays as it was.
    if (!QFile::copy(file, backup))
        throw UserError(name + QStringLiteral("oluşturuldu fakat ") + file + QStringLiteral(" yedeklenemedi."));
    std::error_code error;
    // rename puts the replacement over the existing file in one step; the error_code overload
    // reports failure here instead of throwing.
    std::filesystem::rename(std::filesystem::path(replacement.toStdU16String()), std::filesystem::path(file.toStdU16String()),
                            error);
    if (error)
        throw UserError(name + file + QStringLiteral(" na dönüstürülemedi. "));
}

QString currentDesktopFile(TFSDM& sdm) { return sdm.DB().params().database; }

// Closes the program's connection and checks nobody else has the file open.
// Returns the file, or empty (after the message) when it is in use.
QString takeDesktopFile(TFSDM& sdm)
{
    const QString file = currentDesktopFile(sdm);
    // The program's connection is closed before the check and stays closed while the file is
    // copied or replaced; callers reopen it with ConnectDatabase.
    sdm.DB().close();
    if (!sqliteFileIsFree(file)) {
        sdm.ShowInfo(file + QStringLiteral(" halen kullanilmaktadir; kulanicilari cikartip tekrar deneyiniz."));
        return {};
    }
    return file;
}

// One table in a save point, so a failed try leaves nothing behind. On the
// server a failure may be tried again; a table that stays failed stops the
// upgrade, since going on without it would lose its rows.
void copyTableOrStop(TFSDM& sdm, Database& source, Database& target, const QString& table, bool askToRetry)
{
    CopyOptions everything;
    everything.copyIdentity = true;
    // Without askToRetry the first failure throws at once; with it, the first failure offers a
    // retry and each later one asks whether to stop.
    for (int attempt = 0;; ++attempt) {
        try {
            // An uncommitted step is undone when it leaves scope, so a retry starts with none of
            // this table's rows.
            Transaction step(target);
            copyTableRows(source, target, table, everything);
            step.commit();
            return;
        } catch (const UserError& e) {
            bool retry = false;
            if (askToRetry && attempt == 0) {
                // A SqlError shows its failing statement; any other UserError shows the table name
                // in its place.
                const auto* se = dynamic_cast<const SqlError*>(&e);
                retry = sdm.AskYesNo(QStringLiteral("Hata :") + e.message() + u'\n' + QStringLiteral("SQL: ")
                                     + (se ? se->statement() : table) + u'\n' + QStringLiteral("Tekrar Denensin mi ?"));
            } else if (askToRetry) {
                // The answer is negated: No to "stop?" means try again, Yes stops with a notice.
                retry = !sdm.AskYesNo(QStringLiteral("Yine Hata Oluştu; Durdurulsun mu ?") + u'\n' + QStringLiteral(" Hata")
                                      + e.message());
                if (!retry)
                    sdm.ShowInfo(QStringLiteral("Aktarım Durduruldu"));
            }
            if (!retry)
                throw UserError(table + QStringLiteral(" tablosu aktarılamadı.") + u'\n' + e.message());
        }
    }
}

// Every table both databases have, keys and all, in one transaction on the
// target: the new database gets all of the old one or nothing.
void copyCommonTables(TFSDM& sdm, Database& source, Database& target, bool askToRetry)
{
    // Target tables are read before the transaction. Source tables the target lacks are skipped,
    // and tables only the target has stay empty.
    const QStringList targetTables = userTables(target);
    Transaction tx(target);
    deferForeignKeys(target);
    // copyOrder sets the order of the shared tables; foreign keys are deferred anyway and checked
    // once before the commit.
    for (const QString& t : copyOrder(userTables(source))) {
        if (!targetTables.contains(t))
            continue;
        sdm.ShowStatus(t + QStringLiteral(" > ") + t, 0);
        copyTableOrStop(sdm, source, target, t, askToRetry);
    }
    // Runs only once every table is in, inside the same transaction as the copies.
    moveCountersPastKeys(target);
    checkDeferredForeignKeys(target);
    tx.commit();
}

bool upgradeOnServer(TFSDM& sdm)
{
    if (!sdm.AskYesNo(QStringLiteral(
            "Versiyon Yükseltmek İçin Yeni DBScript.sql dosyası DB dizinine kopyalanmış olmalıdır,Emin misiniz ? ")))
        return false;
    const QString code = askCompanyCode(sdm, QStringLiteral("Yeni Versiyon İçin Yaratılacak Şirket Kodu"),
                                        QStringLiteral("Boşluk veya Noktalama İşareti Olmamalıdır"));
    if (code.isEmpty())
        return false;
    {
        BusyScope busy(sdm.prompter());
        // The new company database is made from the script before any data moves; a failure throws
        // out to UpgradeDatabaseVersion.
        RunCreationScript(ensureCreationScriptFile(sdm), code, maintenanceParams(sdm), false);
    }
    if (!sdm.AskYesNo(QStringLiteral("Yeni Şirket Yaratıldı, Eski veriler düzenlenerek yeni şirkete aktarılacaktır.")))
        return false;
    // The source is the session's temporary database name when set, else the configured name, with
    // MORVENA as the default.
    const QString sourceName = sdm.session().TempDatabaseName.isEmpty()
                                   ? sdm.ReadDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name"),
                                                   QStringLiteral("MORVENA"))
                                   : sdm.session().TempDatabaseName;
    ConnectionParams sp = maintenanceParams(sdm);
    sp.database = sourceName;
    ConnectionParams np = maintenanceParams(sdm);
    np.database = code;
    {
        // Both connections close at the end of this block, before the new database is made the
        // configured one.
        Database source, target;
        source.open(sp);
        target.open(np);
        BusyScope busy(sdm.prompter());
        copyCommonTables(sdm, source, target, true);
    }
    // Declining here leaves the filled new company in place while the old one stays configured.
    if (!sdm.AskYesNo(QStringLiteral("Veriler Yeni Şirkete Aktarıldı, Yeni şirket açılıştaki genel şirket yapılacaktır..")))
        return false;
    // The new code becomes the configured database and the session's temporary name is cleared.
    sdm.WriteDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name"), code);
    sdm.session().TempDatabaseName.clear();
    sdm.ShowInfo(QStringLiteral("Versiyon Yenileme Basariyla Tamamlanmstir !"));
    sdm.ShowStatus(QString(), 0);
    sdm.ConnectDatabase();
    sdm.SessionStatusLine();
    return true;
}

bool upgradeDesktop(TFSDM& sdm)
{
    if (!sdm.AskYesNo(QStringLiteral("Tüm Kullanıcılar Programdan Çıkmış Olmalıdır ; Devam Etmek İçin Onaylayınız")))
        return false;
    const QString file = takeDesktopFile(sdm);
    if (file.isEmpty())
        return false;
    const QString upgrade = besideFile(file, QStringLiteral("Upgrade.db"));
    // Every upgrade keeps its own backup: names carry the time.
    const QString backup = desktopFileOf(sdm, QStringLiteral("YEDEK") + timeStamp());
    try {
        // A leftover Upgrade.db from an earlier run is removed so the copy starts from an empty
        // file.
        QFile::remove(upgrade);
        sdm.ShowStatus(QStringLiteral("Upgrade.db Yaratılıyor ..."), 0);
        {
            // Neither file is switched to the write-ahead log: both are
            // closed whole before the swap.
            Database source, target;
            source.open(desktopSource(file));
            target.open(desktopSource(upgrade));
            // The target gets the layout before the common tables are copied into it.
            ensureLayout(target);
            // Desktop runs never ask to retry, so the first failing table ends the upgrade.
            copyCommonTables(sdm, source, target, false);
        }
        sdm.ShowStatus(QStringLiteral("Upgrade.db Yaratilarak Veriler Aktarilmistir."), 0);
        replaceKeepingBackup(file, upgrade, backup);
    } catch (const UserError& e) {
        // The old file was only read: it stays the working database.
        QFile::remove(upgrade);
        // The half-made file is already gone; the error is shown and the untouched old file
        // reopened.
        sdm.ShowError(e.message());
        sdm.ConnectDatabase();
        return false;
    }
    sdm.ShowStatus(QStringLiteral("Eski Database ") + QDir::toNativeSeparators(backup)
                       + QStringLiteral(" olarak saklanmıştır."),
                   0);
    sdm.ShowInfo(QStringLiteral("Versiyon Yenileme Basariyla Tamamlanmstir !"));
    sdm.ConnectDatabase();
    sdm.SessionStatusLine();
    return true;
}

}  // namespace

bool isValidCompanyCode(const QString& code) { return isPlainIdentifier(code); }

ConnectionParams maintenanceParams(TFSDM& sdm)
{
    ConnectionParams p = sdm.DB().params();
    // Same server and login as the current connection, but without its options and on the postgres
    // database.
    p.options.clear();
    p.database = QStringLiteral("postgres");
    return p;
}

bool sqliteFileIsFree(const QString& path)
{
    // No waiting, and no switch to the write-ahead log on opening.
    ConnectionParams p;
    p.database = path;
    // A busy timeout of 0 makes a lock held elsewhere fail at once instead of waiting.
    p.busyTimeoutMs = 0;
    p.writeAheadLog = false;
    try {
        Database db;
        db.open(p);
        // Leaving the write-ahead log needs the file to ourselves.
        const QString mode = db.scalar(QStringLiteral("PRAGMA journal_mode=DELETE")).toString();
        // When the mode cannot change because another connection holds the file, SQLite returns
        // the old mode, such as "wal", and the file counts as in use.
        if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            return false;
        // BEGIN EXCLUSIVE succeeds only when no other connection holds a lock; the empty
        // transaction is rolled back straight away.
        db.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        db.exec(QStringLiteral("ROLLBACK"));
        return true;
    } catch (const UserError&) {
        // Any failure to open or lock counts as in use.
        return false;
    }
}

QString createCompanyDatabase(TFSDM& sdm, const QString& code)
{
    if (!isValidCompanyCode(code))
        throw UserError(QStringLiteral("Şirket kodu yalnızca harf, rakam ve alt çizgi içerebilir."));
    // On PostgreSQL the company is a database named by the code and the code is returned; on
    // SQLite the returned value is the path of DB/<code>.db.
    if (sdm.DB().engine() == Engine::PostgreSQL) {
        RunCreationScript(ensureCreationScriptFile(sdm), code, maintenanceParams(sdm), true);
        return code;
    }
    const QString path = desktopFileOf(sdm, code);
    // An existing file is never overwritten.
    if (QFileInfo::exists(path))
        throw UserError(code + u' ' + QStringLiteral("Kodlu Database Zaten Var !"));
    Database db;
    ConnectionParams p;
    p.database = path;
    db.open(p);
    ensureLayout(db);
    return path;
}

bool CreateCompanyDatabase(TFSDM& sdm)
{
    if (!systemPasswordGiven(sdm))
        return false;
    const bool server = sdm.DB().engine() == Engine::PostgreSQL;
    const QString code = server ? askCompanyCode(sdm, QStringLiteral("Şirket Kodunu Giriniz"),
                                                 QStringLiteral("Boşluk veya Noktalama İşareti Olmamalıdır"))
                                : askCompanyCode(sdm, QStringLiteral("Yeni Database Adını Giriniz"),
                                                 QStringLiteral("Boşluk veya Noktalama Işareti Kullanmayınız"));
    if (code.isEmpty())
        return false;
    try {
        // On SQLite the existence check and the confirmation come before the busy scope;
        // createCompanyDatabase checks existence again itself.
        if (!server) {
            if (QFileInfo::exists(desktopFileOf(sdm, code))) {
                sdm.ShowError(code + u' ' + QStringLiteral("Kodlu Database Zaten Var !"));
                return false;
            }
            if (!sdm.AskYesNo(QStringLiteral("Database Yaratilacaktir ; Devam Etmek Için Onaylayiniz")))
                return false;
        }
        QString made;
        {
            BusyScope busy(sdm.prompter());
            made = createCompanyDatabase(sdm, code);
        }
        // Only a yes makes the new company the configured one: the server stores the code, the
        // desktop stores the relative path DB/<code>.db.
        if (server) {
            if (sdm.AskYesNo(QStringLiteral("Bu şirketin tüm sistemde geçerli olmasını ister misiniz?")))
                sdm.WriteDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name"), code);
            sdm.ShowInfo(code + QStringLiteral(" Kodlu Şirket Başarıyla Yaratılmıştır."));
        } else {
            if (sdm.AskYesNo(QStringLiteral("Bu sirketin tüm sistemde kullanilan sirket olmasini ister misiniz?")))
                sdm.WriteDbIni(Session::ProgramName, QStringLiteral("Veri Tabanı Dosyası"),
                               QStringLiteral("DB/") + code + QStringLiteral(".db"));
            sdm.ShowInfo(QDir::toNativeSeparators(made) + QStringLiteral(": Database Basariyla Yaratilmistir."));
        }
        sdm.ConnectDatabase();
        sdm.SessionStatusLine();
        return true;
    } catch (const UserError& e) {
        sdm.ShowError(e.message());
        return false;
    }
}

bool UpgradeDatabaseVersion(TFSDM& sdm)
{
    if (!systemPasswordGiven(sdm))
        return false;
    try {
        // Each engine has its own upgrade; a UserError from either ends in an error box and false.
        return sdm.DB().engine() == Engine::PostgreSQL ? upgradeOnServer(sdm) : upgradeDesktop(sdm);
    } catch (const UserError& e) {
        sdm.ShowError(e.message());
        return false;
    }
}

bool CompactDesktopDatabase(TFSDM& sdm)
{
    // Only SQLite files are compacted; on the server this returns false without asking anything.
    if (sdm.DB().engine() != Engine::SQLite)
        return false;
    if (!systemPasswordGiven(sdm))
        return false;
    if (!sdm.AskYesNo(QStringLiteral("Tüm Kullanıcılar Programdan Çıkmış Olmalıdır ; Devam Etmek İçin Onaylayınız"))
        || !sdm.AskYesNo(QStringLiteral("Database Onarımı Yapılacaktır ; Devam Etmek İçin Onaylayınız")))
        return false;
    const QString file = takeDesktopFile(sdm);
    if (file.isEmpty())
        return false;
    // Every compaction keeps its own backup: names carry the time.
    const QString stamp = timeStamp();
    // The compacted file goes beside the database file and the backup goes to the install's Bakim
    // folder, both with the same stamp.
    const QString compacted = besideFile(file, QStringLiteral("Bakim") + stamp + QStringLiteral("_yeni.db"));
    const QString backup = sdm.installDir().folder(QStringLiteral("Bakim")) + QStringLiteral("/Bakim") + stamp
                           + QStringLiteral(".db");
    try {
        {
            Database db;
            db.open(desktopSource(file));
            // VACUUM INTO writes a compacted copy to the named file and leaves the source file as
            // it was.
            db.exec(QStringLiteral("VACUUM INTO ?"), {compacted});
        }
        replaceKeepingBackup(file, compacted, backup);
    } catch (const UserError& e) {
        QFile::remove(compacted);
        sdm.ShowError(e.message());
        sdm.ConnectDatabase();
        return false;
    }
    sdm.ShowStatus(QStringLiteral("Bakim Yapildi Orjinal Database ") + QDir::toNativeSeparators(backup)
                       + QStringLiteral(" Olarak Saklandi"),
                   0);
    sdm.ShowStatus(QString(), 0);
    sdm.ConnectDatabase();
    return true;
}

}  // namespace morvena::db
