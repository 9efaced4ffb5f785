// Answers and commands that lead to a form this installation has not built
// tell the user so, once, instead of doing nothing.
#include "app/ui/shellcommands.h"
#include "app/ui/tfmain.h"
#include "core/login.h"
#include "forms/ui/listseams.h"
#include "support/testdb.h"

#include <QAction>
#include <QTabWidget>
#include <QTest>

using namespace morvena;
using morvena::test::DbTest;

namespace {

// The info text that every path to a form that is not built must show exactly once.
const QString kMissing = QStringLiteral("Bu bölüm henüz kurulu değil");

}  // namespace

class MissingTargetTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN) VALUES (1, 'ACME', 'Acme A.Ş.')"));
        // The current seams are saved before TFMain installs its own, so TearDown can put them
        // back.
        seams = defaultListFormSeams();
        main = std::make_unique<TFMain>(*sdm);
        registerShellCommands(*main);
        // ready latches true at the "ready" start step and never goes back to false.
        QObject::connect(main.get(), &TFMain::startStep, [this](const QString& s) { ready = ready || s == u"ready"; });
        main->login = [this] { return Login(*sdm).submit(QStringLiteral("S"), QString()).ok; };
    }
    void TearDown() override
    {
        // The window is destroyed before the saved seams are restored.
        main.reset();
        defaultListFormSeams() = seams;  // the installed ones point into this window
        DbTest::TearDown();
    }
    // Shows the window and waits for the end of the start.
    void start()
    {
        main->updateCommands();
        main->show();
        // The wait ends when the start is ready or the window has ended; the next assert tells the
        // two apart.
        ASSERT_TRUE(QTest::qWaitFor([this] { return ready || main->ended(); }));
        ASSERT_TRUE(ready);
    }
    // Counts occurrences of kMissing among the infos, so a message shown twice counts as two.
    int told() const { return int(prompter.infos.count(kMissing)); }

    std::unique_ptr<TFMain> main;
    bool ready = false;
    ListFormSeams seams;
};

TEST_P(MissingTargetTest, YesToTheBirthdayQuestionWithoutTheMailForm)
{
    const QDate today = QDate::currentDate();
    // The card's birthday is today's month and day in 1992, a leap year, so even 29 February gives
    // a valid date.
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, EMAIL, CALISIYOR, DOGUMTARIHI) VALUES (1, '001', 'a@b.c', 1, ?)"),
              {QDate(1992, today.month(), today.day())});
    sdm->WriteConfig(QStringLiteral("Sistem"), QStringLiteral("Loginde Mail icin Dogum Gunu Kontrolu Yap"), QStringLiteral("1"));
    // Yes to the birthday question only, whatever else the start asks.
    prompter.onBox = [this](const QString& t) {
        if (t.startsWith(QStringLiteral("Doğum Günü Bugün")))
            prompter.answers = {Answer::Yes};
    };
    start();
    EXPECT_TRUE(prompter.questions.contains(
        QStringLiteral("Doğum Günü Bugün Olan Personeller Tespit Edildi.Otomatik Mail Gönderim Formu Açılsınmı?")));
    // Accepting opens the mail form, which is not built, so the user is told exactly once.
    EXPECT_EQ(told(), 1);
    // The menu item of the same form stays disabled.
    EXPECT_FALSE(main->menuAction(QStringLiteral("&Sistem|E-Mail Formu"))->isEnabled());
}

TEST_P(MissingTargetTest, SeededDefinitionsThenTheirList)
{
    start();
    // The Yes accepts the question about seeding fixed definitions.
    prompter.answers = {Answer::Yes};
    main->menuAction(QStringLiteral("Tanımlar|Ek ve Kesinti Tanımları"))->trigger();
    EXPECT_EQ(prompter.questions.last(),
              QStringLiteral("Ek ve Kesinti Tanımları İçin Sabit Bilgiler Oluşturulacaktır; Emin misiniz ? "));
    EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PEKLER")).toInt(), 0);
    EXPECT_EQ(told(), 0);
    // After seeding only the definitions list is open, and no not-built message was shown.
    EXPECT_EQ(main->forms().openForms().size(), 1);
    // Seeded once, the next time goes straight to the list.
    const qsizetype asked = prompter.questions.size();
    main->menuAction(QStringLiteral("Tanımlar|Ek ve Kesinti Tanımları"))->trigger();
    // A question count unchanged from before proves that the second trigger asked nothing.
    EXPECT_EQ(prompter.questions.size(), asked);
    EXPECT_EQ(told(), 0);
}

TEST_P(MissingTargetTest, EveryWayToAFormNotBuiltSaysSoOnce)
{
    start();
    CommandRegistry& c = main->commands();
    FormOpener& forms = main->forms();
    // A command that runs form:TFYok and reports itself available exactly when form:TFYok is
    // available.
    c.add(
        QStringLiteral("viaMissing"), [&c] { c.run(QStringLiteral("form:TFYok")); },
        [&c] { return c.available(QStringLiteral("form:TFYok")); });
    const struct {
        const char* what;
        std::function<bool()> call;  // whether the call counts as handled
        bool told;
    } cases[] = {
        {"tab", [&] { return forms.OpenForm(QStringLiteral("TFYok"), 0, false) == 0; }, true},
        {"modal form", [&] { return forms.OpenForm(QStringLiteral("TFYok"), 1, true) == 0; }, true},
        {"modal page", [&] { return forms.OpenModal(QStringLiteral("TFYok"), 0) == 0; }, true},
        {"form kind", [&] { return c.run(QStringLiteral("form:TFYok")); }, true},
        {"dialog kind", [&] { return c.run(QStringLiteral("dialog:TFYok")); }, true},
        {"command leading to a missing form", [&] { return c.run(QStringLiteral("viaMissing")); }, true},
        {"an id nobody handles", [&] { return !c.run(QStringLiteral("yok:TFYok")) && !c.run(QStringLiteral("yok")); }, false},
    };
    for (const auto& k : cases) {
        // Clearing before each case checks its messages alone: exactly one kMissing when told is
        // set, none otherwise, and never an error.
        prompter.clear();
        EXPECT_TRUE(k.call()) << k.what;
        EXPECT_EQ(prompter.infos, k.told ? QStringList{kMissing} : QStringList{}) << k.what;
        EXPECT_EQ(prompter.errors, QStringList{}) << k.what;
    }
    EXPECT_EQ(main->findChild<QTabWidget*>(QStringLiteral("PCForms")), nullptr);  // no empty tab was made
    EXPECT_FALSE(main->menuAction(QStringLiteral("E-Bildirge|E-Bildirge Listesi"))->isEnabled());
}

MORVENA_ON_BOTH_ENGINES(MissingTargetTest);
