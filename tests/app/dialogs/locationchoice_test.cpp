// Choosing the default and the temporary company without the forms: only
// names from the server's or the folder's own list are taken.
#include "db/locationchoice.h"
#include "dialogfixture.h"

using namespace morvena;
using namespace morvena::test;

class LocationChoiceTest : public LocationTest {};

TEST_P(LocationChoiceTest, OnlyListedNamesAreTaken)
{
    // Snapshot of the INI file: no refused choice may write to it.
    const QString before = iniText(home.path());
    // On the server: two system databases and one that does not exist. On files: a path out of the
    // folder, a name with a folder prefix that is refused even though SUBE2.db exists, and a
    // missing file.
    const QStringList refused = server() ? QStringList{QStringLiteral("postgres"), QStringLiteral("template1"),
                                                       QStringLiteral("yok_boyle_sirket")}
                                         : QStringList{QStringLiteral("../Database.Ini"), QStringLiteral("DB/SUBE2.db"),
                                                       QStringLiteral("YOK.db")};
    for (const QString& name : refused) {
        db::LocationChoice choice;
        choice.serverMode = server();
        choice.login = {typedServerName(), TestDatabase::serverParams().user, {}};
        choice.database = name;
        // Both the default and the temporary choice must throw UserError for each name.
        EXPECT_THROW(db::chooseDefaultDatabase(*sdm, choice), UserError) << name.toStdString();
        EXPECT_THROW(db::chooseTemporaryDatabase(*sdm, name), UserError) << name.toStdString();
    }
    EXPECT_EQ(iniText(home.path()), before);
    EXPECT_TRUE(sdm->session().TempDatabaseName.isEmpty());
    EXPECT_EQ(connectedName(), firstName);
}

TEST_P(LocationChoiceTest, ListsAndAFailedTemporaryConnection)
{
    if (!server()) {
        // Desktop: the folder's files in order, first company then second.
        EXPECT_EQ(db::desktopDatabaseFiles(*sdm), (QStringList{firstName, secondName}));
        return;
    }
    // The server list leaves out the system databases and comes back sorted.
    const QStringList names = db::listServerDatabases(*sdm, {typedServerName(), TestDatabase::serverParams().user, {}});
    EXPECT_TRUE(names.contains(firstName));
    EXPECT_TRUE(names.contains(secondName));
    EXPECT_FALSE(names.contains(QStringLiteral("postgres")));
    EXPECT_FALSE(names.contains(QStringLiteral("template0")));
    EXPECT_FALSE(names.contains(QStringLiteral("template1")));
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);

    // Listed, but closed to connections: the session stays where it was.
    {
        // The inner block closes this connection before the choice is tried.
        Database master;
        master.open(TestDatabase::serverParams());
        // The database stays in the server's list but refuses connections, so only the connection
        // attempt fails.
        master.exec(QStringLiteral("ALTER DATABASE ") + secondName + QStringLiteral(" ALLOW_CONNECTIONS false"));
    }
    EXPECT_THROW(db::chooseTemporaryDatabase(*sdm, secondName), UserError);
    EXPECT_TRUE(sdm->session().TempDatabaseName.isEmpty());
    // Asked on the module's own connection: it still works on the first company.
    EXPECT_EQ(sdm->DB().scalar(QStringLiteral("SELECT current_database()")).toString(), firstName);
}

MORVENA_ON_BOTH_ENGINES(LocationChoiceTest);
