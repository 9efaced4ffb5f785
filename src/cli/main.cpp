// morvena-cli [--home DIR] [--db FILE | --pg CONNINFO] [--user CODE] COMMAND
#include "cli/consoleprompter.h"
#include "cli/options.h"
#include "cli/reportcommands.h"
#include "core/login.h"
#include "core/dbfilecheck.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"
#include "currency/currencyrate.h"
#include "db/hooks.h"
#include "db/reference.h"
#include "db/schemasteps.h"
#include "payroll/tfdm.h"
#include "reports/defaults.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <optional>

using namespace morvena;
using morvena::cli::Options;

namespace {

constexpr int kOk = 0, kRowsFailed = 1, kUsage = 2;

const char* const kUsageText =
    "usage: morvena-cli [--home DIR] [--db FILE | --pg CONNINFO] [--user CODE] COMMAND\n"
    "commands:\n"
    "  init                         create the database when missing and bring it to the current layout\n"
    "  reference                    fill the empty code tables with their fixed rows\n"
    "  payroll prepare --company N --year Y --month M [--parameter ID]\n"
    "  payroll calc --company N --year Y --month M\n"
    "  report NAME [--type T] [--filter FIELD=FIRST..LAST]... [--company N --year Y --month M] [--out FILE] [--printer P]\n"
    "  layout NAME --master SQL [--detail SQL] [--slot N=SQL]... --out F.pdf\n";

void out(const QString& s) { std::printf("%s\n", s.toUtf8().constData()); }
void err(const QString& s) { std::fprintf(stderr, "%s\n", s.toUtf8().constData()); }

// A server database named on the command line is made when missing.
void createServerDatabaseIfMissing(const ConnectionParams& p)
{
    if (!isPlainIdentifier(p.database))
        throw UserError(QStringLiteral("Veritabanı adı yalnızca harf, rakam ve alt çizgi içerebilir: ") + p.database);
    ConnectionParams maintenance = p;
    maintenance.database = QStringLiteral("postgres");
    maintenance.options.clear();
    Database master;
    openChecked(master, maintenance);
    if (master.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {p.database}).toInt() == 0)
        master.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(p.database));
}

int runInit(TFSDM& sdm)
{
    db::SchemaSteps(sdm).RunAll();
    out(QStringLiteral("init: veritabanı güncel (%1)").arg(sdm.DB().dataSourceName()));
    return kOk;
}

int runReference(TFSDM& sdm)
{
    const QStringList filled = db::fillEmptyReferenceTables(sdm);
    out(QStringLiteral("reference: %1 tablo dolduruldu%2").arg(filled.size()).arg(filled.isEmpty() ? QString() : u' ' + filled.join(u',')));
    return kOk;
}

int runPayroll(TFSDM& sdm, const Options& o)
{
    const QString what = o.command.value(1);
    const auto company = o.intValue(QStringLiteral("company")), year = o.intValue(QStringLiteral("year")),
               month = o.intValue(QStringLiteral("month"));
    if ((what != u"prepare" && what != u"calc") || !company || !year || !month || *month < 1 || *month > 12) {
        err(QString::fromLatin1(kUsageText));
        return kUsage;
    }
    Session& s = sdm.session();
    s.ActiveCompanyId = *company;
    s.ActiveYear = *year;
    s.ActiveMonth = *month;
    payroll::TFDM tfdm(sdm);
    if (what == u"calc") {
        QStringList failures;
        const int ok = tfdm.recalculateMonth(*company, *year, *month, failures);
        for (const QString& f : failures)
            err(f);
        out(QStringLiteral("payroll calc: %1 hesaplandı, %2 hatalı").arg(ok).arg(failures.size()));
        return failures.isEmpty() ? kOk : kRowsFailed;
    }
    int parameter = o.intValue(QStringLiteral("parameter")).value_or(0);
    if (!o.has(QStringLiteral("parameter"))) {
        parameter = sdm.DB()
                        .scalar(QStringLiteral("SELECT PARAMETREID FROM PPARAMETRE WHERE FIRMAID = ? AND YIL = ? AND AY <= ? "
                                               "AND AYBITIS >= ? ORDER BY PARAMETREID LIMIT 1"),
                                {*company, *year, *month, *month})
                        .toInt();
        if (parameter == 0) {
            err(QStringLiteral("%1. ay için firmanın parametre kaydı bulunamadı.").arg(*month));
            out(QStringLiteral("payroll prepare: 0 hazırlandı, parametre yok"));
            return kRowsFailed;
        }
    }
    const payroll::TFDM::PrepareOutcome r = tfdm.prepareMonth(parameter);
    out(QStringLiteral("payroll prepare: %1 hazırlandı, %2 hatalı, %3 aday").arg(r.prepared).arg(r.failures.size()).arg(r.candidates));
    if (!r.started)
        return kRowsFailed;
    return r.failures.isEmpty() ? kOk : kRowsFailed;
}

}  // namespace

int main(int argc, char** argv)
{
    // Reports draw pages without a screen; other commands need no GUI at all.
    bool drawing = false;
    for (int i = 1; i < argc; ++i)
        drawing = drawing || qstrcmp(argv[i], "report") == 0 || qstrcmp(argv[i], "layout") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (drawing) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error carries the tool's own messages only.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtFatalMsg || type == QtCriticalMsg)
                std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        });
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList args = QCoreApplication::arguments().mid(1);
    const std::optional<Options> parsed = cli::parseOptions(args);
    if (!parsed) {
        err(QString::fromLatin1(kUsageText));
        return kUsage;
    }
    const Options& o = *parsed;
    const QString command = o.command.value(0);
    const bool reporting = command == u"report" || command == u"layout";
    if (command != u"init" && command != u"reference" && command != u"payroll" && !reporting) {
        err(QString::fromLatin1(kUsageText));
        return kUsage;
    }
    QStringList homeArgs;
    if (!o.home.isEmpty())
        homeArgs << QStringLiteral("--home") << o.home;
    InstallDir home = InstallDir::fromArguments(homeArgs);
    ConsolePrompter prompter;
    TFSDM sdm(home, {}, &prompter);
    db::installSchemaHooks(sdm);
    installCurrencyHooks(sdm);
    try {
        if (!o.db.isEmpty()) {
            ConnectionParams p;
            p.database = QFileInfo(o.db).absoluteFilePath();
            if (!QFileInfo::exists(p.database) && command != u"init") {
                err(QStringLiteral("Veritabanı dosyası bulunamadı: ") + p.database);
                return kUsage;
            }
            sdm.setDirectConnection(p);
        } else if (!o.pg.isEmpty()) {
            const ConnectionParams p = ConnectionParams::fromConninfo(o.pg);
            if (!p.password.isEmpty())
                err(ConnectionParams::commandLinePasswordWarning());
            if (command == u"init")
                createServerDatabaseIfMissing(p);
            sdm.setDirectConnection(p);
        }
        if (!sdm.create()) {
            // The reason was said already when there was one.
            if (!sdm.openFailed())
                err(QStringLiteral("Veritabanına bağlanılamadı."));
            return kUsage;
        }
    } catch (const UserError& e) {
        err(e.message());
        return kUsage;
    }
    // The shipped report definitions and layouts, where the user has none.
    reports::installDefaultReports(sdm.installDir());
    try {
        // Reports act with the named user's rights; other commands keep the code.
        if (reporting && !o.user.isEmpty())
            UseBatchUser(sdm, o.user);
        else
            sdm.session().CurrentUserCode = o.user;
        if (command == u"init")
            return runInit(sdm);
        if (command == u"reference")
            return runReference(sdm);
        if (command == u"report")
            return cli::runReportCommand(sdm, o, prompter);
        if (command == u"layout")
            return cli::runLayoutCommand(sdm, o, prompter);
        return runPayroll(sdm, o);
    } catch (const UserError& e) {
        err(e.message());
        const auto* se = dynamic_cast<const SqlError*>(&e);
        return se && se->connectionLost() ? kUsage : kRowsFailed;
    } catch (const std::exception& e) {
        // Nothing may end the tool without its message and exit status.
        err(QString::fromLocal8Bit(e.what()));
        return kRowsFailed;
    }
}
