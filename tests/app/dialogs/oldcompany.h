#pragma once

#include "db/fixture.h"
#include "dialogfixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace morvena::test {

// An old company beside the one a DbTest works on: a database of the
// server's list, or a SQLite file chosen in a file dialog.
class OldCompanyTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sdm->setPrompter(&files);
    }
    void TearDown() override
    {
        DbTest::TearDown();
        serverDb.reset();
        fileDb.reset();
    }
    bool server() const { return GetParam() == Engine::PostgreSQL; }

    // Made with the layout and the small company of the fixture.
    ConnectionParams makeOldCompany()
    {
        ConnectionParams p;
        if (server()) {
            serverDb = std::make_unique<ServerDatabase>();
            p = serverDb->params();
        } else {
            fileDb = std::make_unique<TestDatabase>(Engine::SQLite);
            p = fileDb->params();
        }
        Database old;
        old.open(p);
        if (!server())
            db::ensureLayout(old);
        insertCompanyFixture(old);
        return p;
    }

    // Chooses the old company as the form offers it: from the server's
    // list, or with the file dialog behind the "&Aç..." button.
    void pickOldCompany(QWidget& form, const char* listName)
    {
        if (server()) {
            auto* list = form.findChild<QListWidget*>(QString::fromLatin1(listName));
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(list->findItems(QStringLiteral("postgres"), Qt::MatchExactly).isEmpty());
            // The database we work on is not offered.
            EXPECT_TRUE(list->findItems(db().params().database, Qt::MatchExactly).isEmpty());
            const auto found = list->findItems(serverDb->name(), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.first());
        } else {
            files.files = {fileDb->params().database};
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BtnAc")), Qt::LeftButton);
            EXPECT_EQ(files.fileFolders.last(), sdm->installDir().path(QStringLiteral("DB")));
        }
    }

    int count(const QString& table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    FilePrompter files;
    std::unique_ptr<ServerDatabase> serverDb;
    std::unique_ptr<TestDatabase> fileDb;
};

}  // namespace morvena::test
