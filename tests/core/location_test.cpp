// Finding the database: INI file, command line, and the module's creation.
#include "core/inifile.h"
#include "db/hooks.h"
#include "support/scriptedprompter.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace morvena;
using morvena::test::ScriptedPrompter;

namespace {

// Returns the marker "<yok>" when the key is absent, so a test can tell a missing key apart from
// one written with an empty value, as in the password check below.
QString iniValue(const QString& home, const QString& section, const QString& key)
{
    // Reads the INI file again from disk each time, so it shows what the module actually wrote
    // back and not any copy held in memory.
    IniFile ini(QDir(home).filePath(QStringLiteral("Database.Ini")));
    ini.load();
    return ini.value(section, key, QStringLiteral("<yok>"));
}

}  // namespace

TEST(Location, FreshInstallationStartsOnItsOwnFile)
{
    QTemporaryDir home;
    ScriptedPrompter prompter;
    // No INI file and an empty argument list, so the module has to fall back to its own default
    // file under the install directory.
    TFSDM sdm(InstallDir(home.path()), {}, &prompter);
    // The schema hooks are what run the creation steps checked further down: the currency row, the
    // folders and the config switches.
    db::installSchemaHooks(sdm);
    ASSERT_TRUE(sdm.create());
    // A fresh installation must come up without asking the user anything; any prompt would be
    // recorded in questions.
    EXPECT_EQ(prompter.questions.size(), 0);
    EXPECT_TRUE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("DB/MORVENA.db"))));
    EXPECT_EQ(sdm.DB().engine(), Engine::SQLite);
    EXPECT_FALSE(sdm.session().SqlServerMode);
    // The name is stored relative to the install directory, not as the absolute temporary path.
    EXPECT_EQ(sdm.session().DatabaseName, QStringLiteral("DB/MORVENA.db"));
    // Defaults are written back, the password never.
    EXPECT_EQ(iniValue(home.path(), QStringLiteral("Database"), QStringLiteral("SQL Server 2000")), QStringLiteral("0"));
    EXPECT_EQ(iniValue(home.path(), QStringLiteral("Personel"), QStringLiteral("Veri Tabanı Dosyası")), QStringLiteral("DB/MORVENA.db"));
    // The password key must be absent, not empty; an empty value would also differ from the
    // "<yok>" marker and fail here.
    EXPECT_EQ(iniValue(home.path(), QStringLiteral("SQL Server Params"), QStringLiteral("Numeric Pswd Encrypted")), QStringLiteral("<yok>"));

    // The creation steps ran: currency row, folders, switches.
    EXPECT_EQ(sdm.DB().scalar(QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU = 'TL'")).toString(), QStringLiteral("TURK LIRASI"));
    EXPECT_TRUE(QFileInfo(QDir(home.path()).filePath(QStringLiteral("RPR"))).isDir());
    EXPECT_TRUE(QFileInfo(QDir(home.path()).filePath(QStringLiteral("TSR"))).isDir());
    EXPECT_EQ(sdm.session().AmountDecimals, 2);
    EXPECT_EQ(sdm.session().ListRowLimit, QStringLiteral("1000"));
    EXPECT_TRUE(sdm.session().CacheActive);
    EXPECT_EQ(sdm.session().LocalCurrencyCode, QStringLiteral("TL"));
    EXPECT_EQ(sdm.DB().scalar(QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR = 'TL' AND KEYNAME = 'TL Std Kusurat'")).toString(),
              QStringLiteral("2"));
}

TEST(Location, SettingsReadAtCreation)
{
    QTemporaryDir home;
    {
        ScriptedPrompter prompter;
        TFSDM first(InstallDir(home.path()), {}, &prompter);
        db::installSchemaHooks(first);
        ASSERT_TRUE(first.create());
        // Stores a decimals value that is not a number, so the second start has to fall back to
        // its default.
        first.WriteConfig(QStringLiteral("TL"), QStringLiteral("TL Std Kusurat"), QStringLiteral("abc"));
        first.WriteConfig(QStringLiteral("Yetkilendirme"), QStringLiteral("Güvenlik Sistemi Devrede"), QStringLiteral("1"));
        // A different currency code is stored; the second start must not pick it up into the
        // session.
        first.WriteConfig(QStringLiteral("TL"), QStringLiteral("TL Kodu"), QStringLiteral("try"));
    }
    ScriptedPrompter prompter;
    TFSDM sdm(InstallDir(home.path()), {}, &prompter);
    // No schema hooks are installed this time: the settings are read by create itself, from the
    // config rows the first module left behind.
    ASSERT_TRUE(sdm.create());
    EXPECT_EQ(sdm.session().AmountDecimals, 2);  // not a number: 2
    EXPECT_TRUE(sdm.session().SecurityActive);
    EXPECT_EQ(sdm.session().LocalCurrencyCode, QStringLiteral("TL"));  // rewritten at every start
}

TEST(Location, AMissingChosenFileIsNotCreatedSilently)
{
    QTemporaryDir home;
    IniFile ini(QDir(home.path()).filePath(QStringLiteral("Database.Ini")));
    ini.setValue(QStringLiteral("Personel"), QStringLiteral("Veri Tabanı Dosyası"), QStringLiteral("DB/MUHASEBE.db"));
    ASSERT_TRUE(ini.save());
    ScriptedPrompter prompter;
    TFSDM sdm(InstallDir(home.path()), {}, &prompter);
    bool asked = false;
    // The hook stands for the dialog that would let the user pick another location; returning
    // false means the user cancelled.
    sdm.hooks().chooseLocation = [&](TFSDM&) {
        asked = true;
        return false;
    };
    // The INI names a file that does not exist, so create must ask, and on refusal fail instead of
    // making a new empty database.
    EXPECT_FALSE(sdm.create());
    EXPECT_TRUE(asked);
    EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("DB/MUHASEBE.db"))));
}

TEST(Location, CommandLineForms)
{
    QTemporaryDir home;
    // The file has to exist on disk: a single file argument is only accepted when it is found
    // under DB.
    QDir(home.path()).mkpath(QStringLiteral("DB"));
    QFile f(QDir(home.path()).filePath(QStringLiteral("DB/Sube.DB")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ScriptedPrompter prompter;
    {
        // A bare file name resolves into the DB folder, which gives "DB/Sube.DB" in file mode.
        TFSDM sdm(InstallDir(home.path()), {QStringLiteral("Sube.DB")}, &prompter);
        const DbLocation loc = sdm.ReadDatabaseLocation();
        EXPECT_TRUE(loc.known);
        EXPECT_FALSE(loc.serverMode);
        EXPECT_EQ(loc.databaseName, QStringLiteral("DB/Sube.DB"));
    }
    {
        // A file argument that is not found leaves the location unknown and reports it with
        // exactly one info message.
        TFSDM sdm(InstallDir(home.path()), {QStringLiteral("yok.sqlite")}, &prompter);
        EXPECT_FALSE(sdm.ReadDatabaseLocation().known);
        ASSERT_EQ(prompter.infos.size(), 1);
    }
    {
        // Four arguments select server mode: database, "host:port", user and password, in that
        // order.
        TFSDM sdm(InstallDir(home.path()),
                  {QStringLiteral("MORVENA2"), QStringLiteral("db.local:5433"), QStringLiteral("ik"), QStringLiteral("s3cret")},
                  &prompter);
        const DbLocation loc = sdm.ReadDatabaseLocation();
        EXPECT_TRUE(loc.known);
        EXPECT_TRUE(loc.serverMode);
        // The text after the colon becomes the port, so "db.local:5433" splits into host
        // "db.local" and port 5433.
        const ConnectionParams p = sdm.connectionParams(loc, loc.databaseName);
        EXPECT_EQ(p.engine, Engine::PostgreSQL);
        EXPECT_EQ(p.database, QStringLiteral("MORVENA2"));
        EXPECT_EQ(p.host, QStringLiteral("db.local"));
        EXPECT_EQ(p.port, 5433);
        EXPECT_EQ(p.user, QStringLiteral("ik"));
        EXPECT_EQ(p.password, QStringLiteral("s3cret"));
    }
    // The command line is not written to the INI file.
    EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("Database.Ini"))));
}

TEST(Location, ServerModeFromTheIniFile)
{
    // The test support supplies the host, port and user of the server that the test run can reach.
    const ConnectionParams server = morvena::test::TestDatabase::serverParams(QStringLiteral("morvena_test"));
    QTemporaryDir home;
    IniFile ini(QDir(home.path()).filePath(QStringLiteral("Database.Ini")));
    ini.setValue(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("1"));
    // Host and port go into one INI value joined by a colon, the same form the command line uses.
    ini.setValue(QStringLiteral("SQL Server Params"), QStringLiteral("Server Name"),
                 server.host + u':' + QString::number(server.port));
    ini.setValue(QStringLiteral("SQL Server Params"), QStringLiteral("Login Name"), server.user);
    ini.setValue(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name"), QStringLiteral("morvena_test"));
    ASSERT_TRUE(ini.save());
    ScriptedPrompter prompter;
    TFSDM sdm(InstallDir(home.path()), {}, &prompter);
    // No password key is written to the INI; the module connects in server mode from the INI
    // settings alone, without create.
    ASSERT_TRUE(sdm.ConnectDatabase());
    EXPECT_EQ(sdm.DB().engine(), Engine::PostgreSQL);
    EXPECT_TRUE(sdm.session().SqlServerMode);
    EXPECT_EQ(sdm.DB().scalar(QStringLiteral("SELECT current_database()")).toString(), QStringLiteral("morvena_test"));
}
