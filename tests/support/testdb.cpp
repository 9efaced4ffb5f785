#include "support/testdb.h"

#include "db/hooks.h"
#include "db/layout.h"


namespace morvena::test {

std::string engineTestName(const ::testing::TestParamInfo<Engine>& info)
{
    return engineName(info.param).toStdString();
}

void DbTest::SetUp()
{
    tdb = std::make_unique<TestDatabase>(GetParam());
    home = std::make_unique<QTemporaryDir>();
    sdm = std::make_unique<TFSDM>(InstallDir(home->path()), QStringList{}, &prompter);
    db::installSchemaHooks(*sdm);
    sdm->setDirectConnection(tdb->params());
    ASSERT_TRUE(sdm->ConnectDatabase());
    db::ensureLayout(sdm->DB());
}

void DbTest::TearDown()
{
    sdm.reset();
    tdb.reset();
}

}  // namespace morvena::test
