// The configuration store: CONFIG rows with a cache, and the INI files.
#include "core/inifile.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"

namespace morvena {

namespace {
// Returned by an INI read when the key is missing.
const QString kIniSentinel = QStringLiteral("xyz123");
}  // namespace

// Returns the stored value, the fallback, or an empty string after a failed read has been shown as
// a plain message; callers that must tell a failure from an empty setting use TryReadConfig
// instead.
QString TFSDM::ReadConfig(const QString& section, const QString& key, const QString& fallback)
{
    QString error;
    if (std::optional<QString> value = TryReadConfig(section, key, fallback, &error))
        return *value;
    prompter_->showPlain(error);
    return {};
}

// Answers from the cache when CacheActive is set, otherwise from the first CONFIG row by CONFIGID;
// a missing row is inserted with the fallback, so the setting appears in the table after its first
// read.
std::optional<QString> TFSDM::TryReadConfig(const QString& section, const QString& key, const QString& fallback, QString* error)
{
    const QString cacheKey = ConfigCache::keyOf(section, key);
    QString value;
    // With CacheActive off the lookup is skipped, but the value is still added to the cache
    // further down.
    if (session_.CacheActive && cache_.lookup(cacheKey, value))
        return value;

    ResultSet& qConfig = work(Work::qConfig);
    try {
        qConfig = db_->query(QStringLiteral("SELECT SECTIONSTR, KEYNAME, VALUESTR FROM CONFIG "
                                            "WHERE PROGNAME = ? AND SECTIONSTR = ? AND KEYNAME = ? ORDER BY CONFIGID"),
                             {Session::ConfigProgName, section, key});
    } catch (const UserError& e) {
        // Not cached: a failure is no setting, and the next read tries again.
        qConfig = ResultSet();
        if (error)
            *error = e.message();
        return std::nullopt;
    }
    // Example: reading ("Raporlar", "Zaman Asimi Suresi", "300") with no such row inserts VALUESTR
    // "300", returns "300" and caches it; if the insert fails, only status panel 0 hears of it and
    // the value is still returned.
    if (qConfig.isEmpty()) {
        value = fallback;
        try {
            db_->exec(QStringLiteral("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES (?, ?, ?, ?)"),
                      {Session::ConfigProgName, section, key, fallback});
        } catch (const UserError& e) {
            ShowStatus(QStringLiteral("Config tablosuna yazilamadi: ") + e.message(), 0);
        }
    } else {
        // Column 2 is VALUESTR; a NULL there becomes an empty string, not the fallback.
        const QVariant v = qConfig.value(0, 2);
        value = v.isNull() ? QString() : v.toString();
    }
    cache_.add(cacheKey, value);
    return value;
}

bool TFSDM::GuardSwitchOn(const QString& section, const QString& key, const QString& fallback)
{
    // A closed connection counts as on without reading; a failed read gives "1"; any stored value
    // other than exactly "1", such as "0", "yes" or "", counts as off.
    return !db_->isOpen() || TryReadConfig(section, key, fallback).value_or(QStringLiteral("1")) == u"1";
}

void TFSDM::WriteConfig(const QString& section, const QString& key, const QString& value)
{
    WriteConfig(section, {{key, value}});
}

// Each key is deleted and then inserted, so any duplicate rows for it collapse into one; the
// commit comes only after every key, so an exec that throws leaves the transaction uncommitted.
bool TFSDM::WriteConfig(const QString& section, const QList<std::pair<QString, QString>>& keyValues)
{
    bool written = true;
    try {
        Transaction tx(*db_);
        for (const auto& [key, value] : keyValues) {
            db_->exec(QStringLiteral("DELETE FROM [CONFIG] WHERE PROGNAME = ? AND SECTIONSTR = ? AND KEYNAME = ?"),
                      {Session::ConfigProgName, section, key});
            db_->exec(QStringLiteral("INSERT INTO [CONFIG] (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES (?, ?, ?, ?)"),
                      {Session::ConfigProgName, section, key, value});
        }
        tx.commit();
    } catch (const UserError& e) {
        ShowInfo(e.message());
        written = false;
    }
    // Cache entries go whether or not the write succeeded, so the next read goes back to the
    // table.
    for (const auto& kv : keyValues)
        cache_.remove(ConfigCache::keyOf(section, kv.first));
    return written;
}

// Example: ComputerName "PC1" and section "Yazici" give "PC1-Yazici", keeping per-workstation
// settings in the same CONFIG table.
QString TFSDM::pcSection(const QString& section) const { return session_.ComputerName + u'-' + section; }

QString TFSDM::ReadPcConfig(const QString& section, const QString& key, const QString& fallback)
{
    return ReadConfig(pcSection(section), key, fallback);
}

void TFSDM::WritePcConfig(const QString& section, const QString& key, const QString& value)
{
    WriteConfig(pcSection(section), key, value);
}

QString TFSDM::ReadIniFile(const QString& baseName, const QString& section, const QString& key, const QString& fallback)
{
    // Files whose name starts with "DATA" (the location file) bypass the cache.
    const bool cached = !baseName.toUpper().startsWith(QLatin1String("DATA"));
    const QString cacheKey = ConfigCache::keyOf(section, key);
    QString value;
    if (cached && cache_.lookup(cacheKey, value))
        return value;
    IniFile ini(home_.path(baseName + QStringLiteral(".Ini")));
    // A file that cannot be loaded yields the fallback, with nothing written or cached.
    if (!ini.load())
        return fallback;
    // The sentinel marks a missing key; a key really stored with the sentinel's text is treated as
    // missing and overwritten with the fallback.
    value = ini.value(section, key, kIniSentinel);
    if (value == kIniSentinel) {
        value = fallback;
        ini.setValue(section, key, fallback);
        ini.save();  // a read-only folder only loses the written default
    }
    if (cached)
        cache_.add(cacheKey, value);
    return value;
}

QString TFSDM::ReadDbIni(const QString& section, const QString& key, const QString& fallback)
{
    return ReadIniFile(QStringLiteral("Database"), section, key, fallback);
}

// The load result is ignored, so a missing file is written with just this key; no cache entry
// needs removing because "Database" starts with "DATA" and ReadDbIni never caches.
void TFSDM::WriteDbIni(const QString& section, const QString& key, const QString& value)
{
    IniFile ini(home_.path(QStringLiteral("Database.Ini")));
    ini.load();
    ini.setValue(section, key, value);
    if (!ini.save())
        ShowError(QStringLiteral("Database.Ini yazılamadı: ") + ini.path());
}

}  // namespace morvena
