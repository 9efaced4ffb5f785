#include "app/ui/qtprompter.h"
#include "core/tfsdm.h"
#include "currency/currencyrate.h"
#include "db/hooks.h"
#include "db/schemasteps.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

using namespace morvena;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvena"));
    QApplication::setApplicationDisplayName(Session::ApplicationTitle);

    QStringList args = QApplication::arguments().mid(1);
    InstallDir home = InstallDir::fromArguments(args);

    QtPrompter prompter;
    TFSDM sdm(home, args, &prompter);
    db::installSchemaHooks(sdm);
    installCurrencyHooks(sdm);

    QMainWindow window;
    window.setObjectName(QStringLiteral("FMain"));
    window.setWindowTitle(QStringLiteral("Morvena İnsan Kaynakları Yönetimi"));
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel(&window);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        window.statusBar()->addWidget(panel, i == 0 ? 1 : 2);
    }
    prompter.setMainWindow(&window);

    if (!sdm.create())
        return 1;
    {
        db::SchemaSteps steps(sdm);
        steps.FirstCreationBatch();
        steps.SecondCreationBatch();
        steps.ShowTimeSteps();
    }
    sdm.SessionStatusLine();
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
