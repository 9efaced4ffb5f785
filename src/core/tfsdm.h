#pragma once

#include "core/configcache.h"
#include "core/formseams.h"
#include "core/installdir.h"
#include "core/prompter.h"
#include "core/resultset.h"
#include "core/session.h"
#include "core/tmorvenadb.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace morvena {

// Where the database is, as read from "Database.Ini" or the command line.
struct DbLocation {
    bool known = false;
    bool serverMode = false;  // PostgreSQL server; otherwise the SQLite file
    QString databaseName;     // server database, or the file relative to the installation folder
    QString server;
    QString login;
    QString password;         // command line only; never shown or logged
    bool createWhenMissing = false;  // the default file of a fresh installation
};

// The shared work results of the helpers; a caller reads one before calling
// another helper that uses the same one.
enum class Work { q, q2, q3, q4, q5, q6, qL, qRapor, qRapor2, qRapor3, qRapor4, qRaporTarih, qConfig, qLang, Count };

// The shared data module: connection, session values, configuration store
// and the helpers every other part uses to run SQL, report errors and talk
// to the user.
class TFSDM {
public:
    // What later layers plug in: schema steps, currency rates, location form.
    struct Hooks {
        // Makes a new desktop database file with the current layout.
        std::function<void(TFSDM&)> createDesktopDatabase;
        // Creation step 2: the log list view.
        std::function<void(TFSDM&)> ensureLogView;
        // Creation step 11 and every access-trace write: the ERISIM table.
        std::function<void(TFSDM&)> accessTraceStep;
        // Rate of a currency on a day (1 when unknown).
        std::function<double(TFSDM&, const QString&, const QDate&)> currencyRate;
        // The database location form; true when the user chose a location.
        std::function<bool(TFSDM&)> chooseLocation;
        // The system password guarding destructive operations; true when
        // given right (or when no password is set).
        std::function<bool(TFSDM&)> askSystemPassword;
        // The program's forms by class name (see core/formseams.h).
        std::function<int(const FormRequest&)> openForm;
        std::function<bool(const QString& className)> formRegistered;
        // Layout printing; empty where the reports are not built.
        std::function<void(const PrintRequest&)> print;
    };

    TFSDM(InstallDir home, QStringList arguments, Prompter* prompter = nullptr);
    ~TFSDM();
    TFSDM(const TFSDM&) = delete;
    TFSDM& operator=(const TFSDM&) = delete;

    // The module's creation steps. False when the database location is not
    // known (the module then stays without a usable connection).
    bool create();
    // Whether the last create() failed on a database it could not open (the
    // reason was shown), rather than on an unknown location.
    bool openFailed() const { return openFailed_; }

    Hooks& hooks() { return hooks_; }
    Session& session() { return session_; }
    const Session& session() const { return session_; }
    TMorvenaDB& DB() { return *db_; }
    const InstallDir& installDir() const { return home_; }
    Prompter& prompter() { return *prompter_; }
    void setPrompter(Prompter* p);
    const DbLocation& location() const { return location_; }
    // Connects to these parameters instead of reading the location (batch
    // tools with --db/--pg, tests). Reconnects use them too.
    void setDirectConnection(const ConnectionParams& params);
    // The location comes from "Database.Ini" from now on, not from the
    // program's arguments (after another database was chosen).
    void forgetArguments() { arguments_.clear(); }

    // --- Connection -------------------------------------------------------
    // Reads the location (INI or command line) into the session.
    DbLocation ReadDatabaseLocation();
    // Closes and reopens DB from a freshly read location. False when unknown.
    bool ConnectDatabase();
    ConnectionParams connectionParams(const DbLocation& loc, const QString& database) const;
    // A second connection with the same location (long exports).
    TMorvenaDB& DBExcel();

    // --- SQL helpers ------------------------------------------------------
    // "SELECT" within the first three characters makes a statement a query.
    static bool isQueryText(const QString& sql);
    void ExecSql(const QString& sql, const QVariantList& params = {});
    void OpenSharedQuery(const QString& sql, Work work, const QVariantList& params = {});
    ResultSet& work(Work w) { return work_[size_t(w)]; }
    int lastRowsAffected() const { return rowsAffected_; }
    bool OpenQuery(const QString& sql, const QVariantList& params = {});
    bool OpenQuery2(const QString& sql, const QVariantList& params = {});
    // The member whose errors go to status panel 0 instead of a box.
    bool OpenQueryQuiet(const QString& sql, const QVariantList& params = {});
    double SqlValue(const QString& sql, const QVariantList& params = {});
    QString SqlLookup(const QString& sql, const QVariantList& params = {});
    // Next number of a named counter; throws SilentAbort after reporting.
    int NextNumber(const QString& counter);

    // --- Configuration ----------------------------------------------------
    QString ReadConfig(const QString& section, const QString& key, const QString& fallback);
    // As ReadConfig, but nothing when the row could not be read (nothing is
    // shown or cached then), for callers that must not take a failed read
    // for a setting: passwords, the error switches.
    std::optional<QString> TryReadConfig(const QString& section, const QString& key, const QString& fallback,
                                         QString* error = nullptr);
    // A "1"/"0" switch that guards something (security, a password, error
    // reports): a read that fails counts as on, never as off.
    bool GuardSwitchOn(const QString& section, const QString& key, const QString& fallback);
    void WriteConfig(const QString& section, const QString& key, const QString& value);
    // Several keys of a section in one transaction: all are written or none
    // (the failure is shown). Returns whether they were written.
    bool WriteConfig(const QString& section, const QList<std::pair<QString, QString>>& keyValues);
    QString ReadPcConfig(const QString& section, const QString& key, const QString& fallback);
    void WritePcConfig(const QString& section, const QString& key, const QString& value);
    void ClearConfigCache() { cache_.clear(); }
    // Re-reads the security switch (after a database switch).
    void ReadSecurityActive();
    QString ReadDbIni(const QString& section, const QString& key, const QString& fallback);
    void WriteDbIni(const QString& section, const QString& key, const QString& value);
    QString ReadIniFile(const QString& baseName, const QString& section, const QString& key, const QString& fallback);

    // --- Messages ---------------------------------------------------------
    void ShowInfo(const QString& text);
    void ShowWarning(const QString& text);
    void ShowError(const QString& text);
    bool AskYesNo(const QString& text);
    bool AskWarningDefaultNo(const QString& title, const QString& text);
    void ShowStatus(const QString& text, int panel = 0);
    void ReportError(const QString& message);
    QString TranslateText(const QString& sentence);
    // Writes status panel 1 and the main picture; returns the panel text.
    QString SessionStatusLine();
    void WriteSqlTrace(const QString& statement);
    // Appends an entry to an action log (an INI file whose section "Liste"
    // gets one key per entry: date, time and a random number).
    void WriteActionLog(const QString& path, const QString& text);

    // --- Arithmetic with the session's settings ----------------------------
    double RoundAmount(double x) const;
    QString AmountInWords(double amount);

private:
    QString pcSection(const QString& section) const;
    void readSessionSwitches();
    void determineWorkstation();
    void setupLocalCurrency();
    void onWillExecute(const QString& sql);
    int helperTimeout();
    void openChecked(const ConnectionParams& params);
    bool runOpenQuery(Work w, const QString& sql, const QVariantList& params, bool quiet);
    QVariant lookupValue(const QString& sql, const QVariantList& params,
                         const std::function<void(const class UserError&)>& onError);

    InstallDir home_;
    QStringList arguments_;
    Prompter* prompter_;
    std::unique_ptr<Prompter> ownPrompter_;
    bool passwordWarned_ = false;  // a password among the arguments, told once
    bool openFailed_ = false;
    Session session_;
    ConfigCache cache_;
    Hooks hooks_;
    DbLocation location_;
    std::optional<ConnectionParams> direct_;
    std::unique_ptr<TMorvenaDB> db_;
    std::unique_ptr<TMorvenaDB> dbExcel_;
    std::array<ResultSet, size_t(Work::Count)> work_;
    int rowsAffected_ = -1;
};

}  // namespace morvena
