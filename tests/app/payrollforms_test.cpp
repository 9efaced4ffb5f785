// The payroll screens from the main window: F5 and the parameters command
// open their tabs with the wage right (and not without it), the report
// commands print through the program's print seam; pictures of the forms,
// the differences panel, the severance calculator and a payslip on request.
#include "../payroll/payrollfixture.h"
#include "app/commands.h"
#include "app/ui/shellcommands.h"
#include "app/ui/tfmain.h"
#include "core/login.h"
#include "forms/tddset.h"
#include "forms/ui/listseams.h"
#include "payroll/reportdata.h"
#include "payroll/tfdm.h"
#include "payroll/ui/tfihbarkidem.h"
#include "payroll/ui/tfpbordro.h"
#include "payroll/ui/tfpparametre.h"
#include "reports/defaults.h"
#include "reports/render/painter.h"
#include "reports/render/reportoutput.h"
#include "support/testdb.h"

#include <QAction>
#include <QDateEdit>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace morvena;
using morvena::test::DbTest;

class PayrollFormsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Opens the payroll month used by all tests here and keeps its id.
        pid = test::openPayrollMonth(*sdm);
        // The two queued Yes answers go to prepareMonth's questions, and clear() empties the
        // records afterwards so each test starts with none.
        prompter.answers = {Answer::Yes, Answer::Yes};
        payroll::TFDM(*sdm).prepareMonth(pid);
        prompter.clear();
        // The clerk's period: March 2024 of the company.
        db().exec(QStringLiteral("INSERT INTO DONEM (USERK, FIRMAID, DONEMAY, DONEMYIL) VALUES ('S', 1, 3, 2024)"));
        // The seams are saved before TFMain replaces them, and TearDown restores them.
        seams = defaultListFormSeams();
        main = std::make_unique<TFMain>(*sdm);
        registerShellCommands(*main);
        QObject::connect(main.get(), &TFMain::startStep, [this](const QString& s) { ready = ready || s == u"ready"; });
        main->login = [this] { return Login(*sdm).submit(QStringLiteral("S"), QString()).ok; };
        main->resize(1280, 800);
        main->show();
        // SetUp waits for the main window to finish starting or to end before the tests use it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return ready || main->ended(); }));
        // Prints are kept, not shown.
        sdm->hooks().print = [this](const PrintRequest& r) { printed << r; };
    }
    void TearDown() override
    {
        main.reset();
        defaultListFormSeams() = seams;
        DbTest::TearDown();
    }
    // Returns null while the window has no form tab widget yet.
    QWidget* currentTab() { return main->formTabs() ? main->formTabs()->currentWidget() : nullptr; }
    // Saves a picture of w as name-engine.png in the screenshot directory, or does nothing when no
    // directory is set.
    void shoot(QWidget* w, const QString& name)
    {
        if (shots.isEmpty())
            return;
        QApplication::processEvents();
        w->grab().save(shots + u'/' + name + u'-' + QString::fromStdString(test::engineTestName({GetParam(), 0})) + QStringLiteral(".png"));
    }
    std::unique_ptr<TFMain> main;
    bool ready = false;
    int pid = 0;
    ListFormSeams seams;
    QList<PrintRequest> printed;
    const QString shots = qEnvironmentVariable("MORVENA_SCREENSHOT_DIR");
};

TEST_P(PayrollFormsTest, PayrollAndParameterTabsOpenFromTheMenu)
{
    main->menuAction(QStringLiteral("Bordrolar"))->trigger();
    auto* payrolls = qobject_cast<TFPBordro*>(currentTab());
    ASSERT_NE(payrolls, nullptr) << prompter.errors.join(u'|').toStdString() << prompter.warnings.join(u'|').toStdString();
    // The prepared month holds three payroll rows.
    EXPECT_EQ(payrolls->listDataset().rowCount(), 3);
    shoot(main.get(), QStringLiteral("bordro-liste"));
    // A change on the card, then F3: the differences panel says what moved.
    db().exec(QStringLiteral("UPDATE PBORDRO SET UCRET = 25000 WHERE SICILID = 1"));
    // Closing and reopening the dataset reloads it, so the new UCRET from the direct update is
    // seen.
    payrolls->listDataset().close();
    payrolls->listDataset().open();
    payrolls->editRecord();
    payrolls->recalculate();
    ASSERT_NE(payrolls->differencesPanel(), nullptr);
    EXPECT_TRUE(payrolls->differencesPanel()->isVisible());
    // The differences text must name AYLIKBRUT, which the wage change has to move.
    EXPECT_TRUE(payrolls->differencesText().contains(QLatin1String("AYLIKBRUT"))) << payrolls->differencesText().toStdString();
    shoot(main.get(), QStringLiteral("bordro-farklar"));
    // Cancelling leaves the edited record unsaved.
    payrolls->cancelRecord();

    main->menuAction(QStringLiteral("Tanımlar|Aylık Parametreler"))->trigger();
    auto* parameters = qobject_cast<TFPParametre*>(currentTab());
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->listDataset().rowCount(), 1);
    parameters->editRecord();
    shoot(main.get(), QStringLiteral("parametre"));
    parameters->cancelRecord();
}

TEST_P(PayrollFormsTest, WithoutTheWageRightNoPayIsShown)
{
    db().exec(QStringLiteral("UPDATE [USER] SET UCRETY = 0 WHERE KODU = 'S'"));
    // The tab count taken before the three commands must be unchanged afterwards, with nothing
    // printed, once UCRETY is 0 for user S.
    const qsizetype tabs = main->formTabs() ? main->formTabs()->count() : 0;
    main->commands().run(QStringLiteral("payrolls"));
    main->commands().run(QStringLiteral("withholdingReport"));
    main->commands().run(QStringLiteral("modal:TFIhbarKidem"));
    EXPECT_EQ(main->formTabs() ? main->formTabs()->count() : 0, tabs);
    EXPECT_TRUE(printed.isEmpty());
    // The timesheet table shows no pay.
    main->commands().run(QStringLiteral("timesheet"));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].layout, QStringLiteral("HRPASB"));
}

TEST_P(PayrollFormsTest, SeveranceCalculatorAndAPayslipPicture)
{
    // This test only makes pictures, so it is skipped when no screenshot directory is given.
    if (shots.isEmpty())
        GTEST_SKIP() << "pictures only on request";
    TFIhbarKidem form(*sdm);
    form.resize(900, 650);
    form.show();
    // The list action runs before the wage and exit date are filled in and BtnHesapla is clicked.
    form.findChild<QAction*>(QStringLiteral("BtnHesaplaListe"))->trigger();
    form.wageEdit()->setText(QStringLiteral("30000"));
    form.exitEdit()->setDate(QDate(2024, 3, 31));
    form.findChild<QPushButton*>(QStringLiteral("BtnHesapla"))->click();
    // A non-empty total shows that the calculation produced a result; any errors are printed on
    // failure.
    EXPECT_FALSE(form.totalLabel()->text().isEmpty()) << prompter.errors.join(u'|').toStdString();
    shoot(&form, QStringLiteral("ihbar-kidem"));

    // The period payslips laid out as the preview shows them.
    reports::installDefaultReports(sdm->installDir());
    const PrintRequest request = payroll::periodPayslips(*sdm, payroll::activeSelection(*sdm));
    const reports::BoundDatasets bound(request);
    const reports::Layout layout = reports::loadNamedLayout(*sdm, reports::LayoutFamily::Second, request.layout);
    const reports::PageModel model = reports::renderLayout(layout, reports::sessionInputs(*sdm, bound.slots(), QDateTime::currentDateTime()));
    ASSERT_FALSE(model.pages.isEmpty());
    // The image is 900 pixels wide with the model's aspect ratio; a 210 by 297 model gives int(900
    // * 297 / 210) = 1272 pixels of height.
    QImage page(QSize(900, int(900 * model.height / model.width)), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // Page 0 is painted across the whole image.
    reports::paintPage(painter, model, 0, QRectF(QPointF(0, 0), page.size()));
    painter.end();
    page.save(shots + QStringLiteral("/hesap-pusulasi-") + QString::fromStdString(test::engineTestName({GetParam(), 0})) + QStringLiteral(".png"));
}

MORVENA_ON_BOTH_ENGINES(PayrollFormsTest);
