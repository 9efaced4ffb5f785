// Reporting from the main window: the print seam is filled, the shipped
// definitions are in place, "report:" runs through the one entry, and the
// user report menu lists the station's file.
#include "app/ui/shellcommands.h"
#include "app/ui/tfmain.h"
#include "core/login.h"
#include "forms/ui/listseams.h"
#include "support/testdb.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>

using namespace morvena;
using morvena::test::DbTest;

class ReportFormsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        seams = defaultListFormSeams();
        sdm->session().ComputerName = QStringLiteral("KASA1");
        QDir(home->path()).mkpath(QStringLiteral("MNU"));
        QFile mnu(home->path() + QStringLiteral("/MNU/KASA1.MNU"));
        mnu.open(QIODevice::WriteOnly);
        mnu.write("Firma Listem=HRFL.RPR\r\n");
        mnu.close();
        main = std::make_unique<TFMain>(*sdm);
        registerShellCommands(*main);
    }
    void TearDown() override
    {
        main.reset();
        defaultListFormSeams() = seams;
        DbTest::TearDown();
    }
    std::unique_ptr<TFMain> main;
    ListFormSeams seams;
};

TEST_P(ReportFormsTest, SeamsMenuAndShippedFiles)
{
    EXPECT_TRUE(printAvailable(*sdm));
    EXPECT_TRUE(bool(defaultListFormSeams().textReport));
    EXPECT_TRUE(bool(defaultListFormSeams().spreadsheetExport));
    EXPECT_TRUE(QFile::exists(home->path() + QStringLiteral("/Rpr/HRFL.RPR")));

    QMenu* user = main->menuFor({QStringLiteral("Raporlar"), QStringLiteral("Kullanıcı Raporları")});
    Q_EMIT user->aboutToShow();
    ASSERT_EQ(user->actions().size(), 1);
    EXPECT_EQ(user->actions().first()->text(), QStringLiteral("Firma Listem"));

    // Without the user's report switch the entry refuses.
    main->runCommand(QStringLiteral("report:HRFL.RPR"));
    EXPECT_EQ(prompter.errors.value(0), QStringLiteral("Raporlara Giriş Yetkiniz Yok..."));
}

MORVENA_ON_BOTH_ENGINES(ReportFormsTest);
