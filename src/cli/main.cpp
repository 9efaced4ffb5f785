// morvena-cli [--home DIR] [--db FILE | --pg CONNINFO] [--user CODE] COMMAND
#include "cli/consoleprompter.h"
#include "cli/console.h"
#include "cli/options.h"
#include "cli/payrollcommands.h"
#include "cli/severancecommand.h"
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
using namespace morvena::cli;

namespace {

// A server database named on the command line is made when missing.
void createServerDatabaseIfMissing(const ConnectionParams& p)
{
    // The name is put into CREATE DATABASE as text, not as a parameter, so only plain identifiers
    // are let through.
    if (!isPlainIdentifier(p.database))
        throw UserError(QStringLiteral("Veritabanı adı yalnızca harf, rakam ve alt çizgi içerebilir: ") + p.database);
    // The check connects to the "postgres" database with the options cleared, because the target
    // may not exist yet.
    ConnectionParams maintenance = p;
    maintenance.database = QStringLiteral("postgres");
    maintenance.options.clear();
    Database master;
    openChecked(master, maintenance);
    // Only a count of zero creates the database; an existing one is left as it is.
    if (master.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {p.database}).toInt() == 0)
        master.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(p.database));
}

int runInit(TFSDM& sdm)
{
    // Every schema step runs; the output line names the data source that was brought up to date.
    db::SchemaSteps(sdm).RunAll();
    writeOut(QStringLiteral("init: veritabanı güncel (%1)").arg(sdm.DB().dataSourceName()));
    return kOk;
}

int runReference(TFSDM& sdm)
{
    const QStringList filled = db::fillEmptyReferenceTables(sdm);
    // For example, filling tables a and b prints "reference: 2 tablo dolduruldu a,b"; when nothing
    // is filled it prints "0 tablo dolduruldu".
    writeOut(QStringLiteral("reference: %1 tablo dolduruldu%2").arg(filled.size()).arg(filled.isEmpty() ? QString() : u' ' + filled.join(u',')));
    return kOk;
}

}  // namespace

int main(int argc, char** argv)
{
    // Reports draw pages without a screen ("report", "layout", "payroll
    // report"); other commands need no GUI at all.
    bool drawing = false;
    // Any argument counts, including an option's value. "payroll report" matches through its
    // second word.
    for (int i = 1; i < argc; ++i)
        drawing = drawing || qstrcmp(argv[i], "report") == 0 || qstrcmp(argv[i], "layout") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (drawing) {
        // The offscreen platform is used only when the user has not chosen a platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error carries the tool's own messages only.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // Only fatal and critical Qt messages reach standard error; all others are dropped.
            if (type == QtFatalMsg || type == QtCriticalMsg)
                std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        });
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The program name is dropped.
    QStringList args = QCoreApplication::arguments().mid(1);
    const std::optional<Options> parsed = cli::parseOptions(args);
    if (!parsed) {
        writeUsage();
        return kUsage;
    }
    const Options& o = *parsed;
    const QString command = o.command.value(0);
    const bool reporting = command == u"report" || command == u"layout";
    // A missing or unknown first word exits with status 2 after the usage text.
    if (command != u"init" && command != u"reference" && command != u"payroll" && command != u"severance" && !reporting) {
        writeUsage();
        return kUsage;
    }
    QStringList homeArgs;
    if (!o.home.isEmpty())
        homeArgs << QStringLiteral("--home") << o.home;
    InstallDir home = InstallDir::fromArguments(homeArgs);
    ConsolePrompter prompter;
    // prompter is declared before sdm, so it is destroyed after sdm, which holds a pointer to it.
    TFSDM sdm(home, {}, &prompter);
    // The hooks are installed before any connection is set up or create() is called.
    db::installSchemaHooks(sdm);
    installCurrencyHooks(sdm);
    try {
        if (!o.db.isEmpty()) {
            ConnectionParams p;
            // A relative path is made absolute. A missing file is an error unless the command is
            // init.
            p.database = QFileInfo(o.db).absoluteFilePath();
            if (!QFileInfo::exists(p.database) && command != u"init") {
                writeErr(QStringLiteral("Veritabanı dosyası bulunamadı: ") + p.database);
                return kUsage;
            }
            sdm.setDirectConnection(p);
        } else if (!o.pg.isEmpty()) {
            const ConnectionParams p = ConnectionParams::fromConninfo(o.pg);
            // A password in the connection text only causes a warning; the run goes on.
            if (!p.password.isEmpty())
                writeErr(ConnectionParams::commandLinePasswordWarning());
            if (command == u"init")
                createServerDatabaseIfMissing(p);
            sdm.setDirectConnection(p);
        }
        if (!sdm.create()) {
            // The reason was said already when there was one.
            if (!sdm.openFailed())
                writeErr(QStringLiteral("Veritabanına bağlanılamadı."));
            return kUsage;
        }
    } catch (const UserError& e) {
        // A UserError while connecting exits with status 2.
        writeErr(e.message());
        return kUsage;
    }
    // The shipped report definitions and layouts, where the user has none.
    reports::installDefaultReports(sdm.installDir());
    try {
        // Work acts with the named user's rights, switches and companies;
        // the set-up commands keep the code only.
        if (command != u"init" && command != u"reference" && !o.user.isEmpty())
            UseBatchUser(sdm, o.user);
        else
            sdm.session().CurrentUserCode = o.user;
        // payroll is the last case, because the command check above left no other word.
        if (command == u"init")
            return runInit(sdm);
        if (command == u"reference")
            return runReference(sdm);
        if (command == u"report")
            return cli::runReportCommand(sdm, o, prompter);
        if (command == u"layout")
            return cli::runLayoutCommand(sdm, o, prompter);
        if (command == u"severance")
            return runSeveranceCommand(sdm, o);
        return runPayrollCommand(sdm, o, prompter);
    } catch (const UserError& e) {
        writeErr(e.message());
        // A lost connection exits with 2; any other user error exits with 1.
        const auto* se = dynamic_cast<const SqlError*>(&e);
        return se && se->connectionLost() ? kUsage : kRowsFailed;
    } catch (const std::exception& e) {
        // Nothing may end the tool without its message and exit status.
        writeErr(QString::fromLocal8Bit(e.what()));
        // Other exceptions derived from std::exception exit with 1, after their text has been
        // printed.
        return kRowsFailed;
    }
}
