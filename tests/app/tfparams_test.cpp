// "Aktif Parametre Listesi": what it lists for a support call, and the list
// forms' command that shows it.
#include "app/ui/shellcommands.h"
#include "app/ui/tfmain.h"
#include "app/ui/tfparams.h"
#include "forms/ui/listseams.h"
#include "forms/ui/tfstddao.h"
#include "support/modal.h"
#include "support/testdb.h"

#include <QAction>
#include <QLabel>
#include <QTableWidget>

using namespace morvena;
using morvena::test::DbTest;

namespace {

// A linear search that returns the first entry with this name, or nullptr. The pointer stays valid
// only while the list lives. At the end of the first test that list is a temporary, which lasts
// until the end of the full expression.
const ActiveParameter* find(const QList<ActiveParameter>& list, const QString& name)
{
    for (const ActiveParameter& p : list)
        if (p.name == name)
            return &p;
    return nullptr;
}

}  // namespace

class TFParamsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A copy of the installed seams is taken, so that TearDown can put them back.
        seams = defaultListFormSeams();
    }
    void TearDown() override
    {
        defaultListFormSeams() = seams;  // the installed ones point into a window of the test
        DbTest::TearDown();
    }
    ListFormSeams seams;
};

TEST_P(TFParamsTest, SessionValuesAndSwitchesWithTheirSourcesButNoPassword)
{
    Session& s = sdm->session();
    s.CurrentUserCode = QStringLiteral("AYSE");
    s.CurrentRightsCode = QStringLiteral("MUHASEBE");
    s.CurrentUserPassword = QStringLiteral("GIZLI-PAROLA");
    s.ActiveCompanyId = 3;
    s.ActiveMonth = 6;
    s.ActiveYear = 2024;
    s.SecurityActive = true;
    s.QalV3Active = true;
    // Only costMenu is turned on, so the expected entries show both an "Evet" and a "Hayır" switch
    // read from CONFIG Menu.
    MenuSwitches menu;
    menu.costMenu = true;
    // Besides the program folder and the database, the last argument holds a secret that must not
    // appear anywhere in the list.
    const QStringList commandLine = {QStringLiteral("--home"), QStringLiteral("/opt/morvena"), QStringLiteral("MORVENA"),
                                     QStringLiteral("db1:5432"), QStringLiteral("sa"), QStringLiteral("SIFRE-KOMUT")};
    const QList<ActiveParameter> list = activeParameterList(*sdm, menu, commandLine);

    const struct {
        const char* name;
        const char* value;  // nullptr: any value
        const char* source;
    } expected[] = {
        {"Kullanıcı Kodu", "AYSE", "giriş"},
        {"Yetki Kodu", "MUHASEBE", "giriş"},
        {"Aktif Firma", "3", "aktif dönem (DONEM)"},
        {"Aktif Dönem", "6/2024", "aktif dönem (DONEM)"},
        {"Güvenlik Sistemi Devrede", "Evet", "CONFIG Yetkilendirme"},
        {"Cari Entegrasyonda QALV3 Aktif", "Evet", "CONFIG Bordro"},
        {"Sicilde Maliyet Menusu Gorunsun", "Evet", "CONFIG Menu"},
        {"Kestrana Raporlari", "Hayır", "CONFIG Menu"},
        {"Program Klasörü", nullptr, "komut satırı"},
        {"Veritabanı", nullptr, "komut satırı"},
    };
    // Entries with a null value are checked only for presence and source, since their value
    // depends on the machine.
    for (const auto& e : expected) {
        const ActiveParameter* p = find(list, QString::fromUtf8(e.name));
        ASSERT_NE(p, nullptr) << e.name;
        if (e.value) {
            EXPECT_EQ(p->value, QString::fromUtf8(e.value)) << e.name;
        }
        EXPECT_EQ(p->source, QString::fromUtf8(e.source)) << e.name;
    }
    // The name, value and source of every entry are searched for both the session password and the
    // command-line secret.
    for (const ActiveParameter& p : list) {
        for (const QString& field : {p.name, p.value, p.source}) {
            EXPECT_FALSE(field.contains(QStringLiteral("GIZLI-PAROLA"))) << p.name.toStdString();
            EXPECT_FALSE(field.contains(QStringLiteral("SIFRE-KOMUT"))) << p.name.toStdString();
        }
    }
    // Without a location on the command line the database comes from the INI file.
    EXPECT_EQ(find(activeParameterList(*sdm, menu, {}), QStringLiteral("Veritabanı"))->source, QStringLiteral("Database.Ini"));
    // A joined "--home=/x" with nothing after it still leaves the database's source as the INI
    // file.
    EXPECT_EQ(find(activeParameterList(*sdm, menu, {QStringLiteral("--home=/x")}), QStringLiteral("Veritabanı"))->source,
              QStringLiteral("Database.Ini"));
}

TEST_P(TFParamsTest, TheListFormsCommandShowsTheWindowAfterTheSystemPassword)
{
    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN) VALUES (1, 'ACME', 'Acme A.Ş.')"));
    // Emptied so that the command starts out disabled, before TFMain registers its seams.
    defaultListFormSeams().activeParameters = {};  // as before the program fills it
    {
        // A scoped form, destroyed before the main window is created, shows the command disabled
        // at that point.
        TFStdDao before(*sdm, QStringLiteral("FFirmaP"), QStringLiteral("Firmalar"));
        before.refreshCommands();
        EXPECT_FALSE(before.action(QStringLiteral("actAktifParametreler"))->isEnabled());
    }
    TFMain main(*sdm);
    registerShellCommands(main);
    sdm->session().CurrentUserCode = QStringLiteral("S");

    TFStdDao form(*sdm, QStringLiteral("FFirmaP"), QStringLiteral("Firmalar"));
    form.listDataset().eTableName = QStringLiteral("PFIRMA");
    form.show();
    QAction* command = form.action(QStringLiteral("actAktifParametreler"));
    ASSERT_TRUE(command->isEnabled());
    prompter.texts = {QStringLiteral("")};  // no system password is set
    int rows = -1;
    QString count, title;
    // The handler must be set before trigger(), because trigger() blocks while the modal window is
    // open. Closing the window ends that block.
    test::onModal<TFParams>([&](TFParams* w) {
        rows = w->list()->rowCount();
        count = w->countLabel()->text();
        title = w->windowTitle();
        EXPECT_EQ(w->list()->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Row 0, column 1 holds the user code, so the first entry is the login value.
        EXPECT_EQ(w->list()->item(0, 1)->text(), QStringLiteral("S"));
        w->close();
    });
    command->trigger();
    EXPECT_EQ(title, QStringLiteral("Aktif Parametre Listesi"));
    EXPECT_GT(rows, 20);
    EXPECT_EQ(count, QString::number(rows) + QStringLiteral(" Parametre"));
    // The system password is asked exactly once, before the window appears.
    EXPECT_EQ(prompter.questions, QStringList{QStringLiteral("Please Enter System Password|")});
}

// Runs both TFParamsTest cases on each database engine.
MORVENA_ON_BOTH_ENGINES(TFParamsTest);
