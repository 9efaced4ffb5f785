// The configuration store: rows created on first read, the cache, per-PC
// sections, values that contain quotes, and reads that fail.
#include "core/inifile.h"
#include "support/testdb.h"

#include <QFile>

using namespace morvena;
using morvena::test::DbTest;

// The helpers read CONFIG directly, past any cache. rows counts across all program names, while
// stored reads only the VOVEV rows.
class ConfigTest : public DbTest {
protected:
    int rows(const QString& section, const QString& key)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR = ? AND KEYNAME = ?"), {section, key}).toInt();
    }
    QString stored(const QString& section, const QString& key)
    {
        return db().scalar(QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE PROGNAME = 'VOVEV' AND SECTIONSTR = ? AND KEYNAME = ?"),
                           {section, key})
            .toString();
    }
};

TEST_P(ConfigTest, FirstReadCreatesTheRowWithItsDefault)
{
    // The first read of a missing key inserts a row under PROGNAME VOVEV that holds the default,
    // and then returns that default.
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("Bordro"), QStringLiteral("X"), QStringLiteral("5")), QStringLiteral("5"));
    const ResultSet r = db().query(QStringLiteral("SELECT PROGNAME, SECTIONSTR, KEYNAME, VALUESTR FROM CONFIG"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0).toString(), QStringLiteral("VOVEV"));
    EXPECT_EQ(r.value(0, 1).toString(), QStringLiteral("Bordro"));
    EXPECT_EQ(r.value(0, 2).toString(), QStringLiteral("X"));
    EXPECT_EQ(r.value(0, 3).toString(), QStringLiteral("5"));
    // A second read with another default keeps the stored value, cached or not.
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("Bordro"), QStringLiteral("X"), QStringLiteral("7")), QStringLiteral("5"));
    sdm->session().CacheActive = false;
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("Bordro"), QStringLiteral("X"), QStringLiteral("7")), QStringLiteral("5"));
    // However many reads there were, the key still has one row.
    EXPECT_EQ(rows(QStringLiteral("Bordro"), QStringLiteral("X")), 1);
}

TEST_P(ConfigTest, CacheServesReadsUntilWrittenOrCleared)
{
    // A read with the cache on fills it with "a" before the row is changed directly in the
    // database.
    sdm->session().CacheActive = true;
    sdm->ReadConfig(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a"));
    // Another workstation changes the row: this one keeps its cached value...
    db().exec(QStringLiteral("UPDATE CONFIG SET VALUESTR = 'b' WHERE KEYNAME = 'K'"));
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("a"));
    // ...until the cache is cleared, or read past while the cache is off.
    sdm->session().CacheActive = false;
    // With the cache off the database is read and "b" is seen. Turning the cache back on still
    // returns "a", because switching it off does not empty it. Only ClearConfigCache does that.
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("b"));
    sdm->session().CacheActive = true;
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("a"));
    sdm->ClearConfigCache();
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("b"));
    // A write of this workstation is seen at once.
    sdm->WriteConfig(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("c"));
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("c"));
    // The write updated the existing row in place instead of adding one.
    EXPECT_EQ(rows(QStringLiteral("S"), QStringLiteral("K")), 1);
}

TEST_P(ConfigTest, WriteReplacesDuplicatesWithOneRow)
{
    // Three VOVEV rows for the same key, plus a row of another program under the same section and
    // key.
    for (int i = 0; i < 3; ++i)
        db().exec(QStringLiteral("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES ('VOVEV', 'S', 'K', ?)"), {i});
    db().exec(QStringLiteral("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES ('BASKA', 'S', 'K', 'x')"));
    // The write leaves a single VOVEV row with the new value and does not touch the other
    // program's row.
    sdm->WriteConfig(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("yeni"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE PROGNAME = 'VOVEV'")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE PROGNAME = 'BASKA'")).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("yeni"));
}

TEST_P(ConfigTest, HostileSectionsKeysAndValuesRoundTrip)
{
    // Quotes, semicolons and comment markers must be stored and read back verbatim.
    const QString section = QStringLiteral("Böl'üm; DROP TABLE CONFIG --");
    const QString key = QStringLiteral("Anahtar' OR '1'='1");
    const QString value = QStringLiteral("değer 'tırnaklı' /* yorum */ ; \"çift\"");
    EXPECT_EQ(sdm->ReadConfig(section, key, value), value);
    sdm->WriteConfig(section, key, value + u'!');
    sdm->ClearConfigCache();
    EXPECT_EQ(sdm->ReadConfig(section, key, QString()), value + u'!');
    // One row in total and a table still present show that the text was handled as data.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt(), 1);
    EXPECT_TRUE(db().tableExists(QStringLiteral("CONFIG")));
}

TEST_P(ConfigTest, PcSettingsArePrefixedWithTheComputerName)
{
    sdm->session().ComputerName = QStringLiteral("PC01");
    // The section is stored as the computer name, '-' and the section, so PC01 and Printer give
    // "PC01-Printer".
    sdm->WritePcConfig(QStringLiteral("Printer"), QStringLiteral("Yazici"), QStringLiteral("LPT1"));
    EXPECT_EQ(stored(QStringLiteral("PC01-Printer"), QStringLiteral("Yazici")), QStringLiteral("LPT1"));
    EXPECT_EQ(sdm->ReadPcConfig(QStringLiteral("Printer"), QStringLiteral("Yazici"), QString()), QStringLiteral("LPT1"));
    sdm->session().ComputerName = QStringLiteral("PC02");
    // Another computer name finds no row for its own prefix and gets its default.
    EXPECT_EQ(sdm->ReadPcConfig(QStringLiteral("Printer"), QStringLiteral("Yazici"), QStringLiteral("yok")), QStringLiteral("yok"));
}

TEST_P(ConfigTest, IniReadsWriteBackDefaultsAndCacheExceptDataFiles)
{
    // The INI read writes the default back to Ayarlar.Ini in the install directory and caches it.
    EXPECT_EQ(sdm->ReadIniFile(QStringLiteral("Ayarlar"), QStringLiteral("Bolum"), QStringLiteral("Anahtar"), QStringLiteral("v1")),
              QStringLiteral("v1"));
    IniFile ini(sdm->installDir().path(QStringLiteral("Ayarlar.Ini")));
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value(QStringLiteral("Bolum"), QStringLiteral("Anahtar")), QStringLiteral("v1"));
    // Changed on disk: the cached value is still returned for ordinary files...
    ini.setValue(QStringLiteral("Bolum"), QStringLiteral("Anahtar"), QStringLiteral("v2"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(sdm->ReadIniFile(QStringLiteral("Ayarlar"), QStringLiteral("Bolum"), QStringLiteral("Anahtar"), QString()),
              QStringLiteral("v1"));
    // ...but the location file is always read from disk.
    sdm->WriteDbIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("0"));
    // Each read returns the last value written, not its default and not a cached one.
    EXPECT_EQ(sdm->ReadDbIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("1")), QStringLiteral("0"));
    sdm->WriteDbIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("1"));
    EXPECT_EQ(sdm->ReadDbIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("0")), QStringLiteral("1"));
}

// The table is out of reach for a while, as after a lost connection or an
// aborted transaction: reads fail, then succeed again.
class FailedConfigReadTest : public ConfigTest {
protected:
    // Renaming CONFIG away makes every read fail until restoreTable renames it back.
    void hideTable() { db().exec(QStringLiteral("ALTER TABLE CONFIG RENAME TO CONFIG_GIZLI")); }
    void restoreTable() { db().exec(QStringLiteral("ALTER TABLE CONFIG_GIZLI RENAME TO CONFIG")); }
    QString errorLog()
    {
        // Returns an empty string when the log file cannot be opened, so the checks read false
        // instead of failing on I/O.
        QFile f(sdm->installDir().path(QStringLiteral("Errors/ErrorLog.Txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_P(FailedConfigReadTest, AFailureIsNeverCachedOrTakenForAValue)
{
    sdm->session().CacheActive = true;
    sdm->WriteConfig(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("b"));
    hideTable();
    // TryReadConfig reports a failed read as nullopt and shows nothing.
    EXPECT_EQ(sdm->TryReadConfig(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a")), std::nullopt);
    EXPECT_EQ(prompter.plains.size(), 0);
    // The ordinary read still shows the failure and yields an empty value.
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a")), QString());
    EXPECT_EQ(prompter.plains.size(), 1);
    restoreTable();
    // Once the table is back the stored "b" is returned, so the failed reads left no empty value
    // in the cache.
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("b"));
    // An absent row is a value read: its default is cached.
    EXPECT_EQ(sdm->TryReadConfig(QStringLiteral("S"), QStringLiteral("YOK"), QStringLiteral("d")), QStringLiteral("d"));
    db().exec(QStringLiteral("UPDATE CONFIG SET VALUESTR = 'e' WHERE KEYNAME = 'YOK'"));
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("S"), QStringLiteral("YOK"), QStringLiteral("x")), QStringLiteral("d"));
}

TEST_P(FailedConfigReadTest, ErrorsAreShownAndLoggedWhileTheSwitchesCannotBeRead)
{
    sdm->session().CacheActive = true;
    hideTable();
    // While the switches cannot be read, the error is still shown and logged with "=" before its
    // text.
    sdm->ReportError(QStringLiteral("birinci"));
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("birinci")});
    EXPECT_EQ(prompter.plains, QStringList());  // the switches' own failure adds no box
    EXPECT_TRUE(errorLog().contains(QStringLiteral("=birinci")));
    restoreTable();
    sdm->ReportError(QStringLiteral("ikinci"));
    EXPECT_EQ(prompter.errors.size(), 2);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("=ikinci")));
    // Switches read once the table is back are obeyed.
    sdm->WriteConfig(QStringLiteral("Error Handling"), QStringLiteral("Error Mesajlarini Goster"), QStringLiteral("0"));
    sdm->WriteConfig(QStringLiteral("Error Handling"), QStringLiteral("Error Mesajlarini Kaydet"), QStringLiteral("0"));
    sdm->ReportError(QStringLiteral("ucuncu"));
    EXPECT_EQ(prompter.errors.size(), 2);
    EXPECT_FALSE(errorLog().contains(QStringLiteral("ucuncu")));
}

TEST_P(FailedConfigReadTest, GuardingSwitchesCountAsOnWhenUnread)
{
    sdm->session().CacheActive = false;  // a value read before stays what it was
    const QString section = QStringLiteral("Yetkilendirme"), key = QStringLiteral("Güvenlik Sistemi Devrede");
    sdm->WriteConfig(section, key, QStringLiteral("0"));
    // With the table readable the stored "0" holds and the guard is off. Once the table is hidden
    // the guard counts as on despite the "0" default.
    EXPECT_FALSE(sdm->GuardSwitchOn(section, key, QStringLiteral("0")));
    hideTable();
    EXPECT_TRUE(sdm->GuardSwitchOn(section, key, QStringLiteral("0")));
    // ReadSecurityActive copies the guard's result into the session, so security turns on while
    // the table is hidden and off after it returns.
    sdm->ReadSecurityActive();
    EXPECT_TRUE(sdm->session().SecurityActive);
    restoreTable();
    sdm->ReadSecurityActive();
    EXPECT_FALSE(sdm->session().SecurityActive);
}

// Runs each of the two fixtures on each database engine.
MORVENA_ON_BOTH_ENGINES(ConfigTest);
MORVENA_ON_BOTH_ENGINES(FailedConfigReadTest);
