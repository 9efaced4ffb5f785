#pragma once

#include <QString>

namespace morvena {

// Process-wide session values. One object owned by TFSDM, so a test builds a
// fresh one instead of resetting globals.
struct Session {
    // Constants of the program.
    static inline const QString ProgramName = QStringLiteral("Personel");
    static inline const QString ConfigProgName = QStringLiteral("VOVEV");
    static inline const QString RawDatabaseFile = QStringLiteral("RawPers.MDB");
    static inline const QString ApplicationTitle = QStringLiteral("Morvena Personel Yönetim Sistemi");

    // Active company and period.
    int ActiveCompanyId = 0;
    int ActiveMonth = 0;
    int ActiveYear = 0;
    int PayrollLockYear = 0;
    int PayrollLockMonth = 0;

    // User.
    QString CurrentUserCode;
    QString CurrentRightsCode;
    int CurrentUserLevel = 0;
    QString CurrentUserName;
    QString CurrentUserTitle;
    QString CurrentUserPassword;  // typed at login; memory only, never logged or stored
    bool LoggedIn = false;
    QString CurrentLanguage = QStringLiteral("TURKISH");
    bool TranslateActive = false;
    QString WindowsUserName;

    // Database and workstation.
    bool SqlServerMode = false;  // our PostgreSQL server mode
    QString DatabaseName;
    QString TempDatabaseName;
    QString ComputerName;
    QString HostName;
    QString HostAddress;

    // Switches read once per start.
    bool SecurityActive = false;
    bool CacheActive = true;
    bool FormNameRecordMode = false;
    bool TabbedForms = true;
    bool SqlTraceActive = false;
    int AmountDecimals = 2;
    int ListOutputType = 0;
    QString ListRowLimit = QStringLiteral("1000");
    QString NoRightMessage;
    QString LocalCurrencyCode = QStringLiteral("TL");
    QString BaseCurrencyCode = QStringLiteral("TL");
    double BaseCurrencyRate = 1.0;
    bool ExcelBackgroundColours = true;
    QString UserMenuFileName;

    // Switches the main window reads once per start.
    bool QalV3Active = false;
    bool LifeInsuranceAsPension = false;
    bool ExtraReliefAsHealth = false;
    int HealthPensionCombinedRate = 10;
    int HealthInsuranceRate = 5;
    int PensionInsuranceRate = 10;
    bool RemoteCompanyActive = false;
    bool PaidLeaveFromCeiling = false;
    bool StopSaveOnWorkDayCheck = false;  // "Calisma Gunu Kontrolunde Kaydetme Durdur"
    // Report kind handed to the salary and official-form dialogs.
    int ReportKind = 0;
    // Document kind the personnel card hands to the document form (1-4).
    int DocumentKind = 0;

    // Report settings read here for the report screens.
    bool ReportShowSqlWithFilters = false;
    bool ReportScreenOutputLocked = true;
    bool TrialBalanceByDifference = false;
    QString ReportStandardTitle2;

    // Branch codes of the user (empty: all branches).
    QString UserBranchCodes;
};

// Reads past the configuration cache for a scope: values shared by every
// workstation (flags, passwords) come from the database.
class CacheOff {
public:
    explicit CacheOff(Session& s) : s_(s), was_(s.CacheActive) { s_.CacheActive = false; }
    ~CacheOff() { s_.CacheActive = was_; }
    CacheOff(const CacheOff&) = delete;
    CacheOff& operator=(const CacheOff&) = delete;

private:
    Session& s_;
    bool was_;
};

}  // namespace morvena
