// The temporary company: a database of the server's list (TFDBSec) or a
// file of "DB/", for the rest of the run, without touching the default.
#include "app/dialogs/tfdbsec.h"
#include "dialogfixture.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace morvena;
using namespace morvena::test;

class TemporaryCompanyTest : public LocationTest {
protected:
    // Picks the second company in the list form (server) or the file dialog.
    void pickSecond()
    {
        if (!server()) {
            prompter.files = {QDir(home.path()).filePath(QStringLiteral("DB/SUBE2.db"))};
            return;
        }
        onModal<TFDBSec>([name = secondName](TFDBSec* form) {
            auto* grid = form->findChild<QTableWidget*>(QStringLiteral("DBG"));
            const auto found = grid->findItems(name, Qt::MatchExactly);
            if (!found.isEmpty()) {
                grid->setCurrentItem(found.first());
                QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtnSec")), Qt::LeftButton);
            }
            if (form->isVisible())
                form->reject();
        });
    }
};

TEST_P(TemporaryCompanyTest, ChosenCompanyHoldsForTheRun)
{
    const QString iniBefore = iniText(home.path());
    pickSecond();
    prompter.answers = {Answer::Yes};
    ASSERT_TRUE(chooseTemporaryCompany(*sdm)) << prompter.errors.join(u'\n').toStdString();
    EXPECT_EQ(prompter.questions,
              QStringList{QStringLiteral("Geçici Olarak ") + secondName + QStringLiteral(" Çalışacaksınız. Emin misiniz ? ")});
    const QString temp = server() ? secondName : QStringLiteral("DB/SUBE2.db");
    EXPECT_EQ(sdm->session().TempDatabaseName, temp);
    EXPECT_EQ(connectedName(), secondName);
    // No blank between the branch text and the currency with a temporary company.
    EXPECT_TRUE(prompter.statuses[1].last().contains(QStringLiteral(" Logged In ") + temp + QStringLiteral(" Tüm Şubeler TL")))
        << prompter.statuses[1].last().toStdString();
    EXPECT_EQ(iniText(home.path()), iniBefore);
    if (server()) {
        QFile list(QDir(home.path()).filePath(QStringLiteral("Databases")));
        ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList names = QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_TRUE(names.contains(firstName));
        EXPECT_TRUE(names.contains(secondName));
    } else {
        EXPECT_EQ(prompter.fileFolders, QStringList{sdm->installDir().path(QStringLiteral("DB"))});
    }

    // A lost connection comes back to the temporary company.
    sdm->DB().close();
    sdm->DB().scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG"));
    EXPECT_EQ(connectedName(), secondName);
}

TEST_P(TemporaryCompanyTest, RefusalChangesNothing)
{
    pickSecond();
    prompter.answers = {Answer::No};
    EXPECT_FALSE(chooseTemporaryCompany(*sdm));
    EXPECT_EQ(prompter.questions.size(), 1);
    if (!server()) {
        // A file outside "DB/" cannot be named "DB/" + file.
        QTemporaryDir elsewhere;
        QFile::copy(QDir(home.path()).filePath(QStringLiteral("DB/SUBE2.db")), elsewhere.filePath(QStringLiteral("SUBE2.db")));
        prompter.files = {elsewhere.filePath(QStringLiteral("SUBE2.db"))};
        EXPECT_FALSE(chooseTemporaryCompany(*sdm));
        EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Veritabanı dosyası DB klasöründen seçilmelidir.")});
        EXPECT_EQ(prompter.questions.size(), 1);
    }
    EXPECT_TRUE(sdm->session().TempDatabaseName.isEmpty());
    EXPECT_EQ(connectedName(), firstName);
}

MORVENA_ON_BOTH_ENGINES(TemporaryCompanyTest);
