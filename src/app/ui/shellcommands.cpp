#include "app/ui/shellcommands.h"

#include "app/dialogs/tfdbsec.h"
#include "app/dialogs/tfdysec.h"
#include "app/dialogs/tfpersdevir.h"
#include "app/dialogs/tftableal.h"
#include "app/fixeddefinitions.h"
#include "app/maintenance.h"
#include "app/ui/adminforms.h"
#include "app/ui/payrollforms.h"
#include "app/ui/payrollreportforms.h"
#include "app/ui/personnelforms.h"
#include "app/ui/reportforms.h"
#include "app/ui/listformseams.h"
#include "app/ui/periodstrip.h"
#include "app/ui/tfdestek.h"
#include "app/ui/tfeditor.h"
#include "app/ui/tfmain.h"
#include "core/login.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "core/ui/tfsifred.h"
#include "db/companydb.h"
#include "forms/schemarepair.h"
#include "forms/tddset.h"

#include <QProcess>

namespace morvena {

namespace {

// The calculator is whatever program the workstation names; nothing is
// started when none is set. It is started directly, never through a shell,
// so the value is one program and its arguments, nothing more.
void startCalculator(TFSDM& sdm)
{
    const QString command = sdm.ReadPcConfig(QStringLiteral("Sistem"), QStringLiteral("Hesap Makinesi Programi"), QString()).trimmed();
    if (command.isEmpty()) {
        sdm.ShowWarning(QStringLiteral("Hesap makinesi programı tanımlı değil. Konfigürasyon tablosunda bu bilgisayarın "
                                       "\"Sistem\" bölümüne \"Hesap Makinesi Programi\" anahtarını giriniz."));
        return;
    }
    QStringList parts = QProcess::splitCommand(command);
    const QString program = parts.takeFirst();
    if (!QProcess::startDetached(program, parts))
        sdm.ShowError(QStringLiteral("Hesap makinesi başlatılamadı: ") + program);
}

}  // namespace

void registerShellCommands(TFMain& main)
{
    TFSDM& sdm = main.sdm();
    CommandRegistry& c = main.commands();
    auto available = [&c](const char* id) { return [&c, id] { return c.available(QString::fromLatin1(id)); }; };

    c.add(QStringLiteral("login"), [&main, &sdm] {
        // Abandoning a new login ends the program, as at the start.
        if (!main.login || !main.login())
            main.endProgram();
        else
            sdm.SessionStatusLine();
    });
    c.add(QStringLiteral("changePassword"), [&main, &sdm] {
        TFSifreD form(sdm, &main);
        form.exec();
    });
    c.add(QStringLiteral("exit"), [&main] { main.exitProgram(); });
    c.add(QStringLiteral("calculator"), [&sdm] { startCalculator(sdm); });
    c.add(QStringLiteral("about"), [&main] {
        TFDestek form(main.sdm(), &main);
        form.exec();
    });
    c.add(QStringLiteral("editor"), [&main] { TFEditor::showEditor(&main); });

    // Company databases.
    c.add(QStringLiteral("createCompany"), [&sdm] { db::CreateCompanyDatabase(sdm); });
    c.add(QStringLiteral("compact"), [&sdm] { db::CompactDesktopDatabase(sdm); });
    c.add(QStringLiteral("upgrade"), [&main, &sdm] {
        db::UpgradeDatabaseVersion(sdm);
        // The counters are repaired whether or not the upgrade ran to its end.
        repairCounters(sdm);
        main.strip()->apply();
    });

    // The administration screens and what every list form hands over.
    registerAdminForms(main.forms());
    registerPersonnelForms(main);
    registerPayrollForms(main);
    registerPayrollReportForms(main);
    installListFormSeams(main, main.forms());
    registerReportForms(main);
    c.add(QStringLiteral("config"), [&main, &sdm] {
        if (AskSystemPassword(sdm))
            main.forms().OpenForm(QStringLiteral("TFConfig"), 0, true);
    });
    c.add(QStringLiteral("attendanceConfig"), [&main, &sdm] {
        main.forms().OpenForm(QStringLiteral("TFConfig"), 0, true, QStringLiteral("SECTIONSTR LIKE ?"), {QStringLiteral("PDKS%")});
        sdm.ClearConfigCache();
    });
    c.add(QStringLiteral("companyDeclarationFields"), [&main] { main.forms().OpenForm(QStringLiteral("TFFirmaZ"), 0, true); });
    c.add(QStringLiteral("departments"), [&c, &sdm] {
        // The department table is brought to the layout the list expects first.
        TDDSet departments(sdm);
        departments.eTableName = QStringLiteral("PDEPARTMAN");
        departments.declaredFields = {{QStringLiteral("FIRMAID"), FieldKind::Int}};
        try {
            departments.open();
        } catch (const SqlError&) {
            RepairDatasetSchema(departments);
        }
        departments.close();
        c.run(QStringLiteral("list:PDEPARTMAN"));
    });

    // Where the data is.
    c.add(QStringLiteral("location"), [&main, &sdm] {
        if (!AskSystemPassword(sdm))
            return;
        TFDYSec form(sdm, &main);
        if (form.exec() != QDialog::Accepted)
            return;
        // The session user must exist, with the same password, in the new database.
        if (!Login(sdm).recheckAfterDatabaseSwitch() && (!main.login || !main.login())) {
            main.endProgram();
            return;
        }
        main.strip()->apply();
    });
    c.add(QStringLiteral("tempCompany"), [&main, &sdm] {
        if (!AskFeaturePassword(sdm, QStringLiteral("Şirket Seç")) || !chooseTemporaryCompany(sdm, &main))
            return;
        main.strip()->apply();
        sdm.SessionStatusLine();
    });
    c.add(QStringLiteral("tableCopy"), [&main, &sdm] {
        if (!AskSystemPassword(sdm))
            return;
        TFTableAl form(sdm, &main);
        form.exec();
    });
    c.add(QStringLiteral("carryOver"), [&main, &sdm] {
        if (!AskSystemPassword(sdm))
            return;
        TFPersDevir form(sdm, &main);
        form.exec();
    });

    // Payroll lock and service programs.
    c.add(QStringLiteral("lock"), [&main] { main.period().lockPayrolls(); });
    c.add(QStringLiteral("unlock"), [&main] { main.period().unlockPayrolls(); });
    c.add(QStringLiteral("refreshPayrolls"), [&sdm] { refreshPayrollsFromCards(sdm); });
    c.add(QStringLiteral("performanceForms"), [&sdm] { createPerformanceForms(sdm); });

    // Fixed definitions on first use, then the table's list when it exists.
    c.addKind(
        QStringLiteral("fixed"), [](const QString&) { return true; },
        [&c, &sdm](const QString& table, const QString&) {
            offerFixedDefinitions(sdm, table);
            const QString list = table == u"PEKLER" ? QStringLiteral("form:TFPEkler") : QStringLiteral("list:") + table;
            c.run(list);
        });
    c.add(QStringLiteral("declarationParameters"), [&sdm] { createDeclarationParameters(sdm); });

    // Commands that lead to forms of other areas run once those exist.
    c.add(
        QStringLiteral("payrolls"),
        [&c, &sdm] {
            if (!UserFlag(sdm, QStringLiteral("UCRETY"))) {
                sdm.ShowWarning(QStringLiteral("Giriş Yetkiniz Yok..."));
                return;
            }
            const int company = sdm.session().ActiveCompanyId;
            c.run(QStringLiteral("form:TFPBordro"), QStringLiteral("PFIRMAID=") + QString::number(company));
        },
        available("form:TFPBordro"));
    c.add(
        QStringLiteral("activeEmployees"),
        [&c, &sdm] { c.run(QStringLiteral("form:TFPSicil"), activeEmployeesCondition(sdm.session())); },
        available("form:TFPSicil"));
}

}  // namespace morvena
