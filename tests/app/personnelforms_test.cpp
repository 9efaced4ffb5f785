// The company and card screens from the main window: F2 and F4 open their
// tabs, the card's record tabs can be looked at (screenshots on request),
// and closing the company cards refreshes every company list.
#include "app/ui/formopener.h"
#include "app/ui/periodstrip.h"
#include "app/ui/shellcommands.h"
#include "app/ui/tfmain.h"
#include "core/login.h"
#include "forms/tddset.h"
#include "forms/ui/listseams.h"
#include "personnel/ui/tfkaraliste.h"
#include "personnel/ui/tfpfirma.h"
#include "personnel/ui/tfpsicil.h"
#include "support/testdb.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>

using namespace morvena;
using morvena::test::DbTest;

class PersonnelFormsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO PFIRMA (KISAADI, UNVAN) VALUES ('ACME', 'Acme A.Ş.')"));
        db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, FIRMA, AKTIF, CALISIYOR) VALUES (1, '0001', 'Ayşe', 'Yılmaz', 1, 1, 1)"));
        // The seams are saved before TFMain installs its own, and TearDown restores them.
        seams = defaultListFormSeams();
        main = std::make_unique<TFMain>(*sdm);
        registerShellCommands(*main);
        QObject::connect(main.get(), &TFMain::startStep, [this](const QString& s) { ready = ready || s == u"ready"; });
        main->login = [this] { return Login(*sdm).submit(QStringLiteral("S"), QString()).ok; };
        main->resize(1280, 800);
        // The commands are updated before the window is shown and started.
        main->updateCommands();
        main->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return ready || main->ended(); }));
    }
    void TearDown() override
    {
        main.reset();
        defaultListFormSeams() = seams;
        DbTest::TearDown();
    }
    // Sends the named shortcut key to the main window, lets it open the tab, and returns the
    // current tab cast to Form, or null if it is another type.
    template <typename Form>
    Form* openTab(const char* key)
    {
        // QKeySequence("F2")[0].key() yields the F2 key itself.
        QTest::keyClick(main.get(), QKeySequence(QString::fromLatin1(key))[0].key());
        QApplication::processEvents();
        return qobject_cast<Form*>(main->formTabs()->currentWidget());
    }
    std::unique_ptr<TFMain> main;
    bool ready = false;
    ListFormSeams seams;
};

TEST_P(PersonnelFormsTest, F2AndF4OpenCompanyAndCardTabs)
{
    auto* companies = openTab<TFPFirma>("F2");
    ASSERT_NE(companies, nullptr);
    EXPECT_EQ(companies->listDataset().rowCount(), 1);
    auto* cards = openTab<TFPSicil>("F4");
    ASSERT_NE(cards, nullptr);
    // The card list opens positioned on the only card, 0001.
    EXPECT_EQ(cards->listDataset().value(QStringLiteral("SICILNO")).toString(), QStringLiteral("0001"));
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'|').toStdString();

    const QString shots = qEnvironmentVariable("MORVENA_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        const QString engine = QString::fromStdString(test::engineTestName({GetParam(), 0}));
        cards->editRecord();
        // One picture per record tab, with a two-digit zero-padded index, so tab 3 becomes
        // sicil-03-<engine>.png.
        for (int i = 0; i < cards->recordTabs()->count(); ++i) {
            cards->recordTabs()->setCurrentIndex(i);
            QApplication::processEvents();
            main->grab().save(shots + QStringLiteral("/sicil-%1-%2.png").arg(i, 2, 10, QChar(u'0')).arg(engine));
        }
        cards->cancelRecord();
    }
}

TEST_P(PersonnelFormsTest, ClosingTheCompanyCardsRefreshesEveryCompanyList)
{
    // The form is created with main as its parent and registered under a test name, so OpenForm
    // shows this very instance.
    auto* blacklist = new TFKaraListe(*sdm, main.get());
    main->forms().registerForm(QStringLiteral("TFKaraListeTest"), [blacklist](TFSDM&, QWidget*) -> QWidget* { return blacklist; });
    main->forms().OpenForm(QStringLiteral("TFKaraListeTest"), 0, false);
    auto* lookup = blacklist->findChild<QComboBox*>(QStringLiteral("DBFIRMAID"));
    // With one company the lookup holds two entries before the new company is added.
    ASSERT_EQ(lookup->count(), 2);

    auto* companies = openTab<TFPFirma>("F2");
    ASSERT_NE(companies, nullptr);
    companies->addRecord();
    companies->listDataset().setValue(QStringLiteral("KISAADI"), QStringLiteral("YENI"));
    ASSERT_TRUE(companies->saveRecord()) << prompter.errors.join(u'|').toStdString();
    companies->close();
    QApplication::processEvents();

    // After the company cards close, the lookup of the other open form has one more entry.
    EXPECT_EQ(lookup->count(), 3);
    // The period strip's company box is refreshed as well.
    EXPECT_EQ(main->strip()->companyBox()->count(), 2);
}

MORVENA_ON_BOTH_ENGINES(PersonnelFormsTest);
