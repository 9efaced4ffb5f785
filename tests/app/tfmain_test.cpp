// The main window offscreen: the start after the first show, the strip,
// the menu's switches and the rights of its commands.
#include "app/menutable.h"
#include "app/ui/guardedapplication.h"
#include "app/ui/periodstrip.h"
#include "app/ui/shellcommands.h"
#include "app/ui/tfmain.h"
#include "core/inifile.h"
#include "core/login.h"
#include "core/sqlerror.h"
#include "forms/dialogs/translatemenu.h"
#include "support/testdb.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

using namespace morvena;
using morvena::test::DbTest;

class TFMainTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Two companies are stored so that the strip's company box ends up with two entries and so
        // that a test can switch the active company from 1 to 2.
        db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN) VALUES (1, 'ACME', 'Acme A.Ş.'), (2, 'BETA', 'Beta Ltd.')"));
        main = std::make_unique<TFMain>(*sdm);
        registerShellCommands(*main);
        // Each startStep signal appends its name to steps. start() stops waiting once "ready"
        // arrives, and the first test compares the whole list in order.
        QObject::connect(main.get(), &TFMain::startStep, [this](const QString& s) { steps << s; });
        // Replaces the login form. It records a "form" step, then submits the current value of
        // user with an empty password through Login. Its ok result decides whether the start goes
        // on. The lambda reads user only when it is called, so a test may change user before
        // start().
        main->login = [this] {
            steps << QStringLiteral("form");
            return Login(*sdm).submit(user, QString()).ok;
        };
    }
    void TearDown() override
    {
        // The window, built on *sdm, is destroyed first, before the base class tears its own
        // fixture down.
        main.reset();
        DbTest::TearDown();
    }
    // Shows the window and lets the start run to its end.
    void start()
    {
        // The commands' states are brought up to date before the window is shown, because the menu
        // checks that follow read their enabled flags.
        main->updateCommands();
        main->show();
        // The start runs from the event loop after show. The loop pumps at most 200 rounds and
        // leaves early when the window has ended (a refused login) or when the "ready" step has
        // been recorded. The bound keeps a start that stalls from hanging the run.
        for (int i = 0; i < 200 && !main->ended() && !steps.contains(QStringLiteral("ready")); ++i)
            QCoreApplication::processEvents();
    }
    // menuAction takes the captions from the menu bar down, joined by '|', as in "Tanımlar|Bordro
    // Tipleri". Both helpers dereference the result directly, so the path must exist.
    bool visible(const char* path) { return main->menuAction(QString::fromUtf8(path))->isVisible(); }
    bool enabled(const char* path) { return main->menuAction(QString::fromUtf8(path))->isEnabled(); }

    std::unique_ptr<TFMain> main;
    QStringList steps;
    // The code the login hook submits. The first test shows that "S" becomes the current user
    // code.
    QString user = QStringLiteral("S");
};

// deliverGuarded passes back the callable's bool and returns false when it throws. The texts of
// UserError and std::runtime_error each reach report once. SilentAbort reaches it not at all, so
// exactly two reports are expected, in order.
TEST(GuardedDelivery, AnEscapedErrorIsReportedOnceAndEndsOnlyItsCommand)
{
    QStringList reports;
    const auto report = [&](const QString& t) { reports << t; };
    EXPECT_TRUE(deliverGuarded([] { return true; }, report));
    EXPECT_FALSE(deliverGuarded([]() -> bool { throw UserError(QStringLiteral("kayıt okunamadı")); }, report));
    EXPECT_FALSE(deliverGuarded([]() -> bool { throw std::runtime_error("bozuk"); }, report));
    EXPECT_FALSE(deliverGuarded([]() -> bool { throw SilentAbort(QStringLiteral("zaten söylendi")); }, report));
    EXPECT_EQ(reports, (QStringList{QStringLiteral("kayıt okunamadı"), QStringLiteral("bozuk")}));
}

TEST_P(TFMainTest, StartsInItsOrderAndShowsTheSession)
{
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Morvena İnsan Kaynakları Yönetimi"));
    // The strip's boxes are locked until the button is pressed.
    EXPECT_FALSE(main->strip()->companyBox()->isEnabled());
    // The creation batches ran when the window was made.
    EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt(), 0);
    start();
    ASSERT_FALSE(main->ended());
    // login comes first, then "form" from the hook, then the session steps, and "ready" comes
    // last.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("login"), QStringLiteral("form"), QStringLiteral("activePeriod"),
                                  QStringLiteral("switches"), QStringLiteral("birthdays"), QStringLiteral("showTimeSteps"),
                                  QStringLiteral("ready")}));
    // The first user was made at the login and now has the first company.
    EXPECT_EQ(sdm->session().CurrentUserCode, QStringLiteral("S"));
    EXPECT_EQ(sdm->session().ActiveCompanyId, 1);
    // Month and year stay 0 while only the company was filled in from the first row.
    EXPECT_EQ(sdm->session().ActiveMonth, 0);  // the boxes held no choice
    EXPECT_EQ(sdm->session().ActiveYear, 0);
    // The start stores exactly one period row for the logged-in user.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM DONEM WHERE USERK = 'S'")).toInt(), 1);
    EXPECT_EQ(main->strip()->companyBox()->count(), 2);
    ASSERT_FALSE(prompter.statuses[1].isEmpty());
    EXPECT_TRUE(prompter.statuses[1].last().contains(QStringLiteral(": S (7) Logged In ")));

    QStringList tools;
    // The toolbar is found by its object name. Its action texts are compared in order, with the
    // exit button last.
    for (QAction* a : main->findChild<QToolBar*>(QStringLiteral("ToolBar1"))->actions())
        tools << a->text();
    EXPECT_EQ(tools, (QStringList{QStringLiteral("Ajanda"), QStringLiteral("Firmalar"), QStringLiteral("Parametreler"),
                                  QStringLiteral("Siciller"), QStringLiteral("Bordro"), QStringLiteral("E-Bildirge"),
                                  QStringLiteral("Zimmet"), QStringLiteral("Analizler"), QStringLiteral("Çıkış")}));
    // What this build has runs; what belongs to forms not built stays disabled.
    EXPECT_TRUE(enabled("&Sistem|Çıkış"));
    EXPECT_TRUE(enabled("&Sistem|Servis Programları|Aktif Dönem ve Öncesindeki Bordroları Kilitle"));
    EXPECT_TRUE(enabled("Tanımlar|Bordro Tipleri"));
    EXPECT_TRUE(enabled("Tanımlar|Firma Kartları"));
    EXPECT_TRUE(main->toolAction(QStringLiteral("TBFirmalar"))->isEnabled());
    EXPECT_TRUE(enabled("Tanımlar|Aylık Parametreler"));
    EXPECT_TRUE(enabled("Bordrolar"));
    EXPECT_TRUE(main->toolAction(QStringLiteral("TBParametreler"))->isEnabled());
    EXPECT_FALSE(enabled("E-Bildirge|E-Bildirge Listesi"));
    EXPECT_FALSE(main->toolAction(QStringLiteral("TBEBildirge"))->isEnabled());
    // The payroll menu is expected to carry F5 as its shortcut.
    EXPECT_EQ(main->menuAction(QStringLiteral("Bordrolar"))->shortcut(), QKeySequence(QStringLiteral("F5")));
    // A picture for reviewers when asked for.
    if (const QString dir = qEnvironmentVariable("MORVENA_SCREENSHOT_DIR"); !dir.isEmpty()) {
        main->resize(1280, 800);
        // Each engine gets its own file name, so runs on both engines do not overwrite one
        // picture.
        main->grab().save(dir + QStringLiteral("/main-") + QString::fromStdString(test::engineTestName({GetParam(), 0})) + ".png");
    }
    // Default switches: the salary reports and the cost items are hidden.
    EXPECT_FALSE(visible("Raporlar|Bordro Raporları|Maaş Raporu"));
    EXPECT_FALSE(visible("Tanımlar|Personel Maliyet Listesi"));
    // Under the default switches this item stays visible.
    EXPECT_TRUE(visible("Sicil Kartları|Shift Zamanları"));
}

// The switches are written before start(). "0" for the HR visibility key hides the whole top menu,
// nested items included, and "1" for the report key brings back the salary report that is hidden
// by default. The caption, trailing spaces included, must match exactly.
TEST_P(TFMainTest, MenuSwitchesHideWholeMenus)
{
    sdm->WriteConfig(QStringLiteral("Menu"), QStringLiteral("Insan Kaynaklari Menusu Gorunurlugu"), QStringLiteral("0"));
    sdm->WriteConfig(QStringLiteral("Menu"), QStringLiteral("Kestrana Raporlari"), QStringLiteral("1"));
    start();
    EXPECT_FALSE(visible("İnsan Kaynakları   |Eğitim Planlama|Ders Programları"));
    bool hrMenuShown = false;
    for (QAction* a : main->menuBar()->actions())
        hrMenuShown = hrMenuShown || (a->text() == u"İnsan Kaynakları   " && a->isVisible());
    EXPECT_FALSE(hrMenuShown);
    EXPECT_TRUE(visible("Raporlar|Bordro Raporları|Maaş Raporu"));
}

TEST_P(TFMainTest, AFailedLoginEndsTheProgram)
{
    // A refused login must end the window before any session step runs.
    main->login = [] { return false; };
    start();
    EXPECT_TRUE(main->ended());
    EXPECT_FALSE(steps.contains(QStringLiteral("activePeriod")));
}

TEST_P(TFMainTest, ADepartmentUserOnlyGetsTheWorkingDays)
{
    // A user row with a department value in PERSONEL. The test expects the start to open only the
    // working-days form and then end.
    db().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, PERSONEL) VALUES ('MUTFAKDEPT', 'Mutfak', 3, 1)"));
    user = QStringLiteral("MUTFAKDEPT");
    bool workingDaysOpened = false;
    // Registers a "modal" command kind whose predicate accepts only TFCalisma. Opening it just
    // sets the flag, so the test can see that the form was requested.
    main->commands().addKind(
        QStringLiteral("modal"), [](const QString& form) { return form == u"TFCalisma"; },
        [&](const QString&, const QString&) { workingDaysOpened = true; });
    start();
    EXPECT_TRUE(workingDaysOpened);
    EXPECT_TRUE(main->ended());
    EXPECT_FALSE(steps.contains(QStringLiteral("activePeriod")));
    // No period row is stored for anyone, because the session steps never ran.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM DONEM")).toInt(), 0);
}

TEST_P(TFMainTest, TheStripSelectsCompanyAndPeriod)
{
    start();
    PeriodStrip* strip = main->strip();
    // The first click unlocks the boxes and relabels the button. The second click locks them again
    // and applies the choice.
    strip->button()->click();
    EXPECT_TRUE(strip->companyBox()->isEnabled());
    EXPECT_EQ(strip->button()->text(), QStringLiteral("Aktif Firma ve Dönemi Sabitle"));
    // findData(2) picks the box entry whose data is the company ID 2, not the third row.
    strip->companyBox()->setCurrentIndex(strip->companyBox()->findData(2));
    strip->monthBox()->setCurrentText(QStringLiteral("6"));
    strip->yearBox()->setCurrentText(QStringLiteral("2024"));
    strip->button()->click();
    EXPECT_FALSE(strip->companyBox()->isEnabled());
    EXPECT_EQ(strip->button()->text(), QStringLiteral("Aktif Firma ve &Dönem Seç"));
    const Session& s = sdm->session();
    EXPECT_EQ(s.ActiveCompanyId, 2);
    EXPECT_EQ(s.ActiveMonth, 6);
    EXPECT_EQ(s.ActiveYear, 2024);
    // The chosen company and period go into one DONEM row for S, not into a second row.
    const ResultSet r = db().query(QStringLiteral("SELECT FIRMAID, DONEMAY, DONEMYIL FROM DONEM WHERE USERK = 'S'"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0).toInt(), 2);
    EXPECT_EQ(r.value(0, 1).toInt(), 6);
    EXPECT_EQ(r.value(0, 2).toInt(), 2024);
    // The year box reaches next year.
    EXPECT_GE(strip->yearBox()->findText(QString::number(QDate::currentDate().year() + 1)), 0);
    // The year list starts at 2004 and runs up to the current year plus one.
    EXPECT_EQ(strip->yearBox()->itemText(0), QStringLiteral("2004"));
}

TEST_P(TFMainTest, ExitAsksFirst)
{
    start();
    // prompter.answers is queued before each command, because the question is asked inside
    // trigger().
    prompter.answers = {Answer::No};
    main->menuAction(QStringLiteral("&Sistem|Çıkış"))->trigger();
    EXPECT_EQ(prompter.questions.last(), QStringLiteral("Program Kapanacaktır ; Emin  misiniz ? "));
    EXPECT_FALSE(main->ended());
    prompter.answers = {Answer::Yes};
    // The toolbar button leads to the same confirmed exit as the menu item.
    main->toolAction(QStringLiteral("TBCikis"))->trigger();
    EXPECT_TRUE(main->ended());
}

TEST_P(TFMainTest, CommandsCheckTheUsersSwitches)
{
    start();
    // Stand-ins for forms and reports of other areas, to reach the checks.
    QStringList opened;
    // A kind whose predicate accepts every name makes otherwise disabled form and report commands
    // runnable. Each opening records the form and its condition, separated by a space.
    main->commands().addKind(
        QStringLiteral("form"), [](const QString&) { return true; },
        [&](const QString& form, const QString& condition) { opened << form + u' ' + condition; });
    main->commands().addKind(
        QStringLiteral("report"), [](const QString&) { return true; },
        [&](const QString& file, const QString&) { opened << file; });
    // The commands are updated again so that they pick up the kinds just added.
    main->updateCommands();
    // Set so that the conditions passed to forms show company 2.
    sdm->session().ActiveCompanyId = 2;

    // The rights are changed in the database with no refresh in between, and the commands react at
    // once. Each run therefore reads them at trigger time, and each refusal adds one warning.
    db().exec(QStringLiteral("UPDATE [USER] SET UCRETY = 0, RAPORLAR = 0 WHERE KODU = 'S'"));
    main->menuAction(QStringLiteral("Bordrolar"))->trigger();
    main->menuAction(QStringLiteral("Raporlar|Firma Raporları|Firma Listesi"))->trigger();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(prompter.warnings, (QStringList{QStringLiteral("Giriş Yetkiniz Yok..."), QStringLiteral("Giriş Yetkiniz Yok...")}));

    db().exec(QStringLiteral("UPDATE [USER] SET UCRETY = 1, RAPORLAR = 1 WHERE KODU = 'S'"));
    main->menuAction(QStringLiteral("Bordrolar"))->trigger();
    main->menuAction(QStringLiteral("Raporlar|Firma Raporları|Firma Listesi"))->trigger();
    main->menuAction(QStringLiteral("Tanımlar|Aylık Parametreler"))->trigger();
    // The payroll form is filtered by PFIRMAID and the parameters form by FIRMAID, both with the
    // active company. The company report passes only its file name.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("TFPBordro PFIRMAID=2"), QStringLiteral("HRFL.RPR"),
                                   QStringLiteral("TFPParametre FIRMAID=2")}));
}

TEST_P(TFMainTest, MenuCaptionsComeFromTheLanguageFile)
{
    start();
    sdm->session().CurrentLanguage = QStringLiteral("ENGLISH");
    // With the language set, this call writes every caption to the menu language file. A nested
    // item's key has a ".." prefix, the parent's name and its own caption.
    TranslateMenu(*sdm, main.get(), QStringLiteral("MM"));
    // Every caption is written for the translator, under the item's own name.
    IniFile file(MenuLanguageFile(*sdm, QStringLiteral("FMain"), QStringLiteral("MM")));
    ASSERT_TRUE(file.load());
    EXPECT_EQ(file.value(QStringLiteral("ENGLISH"), QStringLiteral("Menu mnuSistem")), QStringLiteral("&Sistem"));
    EXPECT_EQ(file.value(QStringLiteral("ENGLISH"), QStringLiteral("..Menu mnuSistemÇıkış")), QStringLiteral("Çıkış"));
    file.setValue(QStringLiteral("ENGLISH"), QStringLiteral("..Menu mnuSistemÇıkış"), QStringLiteral("Exit"));
    ASSERT_TRUE(file.save());
    // Running it again reads the edited file and applies "Exit" to the menu item.
    TranslateMenu(*sdm, main.get(), QStringLiteral("MM"));
    EXPECT_EQ(main->menuAction(QStringLiteral("&Sistem|Çıkış"))->text(), QStringLiteral("Exit"));
}

// Runs every TFMainTest case on each database engine.
MORVENA_ON_BOTH_ENGINES(TFMainTest);
