/*
 * Prepares each database test: names parameterised tests by engine, adds a failing or skipping
 * trigger in each engine's dialect, and builds the fixture's database, installation folder and
 * connected TFSDM in a fixed order.
 */
#include "support/testdb.h"

#include "db/hooks.h"
#include "db/layout.h"


namespace morvena::test {

std::string engineTestName(const ::testing::TestParamInfo<Engine>& info)
{
    return engineName(info.param).toStdString();
}

void addFaultTrigger(Database& db, const QString& name, const QString& table, const QString& event, const QString& when,
                     bool skip)
{
    if (db.engine() == Engine::SQLite) {
        // On SQLite RAISE(IGNORE) silently skips the row, while RAISE(ABORT) fails the statement
        // with the message.
        db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT %5; END")
                    .arg(name, event, table, when, skip ? QStringLiteral("RAISE(IGNORE)") : QStringLiteral("RAISE(ABORT, 'reddedildi')")));
        return;
    }
    QString w = when;
    // The PostgreSQL function body is itself a quoted string, so quotes in the condition are
    // doubled, e.g. NEW.X = 'a' becomes NEW.X = ''a''.
    w.replace(u'\'', QStringLiteral("''"));
    // A DELETE trigger has only OLD; returning it or NEW lets the row through, while RETURN NULL
    // skips it.
    const QString row = event == u"DELETE" ? QStringLiteral("OLD") : QStringLiteral("NEW");
    db.exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN IF %2 THEN %3; END IF; RETURN %4; END'")
                .arg(name, w, skip ? QStringLiteral("RETURN NULL") : QStringLiteral("RAISE EXCEPTION ''reddedildi''"), row));
    db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()").arg(name, event, table));
}

void DbTest::SetUp()
{
    tdb = std::make_unique<TestDatabase>(GetParam());
    home = std::make_unique<QTemporaryDir>();
    sdm = std::make_unique<TFSDM>(InstallDir(home->path()), QStringList{}, &prompter);
    // Schema hooks are installed before the connection opens; the layout is made sure of after it.
    db::installSchemaHooks(*sdm);
    sdm->setDirectConnection(tdb->params());
    ASSERT_TRUE(sdm->ConnectDatabase());
    db::ensureLayout(sdm->DB());
}

void DbTest::TearDown()
{
    // The TFSDM and its connection go before the database they point at is removed.
    sdm.reset();
    tdb.reset();
}

}  // namespace morvena::test
