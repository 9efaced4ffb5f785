// The module's creation, the database location and the connection.
#include "core/tfsdm.h"

#include "core/dbfilecheck.h"
#include "core/redaction.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QTime>

namespace morvena {

namespace {
// Compared with the configured file name after cleaning its path, to tell a fresh installation's
// own file from a chosen one.
const QString kDefaultDesktopFile = QStringLiteral("DB/MORVENA.db");

// The extension test ignores case; a first argument without .db or .sqlite is taken as a server
// database name.
bool isDesktopFileArgument(const QString& arg)
{
    const QString u = arg.toUpper();
    return u.endsWith(QLatin1String(".DB")) || u.endsWith(QLatin1String(".SQLITE"));
}
}  // namespace

// A null prompter is replaced by an owned SilentPrompter, so prompter_ is never null. Both
// database hooks capture this, so the connection opens itself through ConnectDatabase and traces
// through onWillExecute.
TFSDM::TFSDM(InstallDir home, QStringList arguments, Prompter* prompter)
    : home_(std::move(home)), arguments_(std::move(arguments)), prompter_(prompter),
      db_(std::make_unique<TMorvenaDB>())
{
    if (!prompter_) {
        ownPrompter_ = std::make_unique<SilentPrompter>();
        prompter_ = ownPrompter_.get();
    }
    db_->setBeforeConnect([this] { ConnectDatabase(); });
    db_->setWillExecute([this](const QString& sql) { onWillExecute(sql); });
}

// The Excel connection exists only if DBExcel was called, so it is checked before closing.
TFSDM::~TFSDM()
{
    // Destruction of the module disconnects DB.
    if (dbExcel_)
        dbExcel_->close();
    db_->close();
}

// A given prompter is only pointed to, not owned; null goes back to the owned silent one, which is
// made on first need.
void TFSDM::setPrompter(Prompter* p)
{
    if (p) {
        prompter_ = p;
    } else {
        if (!ownPrompter_)
            ownPrompter_ = std::make_unique<SilentPrompter>();
        prompter_ = ownPrompter_.get();
    }
}

// Without arguments the location comes from the INI file; with arguments, the first one decides
// between a desktop file and a server database.
DbLocation TFSDM::ReadDatabaseLocation()
{
    DbLocation loc;
    if (arguments_.isEmpty()) {
        loc.serverMode = ReadDbIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("0"))
                         == u"1";
        // The server password is never kept in the INI file: libpq's password
        // file (PGPASSFILE) supplies it.
        loc.server = ReadDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Server Name"), QString());
        loc.login = ReadDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Login Name"), QStringLiteral("SA"));
        if (loc.serverMode) {
            loc.databaseName =
                ReadDbIni(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name"), QStringLiteral("MORVENA"));
            loc.known = !loc.server.isEmpty();
        } else {
            loc.databaseName = ReadDbIni(Session::ProgramName, QStringLiteral("Veri Tabanı Dosyası"), kDefaultDesktopFile);
            // The INI name is taken relative to the installation folder.
            const QString file = home_.path(loc.databaseName);
            if (QFileInfo::exists(file)) {
                loc.known = true;
            } else if (QDir::cleanPath(QString(loc.databaseName).replace(u'\\', u'/')) == kDefaultDesktopFile) {
                // A fresh installation starts on its own file without questions.
                loc.known = true;
                loc.createWhenMissing = true;
            }
        }
        // When the chooseLocation hook reports a choice, the INI is read again; this repeats until
        // the location is known or the hook declines.
        if (!loc.known && hooks_.chooseLocation && hooks_.chooseLocation(*this))
            return ReadDatabaseLocation();
        return loc;
    }

    const QString first = arguments_.value(0);
    if (isDesktopFileArgument(first)) {
        loc.serverMode = false;
        if (QFileInfo::exists(first)) {
            // An existing file argument is stored as an absolute path.
            loc.databaseName = QFileInfo(first).absoluteFilePath();
            loc.known = true;
        } else if (QFileInfo::exists(home_.path(QStringLiteral("DB/") + first))) {
            // Kept relative, so connectionParams resolves it under the installation folder.
            loc.databaseName = QStringLiteral("DB/") + first;
            loc.known = true;
        } else {
            // No file was found, so loc.known stays false and ConnectDatabase gives up.
            ShowInfo(QStringLiteral("Database db\\morvena.db seklinde Exe den sonra yazılmalıdır."));
        }
        return loc;
    }
    // Otherwise the arguments are, by position, database name, server, login and password; missing
    // ones become empty strings.
    loc.serverMode = true;
    loc.databaseName = first;
    loc.server = arguments_.value(1);
    loc.login = arguments_.value(2);
    loc.password = arguments_.value(3);
    loc.known = true;
    // passwordWarned_ limits the warning to the first read on this object.
    if (!loc.password.isEmpty() && !passwordWarned_) {
        passwordWarned_ = true;
        ShowWarning(ConnectionParams::commandLinePasswordWarning());
    }
    return loc;
}

// A desktop location gives SQLite with a path under the installation folder, unless the path is
// already absolute; a server location gives PostgreSQL.
ConnectionParams TFSDM::connectionParams(const DbLocation& loc, const QString& database) const
{
    ConnectionParams p;
    if (!loc.serverMode) {
        p.engine = Engine::SQLite;
        p.database = QFileInfo(database).isAbsolute() ? database : home_.path(database);
        return p;
    }
    p.engine = Engine::PostgreSQL;
    p.database = database;
    QString server = loc.server;
    // "host:port", a plain host, or a socket folder (also with ":port").
    const int colon = server.lastIndexOf(u':');
    // colon > 0 leaves a name that starts with a colon whole. "db1:5433" gives host db1 and port
    // 5433; "db1:abc" fails the number test and stays the whole host, with p.port left as built.
    if (colon > 0) {
        bool ok = false;
        const int port = server.mid(colon + 1).toInt(&ok);
        if (ok) {
            p.port = port;
            server = server.left(colon);
        }
    }
    p.host = server;
    p.user = loc.login;
    p.password = loc.password;
    return p;
}

// The next ConnectDatabase uses these parameters instead of the INI or the arguments; closing now
// drops the connection to the old location.
void TFSDM::setDirectConnection(const ConnectionParams& params)
{
    direct_ = params;
    db_->close();
}

bool TFSDM::ConnectDatabase()
{
    // Any open connection is closed first, so each call reconnects from scratch.
    db_->close();
    if (direct_) {
        location_ = DbLocation{};
        location_.known = true;
        location_.serverMode = direct_->engine == Engine::PostgreSQL;
        location_.databaseName = direct_->database;
        session_.SqlServerMode = location_.serverMode;
        session_.DatabaseName = location_.databaseName;
        // Checked before opening, so the file's absence is judged as it was before the open.
        const bool isNewFile = direct_->engine == Engine::SQLite && !QFileInfo::exists(direct_->database);
        openChecked(*direct_);
        if (isNewFile && hooks_.createDesktopDatabase)
            hooks_.createDesktopDatabase(*this);
        return true;
    }
    location_ = ReadDatabaseLocation();
    session_.SqlServerMode = location_.serverMode;
    session_.DatabaseName = location_.databaseName;
    if (!location_.known)
        return false;
    // A set TempDatabaseName takes the place of the configured database name.
    const QString name = session_.TempDatabaseName.isEmpty() ? session_.DatabaseName : session_.TempDatabaseName;
    const ConnectionParams params = connectionParams(location_, name);
    const bool isNewFile = params.engine == Engine::SQLite && !QFileInfo::exists(params.database);
    // A new file is accepted only for the default desktop file of a fresh installation; otherwise
    // this returns false and nothing is opened.
    if (isNewFile && !location_.createWhenMissing)
        return false;
    openChecked(params);
    if (isNewFile && hooks_.createDesktopDatabase)
        hooks_.createDesktopDatabase(*this);
    return true;
}

void TFSDM::openChecked(const ConnectionParams& params)
{
    // Nothing is written to a file that is not a sound, writable database.
    morvena::openChecked(*db_, params);
}

// A second connection made on first use. Its beforeConnect hook follows direct_ when it is set;
// otherwise it reads the location again and opens only when the location is known.
TMorvenaDB& TFSDM::DBExcel()
{
    if (!dbExcel_) {
        dbExcel_ = std::make_unique<TMorvenaDB>();
        dbExcel_->setBeforeConnect([this] {
            if (direct_) {
                dbExcel_->open(*direct_);
                return;
            }
            const QString name =
                session_.TempDatabaseName.isEmpty() ? session_.DatabaseName : session_.TempDatabaseName;
            const DbLocation loc = ReadDatabaseLocation();
            if (loc.known)
                dbExcel_->open(connectionParams(loc, name));
        });
        dbExcel_->setWillExecute([this](const QString& sql) { onWillExecute(sql); });
    }
    return *dbExcel_;
}


// Only users above level 5 get the trace, and the statement goes through redactSql before display.
void TFSDM::onWillExecute(const QString& sql)
{
    // Statement trace for administrators.
    if (session_.CurrentUserLevel > 5)
        ShowStatus(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" : ") + redactSql(sql), 0);
}

// Returns false when no database could be reached; openFailed_ tells a thrown connection error
// apart from a location that was simply not known. The workstation names must be set before
// UserMenuFileName is built from them.
bool TFSDM::create()
{
    // Reset first, so a repeated create starts from defaults and ConnectDatabase uses DatabaseName
    // rather than a leftover temporary name.
    session_.ListRowLimit = QStringLiteral("1000");
    session_.CurrentUserLevel = 0;
    session_.TempDatabaseName.clear();

    openFailed_ = false;
    try {
        if (!ConnectDatabase())
            return false;
    } catch (const UserError& e) {
        ShowError(e.message());
        openFailed_ = true;
        return false;
    }
    // Failures of the log view and access trace hooks are shown on the status line and do not stop
    // startup.
    if (hooks_.ensureLogView) {
        try {
            hooks_.ensureLogView(*this);
        } catch (const UserError& e) {
            ShowStatus(e.message(), 0);
        }
    }

    determineWorkstation();
    session_.ExcelBackgroundColours =
        ReadConfig(QStringLiteral("Excel"), QStringLiteral("Excelde Background Renkleri Kullan"), QStringLiteral("1")) == u"1";
    session_.ListOutputType =
        ReadPcConfig(QStringLiteral("Printer"),
                     QStringLiteral("Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)"),
                     QStringLiteral("0"))
            .toInt();
    const bool byUserName = ReadConfig(QStringLiteral("Menu"),
                                       QStringLiteral("Kullanıcı Tanımlı Raporlar Network User Name Gore"),
                                       QStringLiteral("0")) == u"1";
    // With the switch on, the menu file is named after the USERNAME/USER name, otherwise after the
    // computer, as MNU/<name>.MNU.
    session_.UserMenuFileName = QStringLiteral("MNU/")
                                + SafeFileName(byUserName ? session_.WindowsUserName : session_.ComputerName)
                                + QStringLiteral(".MNU");

    setupLocalCurrency();

    session_.CurrentLanguage = QStringLiteral("TURKISH");
    session_.TranslateActive = false;
    home_.folder(QStringLiteral("RPR"));
    home_.folder(QStringLiteral("TSR"));
    home_.folder(QStringLiteral("MNU"));
    session_.SqlTraceActive = false;

    readSessionSwitches();

    if (hooks_.accessTraceStep) {
        try {
            hooks_.accessTraceStep(*this);
        } catch (const UserError& e) {
            ShowStatus(e.message(), 0);
        }
    }
    return true;
}

void TFSDM::determineWorkstation()
{
    // ComputerName is cut to 50 characters; HostName keeps the full name.
    session_.ComputerName = QSysInfo::machineHostName().left(50);
    // USERNAME first, then USER, else empty.
    session_.WindowsUserName = qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
    session_.HostName = QSysInfo::machineHostName();
    session_.HostAddress.clear();
    const auto addresses = QNetworkInterface::allAddresses();
    // The first non-loopback IPv4 address wins; with none, HostAddress stays empty.
    for (const QHostAddress& a : addresses) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
            session_.HostAddress = a.toString();
            break;
        }
    }
}

void TFSDM::setupLocalCurrency()
{
    // An error part way through leaves the later values of this step as they were.
    try {
        // The local currency is always "TL"; the row is written only when missing or changed.
        if (ReadConfig(QStringLiteral("TL"), QStringLiteral("TL Kodu"), QStringLiteral("TL")) != u"TL")
            WriteConfig(QStringLiteral("TL"), QStringLiteral("TL Kodu"), QStringLiteral("TL"));
        session_.LocalCurrencyCode = QStringLiteral("TL");
        session_.BaseCurrencyCode =
            ReadConfig(QStringLiteral("TL"), QStringLiteral("Ana Para Birimi"), session_.LocalCurrencyCode);
        // Without a currencyRate hook the base rate is 1.0.
        session_.BaseCurrencyRate = hooks_.currencyRate
                                        ? hooks_.currencyRate(*this, session_.BaseCurrencyCode, QDate::currentDate())
                                        : 1.0;
        const QString code = session_.LocalCurrencyCode;
        // The TL row of DOVIZ is inserted only when it is missing.
        if (db_->query(QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU = ?"), {code}).isEmpty())
            db_->exec(QStringLiteral("INSERT INTO DOVIZ (KODU, ADI) VALUES (?, ?)"), {code, QStringLiteral("TURK LIRASI")});
    } catch (const UserError&) {
        // Errors of this step are ignored: the program runs with "TL".
    }
}

void TFSDM::ReadSecurityActive()
{
    session_.SecurityActive = GuardSwitchOn(QStringLiteral("Yetkilendirme"), QStringLiteral("Güvenlik Sistemi Devrede"), QStringLiteral("0"));
}

void TFSDM::readSessionSwitches()
{
    // Only the exact text "1" counts as on.
    auto flag = [this](const char* section, const char* key, const char* def) {
        return ReadConfig(QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(def)) == u"1";
    };
    session_.ReportShowSqlWithFilters = flag("Rapor Tasarım", "Raporlarken SQL i Filitreleri ile Birlikte Göster", "0");
    session_.ReportScreenOutputLocked = flag("Rapor Tasarim", "Ekran Ciktisina Mudahale Edilemesin", "1");
    session_.TrialBalanceByDifference = flag("Genel Tanimlar", "Mizanda Bakiye Sutunlarini Fark Alarak Hesapla", "0");
    session_.ReportStandardTitle2 = ReadDbIni(QStringLiteral("Rapor Tasarim"), QStringLiteral("Raporda Standart Unvan2"), QString());
    session_.NoRightMessage = ReadConfig(QStringLiteral("Sistem"), QStringLiteral("Ozel Yetkiniz Yok Mesajı"), QString());
    ReadSecurityActive();
    // On before the read, so that this read already fills the cache.
    session_.CacheActive = true;
    session_.CacheActive = flag("Sistem", "Parametreleri Hafızada Tut", "1");
    session_.ListRowLimit = ReadConfig(QStringLiteral("DataSet"), QStringLiteral("Listelerde Std Kayit Sayisi"), QStringLiteral("1000"));
    session_.FormNameRecordMode = flag("Sistem", "Form Adı Kaydet Modu", "0");
    bool ok = false;
    const int decimals = ReadConfig(QStringLiteral("TL"), QStringLiteral("TL Std Kusurat"), QStringLiteral("2")).trimmed().toInt(&ok);
    // E.g. "3" gives 3, while "abc" or "12" fall back to 2.
    session_.AmountDecimals = ok && decimals >= 0 && decimals <= 10 ? decimals : 2;
    session_.TabbedForms = flag("Sistem", "MDI Sistem Std Olarak Aktif", "1");
}

}  // namespace morvena
