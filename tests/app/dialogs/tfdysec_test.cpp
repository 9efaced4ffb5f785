// The database location form: the choice of the installation's default
// company, and what the server page asks for first.
#include "app/dialogs/tfdysec.h"
#include "dialogfixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

using namespace morvena;
using namespace morvena::test;

// Runs on the LocationTest setup: two companies, with the module started on the first.
class TFDYSecTest : public LocationTest {
protected:
    template <typename T>
    T* child(QWidget& form, const char* name)
    {
        T* w = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_P(TFDYSecTest, ChoiceBecomesTheInstallationDefault)
{
    {
        Database other;
        other.open(secondParams());
        other.exec(QStringLiteral("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) "
                                  "VALUES (?, 'Yetkilendirme', 'Güvenlik Sistemi Devrede', '1')"),
                   {Session::ConfigProgName});
    }
    ASSERT_FALSE(sdm->session().SecurityActive);
    sdm->session().TempDatabaseName = server() ? firstName : QStringLiteral("DB/MORVENA.db");
    const QString password = QStringLiteral("gizli-parola-7");

    TFDYSec form(*sdm);
    form.show();
    // The page follows the INI's "SQL Server 2000" flag: 1 selects the server page, 0 the desktop
    // page.
    EXPECT_EQ(child<QStackedWidget>(form, "PC")->currentIndex(), server() ? 1 : 0);
    EXPECT_TRUE(child<QRadioButton>(form, server() ? "RBSunucu" : "RBMasaustu")->isChecked());
    if (server()) {
        auto* grid = child<QTableWidget>(form, "DBG");
        // Listed at once and placed on the INI's database.
        ASSERT_NE(grid->currentItem(), nullptr);
        EXPECT_EQ(grid->currentItem()->text(), firstName);
        auto* psd = child<QLineEdit>(form, "EdtPsd");
        EXPECT_EQ(psd->echoMode(), QLineEdit::Password);
        QTest::keyClicks(psd, password);
        // Enter in the server edit lists again, now with the password.
        QTest::keyClick(child<QLineEdit>(form, "EdtServer"), Qt::Key_Return);
        const auto found = grid->findItems(secondName, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        grid->setCurrentItem(found.first());
    } else {
        auto* files = child<QListWidget>(form, "FileListBox");
        ASSERT_NE(files->currentItem(), nullptr);
        // The file list is placed on the file the module started with.
        EXPECT_EQ(files->currentItem()->text(), firstName);
        const auto found = files->findItems(secondName, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        files->setCurrentItem(found.first());
    }

    const QString question = QStringLiteral("Açılıştaki Varsayılan Şirketi ") + secondName
                             + QStringLiteral(" Olarak Seçtiniz ;\n Tüm Kullanıcılar Sisteme Tekrar Girdiğinde Bu Şirkette "
                                              "Çalışacaklar ! \nEmin misiniz ?");
    auto* choose = child<QPushButton>(form, "BtnSec");
    // Answering No leaves the form open and the connection on the first company.
    prompter.answers = {Answer::No};
    QTest::mouseClick(choose, Qt::LeftButton);
    EXPECT_EQ(prompter.questions, QStringList{question});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(connectedName(), firstName);

    prompter.answers = {Answer::Yes};
    // Answering Yes accepts the form, connects to the second company, clears the temporary name
    // and reloads security from the new company.
    QTest::mouseClick(choose, Qt::LeftButton);
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'\n').toStdString();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(connectedName(), secondName);
    EXPECT_TRUE(sdm->session().TempDatabaseName.isEmpty());
    EXPECT_TRUE(sdm->session().SecurityActive);
    EXPECT_TRUE(prompter.statuses[1].last().contains(secondName)) << prompter.statuses[1].last().toStdString();

    // The local copy shadows the member directory; this->home reads the member.
    const QString home = this->home.path();
    // The engine flag is written, then either the server parameters or the desktop file, relative
    // to the installation, as "DB/SUBE2.db".
    EXPECT_EQ(iniValue(home, QStringLiteral("Database"), QStringLiteral("SQL Server 2000")),
              server() ? QStringLiteral("1") : QStringLiteral("0"));
    if (server()) {
        EXPECT_EQ(iniValue(home, QStringLiteral("SQL Server Params"), QStringLiteral("Server Name")), typedServerName());
        EXPECT_EQ(iniValue(home, QStringLiteral("SQL Server Params"), QStringLiteral("Login Name")),
                  TestDatabase::serverParams().user);
        EXPECT_EQ(iniValue(home, QStringLiteral("SQL Server Params"), QStringLiteral("Database Name")), secondName);
    } else {
        EXPECT_EQ(iniValue(home, QStringLiteral("Personel"), QStringLiteral("Veri Tabanı Dosyası")), QStringLiteral("DB/SUBE2.db"));
    }
    // Neither a password key nor the typed password is written to the INI.
    EXPECT_FALSE(iniText(home).contains(QStringLiteral("Pswd")));
    EXPECT_FALSE(iniText(home).contains(password));

    // The next start opens the same company.
    sdm.reset();
    // The first module is reset before a new one is built on the same folder; its create must open
    // the company written to the INI.
    ScriptedPrompter quiet;
    TFSDM next(InstallDir(home), {}, &quiet);
    ASSERT_TRUE(next.create());
    EXPECT_EQ(QFileInfo(next.DB().params().database).fileName(), secondName);
}

TEST_P(TFDYSecTest, ServerPageAsksForServerUserAndAList)
{
    TFDYSec form(*sdm);
    form.show();
    QTest::mouseClick(child<QRadioButton>(form, "RBSunucu"), Qt::LeftButton);
    ASSERT_EQ(child<QStackedWidget>(form, "PC")->currentIndex(), 1);
    auto* serverEdit = child<QLineEdit>(form, "EdtServer");
    auto* userEdit = child<QLineEdit>(form, "EdtUser");
    auto* show = child<QPushButton>(form, "BtnDBGoster");
    auto* choose = child<QPushButton>(form, "BtnSec");
    serverEdit->clear();
    userEdit->clear();

    // Messages in order: Return with no server gives 1, the new-company button gives 2; with a
    // server but no user, show gives 3 and choose gives 4; with a user, show gives the connection
    // error 5, and choose with nothing listed gives 6.
    QTest::keyClick(serverEdit, Qt::Key_Return);
    QTest::mouseClick(child<QPushButton>(form, "BtnYeniSirket"), Qt::LeftButton);
    QTest::keyClicks(serverEdit, QStringLiteral("/yok/boyle/bir/klasor"));  // nobody listens there
    QTest::mouseClick(show, Qt::LeftButton);
    QTest::mouseClick(choose, Qt::LeftButton);
    QTest::keyClicks(userEdit, QStringLiteral("morvena"));
    QTest::mouseClick(show, Qt::LeftButton);
    QTest::mouseClick(choose, Qt::LeftButton);

    ASSERT_EQ(prompter.infos.size(), 6) << prompter.infos.join(u'\n').toStdString();
    EXPECT_EQ(prompter.infos.mid(0, 4), (QStringList{QStringLiteral("Önce Server Adını Yazınız"),
                                                     QStringLiteral("Önce Server Adını Yazınız"),
                                                     QStringLiteral("Önce User Adını Yazınız"),
                                                     QStringLiteral("Önce User Adını Yazınız")}));
    EXPECT_TRUE(prompter.infos.at(4).startsWith(QStringLiteral("Bağlantı"))) << prompter.infos.at(4).toStdString();
    EXPECT_EQ(prompter.infos.at(5), QStringLiteral("Önce Databaseleri Seçiniz"));
    EXPECT_EQ(child<QTableWidget>(form, "DBG")->rowCount(), 0);
    EXPECT_TRUE(prompter.questions.isEmpty());
    // The form was never accepted and asked nothing, so the module stays on the first company.
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(connectedName(), firstName);
}

// From a desktop installation the server has no company of ours yet; from
// a server installation the creation goes through its current company.
TEST_P(TFDYSecTest, NewCompanyOnTheTypedServer)
{
    const QString code = QStringLiteral("dlgnew_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // The destructor drops the database at scope end, also when an ASSERT leaves the test early.
    struct Drop {
        QString name;
        ~Drop() { dropServerDatabase(name); }
    } drop{code};
    TFDYSec form(*sdm);
    form.show();
    QTest::mouseClick(child<QRadioButton>(form, "RBSunucu"), Qt::LeftButton);
    auto* serverEdit = child<QLineEdit>(form, "EdtServer");
    auto* userEdit = child<QLineEdit>(form, "EdtUser");
    serverEdit->clear();
    userEdit->clear();
    QTest::keyClicks(serverEdit, typedServerName());
    QTest::keyClicks(userEdit, TestDatabase::serverParams().user);
    // Both confirmations are answered Yes, and the text prompt is answered with the new company's
    // code.
    prompter.answers = {Answer::Yes, Answer::Yes};
    prompter.texts = {code};
    QTest::mouseClick(child<QPushButton>(form, "BtnYeniSirket"), Qt::LeftButton);

    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'\n').toStdString();
    ASSERT_FALSE(prompter.questions.isEmpty());
    EXPECT_EQ(prompter.questions.first(), QStringLiteral("Yeni Şirket Kurulacaktır ; Emin misiniz"));
    EXPECT_EQ(prompter.infos.last(), code + QStringLiteral(" Kodlu Şirket Başarıyla Yaratılmıştır."));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Even from a desktop installation the module now works on PostgreSQL, on the new database,
    // with the layout made.
    EXPECT_EQ(sdm->DB().engine(), Engine::PostgreSQL);
    EXPECT_EQ(sdm->DB().params().database, code);
    EXPECT_TRUE(sdm->DB().tableExists(QStringLiteral("PSICIL")));
    const QString home = this->home.path();
    // The INI is switched to server mode and names the typed server and the new code, without a
    // password.
    EXPECT_EQ(iniValue(home, QStringLiteral("Database"), QStringLiteral("SQL Server 2000")), QStringLiteral("1"));
    EXPECT_EQ(iniValue(home, QStringLiteral("SQL Server Params"), QStringLiteral("Server Name")), typedServerName());
    EXPECT_EQ(iniValue(home, QStringLiteral("SQL Server Params"), QStringLiteral("Database Name")), code);
    EXPECT_FALSE(iniText(home).contains(QStringLiteral("Pswd")));
}

MORVENA_ON_BOTH_ENGINES(TFDYSecTest);

// With no known location the program starts on what the form chooses.
TEST(TFDYSecHook, StartsOnTheChosenFile)
{
    // Starting point: the INI names DB/YOK.db, which does not exist, so create must ask where the
    // company is.
    QTemporaryDir home;
    {
        // SUBE2.db gets its layout in a block of its own, closed before the module opens it.
        Database d;
        ConnectionParams p;
        p.database = QDir(home.path()).filePath(QStringLiteral("DB/SUBE2.db"));
        d.open(p);
        db::ensureLayout(d);
    }
    IniFile ini(QDir(home.path()).filePath(QStringLiteral("Database.Ini")));
    ini.setValue(QStringLiteral("Personel"), QStringLiteral("Veri Tabanı Dosyası"), QStringLiteral("DB/YOK.db"));
    ASSERT_TRUE(ini.save());
    ScriptedPrompter prompter;
    TFSDM sdm(InstallDir(home.path()), {}, &prompter);
    db::installSchemaHooks(sdm);
    // The hook makes create show the location form; the handler below picks SUBE2.db in it.
    sdm.hooks().chooseLocation = &TFDYSec::chooseLocationHook;
    prompter.answers = {Answer::Yes};
    onModal<TFDYSec>([](TFDYSec* form) {
        auto* files = form->findChild<QListWidget*>(QStringLiteral("FileListBox"));
        const auto found = files->findItems(QStringLiteral("SUBE2.db"), Qt::MatchExactly);
        if (!found.isEmpty()) {
            files->setCurrentItem(found.first());
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtnSec")), Qt::LeftButton);
        }
        // Rejecting a form still open after the handler keeps the modal loop from waiting forever
        // if the file was not found.
        if (form->isVisible())
            form->reject();
    });
    ASSERT_TRUE(sdm.create());
    EXPECT_EQ(QFileInfo(sdm.DB().params().database).fileName(), QStringLiteral("SUBE2.db"));
    // The choice is stored in the INI relative to the installation, so the next start finds it.
    EXPECT_EQ(iniValue(home.path(), QStringLiteral("Personel"), QStringLiteral("Veri Tabanı Dosyası")),
              QStringLiteral("DB/SUBE2.db"));
    EXPECT_TRUE(sdm.DB().tableExists(QStringLiteral("PSICIL")));
}
