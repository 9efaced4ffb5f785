#include "app/dialogs/tfdysec.h"
#include "app/ui/guardedapplication.h"
#include "app/ui/qtprompter.h"
#include "app/ui/shellcommands.h"
#include "app/ui/periodstrip.h"
#include "app/ui/splash.h"
#include "app/ui/tfmain.h"
#include "core/login.h"
#include "core/tfsdm.h"
#include "core/ui/tflogin.h"
#include "currency/currencyrate.h"
#include "forms/dialogs/translatemenu.h"
#include "db/hooks.h"
#include "payroll/tfdm.h"

#include <QApplication>
#include <QScreen>

using namespace morvena;

namespace {

// Opens the database; one that cannot be used was told once, and another
// can be chosen on the location form, else the program ends.
bool openDatabase(TFSDM& sdm, Prompter& prompter)
{
    for (;;) {
        if (sdm.create())
            return true;
        if (!sdm.openFailed()) {
            prompter.showError(QStringLiteral("Veritabanı yeri belirlenemedi; program kapanıyor."));
            return false;
        }
        if (!TFDYSec::chooseLocationHook(sdm))
            return false;
        sdm.forgetArguments();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvena"));
    QApplication::setApplicationVersion(QStringLiteral(MORVENA_VERSION));

    // The splash comes before anything else and stays, full, until the main
    // window shows.
    auto* splash = new Splash;
    splash->show();
    splash->fill();
    QApplication::setApplicationDisplayName(Session::ApplicationTitle);

    QStringList args = QApplication::arguments().mid(1);
    const InstallDir home = InstallDir::fromArguments(args);
    QtPrompter prompter;
    TFSDM sdm(home, args, &prompter);
    db::installSchemaHooks(sdm);
    installCurrencyHooks(sdm);
    installLoginHooks(sdm);
    sdm.hooks().chooseLocation = &TFDYSec::chooseLocationHook;
    app.setReporter([&sdm](const QString& text) { sdm.ReportError(text); });
    if (!deliverGuarded([&] { return openDatabase(sdm, prompter); }, [&app](const QString& t) { app.report(t); })) {
        delete splash;
        return 2;
    }
    payroll::TFDM payroll(sdm);

    TFMain main(sdm);
    QObject::connect(&main, &TFMain::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    prompter.setMainWindow(&main);
    registerShellCommands(main);
    main.login = [&sdm, &main] {
        TFLogin form(sdm, &main);
        // The new user's company restriction applies to the strip at once.
        form.login().openMessages = [&main](TFSDM&, const QString&) {
            // The message list keeps to the session user's own messages.
            main.forms().OpenForm(QStringLiteral("TFMesaj"), 0, true);
        };
        form.login().translateMenus = [&main](TFSDM& m) { TranslateMenu(m, &main, QStringLiteral("MM")); };
        form.login().reopenCompanies = [&main](TFSDM&) {
            main.period().openCompanies();
            main.strip()->refresh();
        };
        return form.exec() == QDialog::Accepted;
    };
    main.setSplash(splash);
    main.updateCommands();
    // The whole screen also where no window manager maximises it.
    if (const QScreen* screen = QApplication::primaryScreen())
        main.setGeometry(screen->availableGeometry());
    main.showMaximized();
    return app.exec();
}
